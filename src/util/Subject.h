#pragma once

#include <vector>

#include "util/Observer.h"

namespace util {

/// Something observers can watch: keeps them in attach order, without
/// duplicates, and notifies each in that order. Observers are not owned.
class Subject {
public:
    virtual ~Subject();

    /// Appends the observer unless it is already attached.
    virtual void attach(Observer& observer);

    /// Removes the observer; nothing when it is not attached.
    virtual void detach(Observer& observer);

    /// Calls update(*this) on every attached observer in attach order.
    virtual void notify();

private:
    std::vector<Observer*> _observers;  // borrowed
};

}  // namespace util
