#pragma once

namespace util {

class Subject;

/// Is told about every change of the subjects it is attached to.
class Observer {
public:
    virtual ~Observer();

    /// Called synchronously after `subject` changed.
    virtual void update(Subject& subject) = 0;
};

}  // namespace util
