#pragma once

#include <vector>

#include "util/Observer.h"

namespace tests::fakes {

/// Keeps the subject of every update it is given, in order.
class RecordingObserver : public util::Observer {
public:
    void update(util::Subject& subject) override { updates.push_back(&subject); }

    std::vector<util::Subject*> updates;
};

}  // namespace tests::fakes
