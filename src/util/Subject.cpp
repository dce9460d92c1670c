#include "util/Subject.h"

#include <algorithm>

namespace util {

Observer::~Observer() = default;

Subject::~Subject() = default;

void Subject::attach(Observer& observer) {
    if (std::find(_observers.begin(), _observers.end(), &observer) == _observers.end()) {
        _observers.push_back(&observer);
    }
}

void Subject::detach(Observer& observer) {
    _observers.erase(std::remove(_observers.begin(), _observers.end(), &observer),
                     _observers.end());
}

void Subject::notify() {
    // A copy, so an observer may detach itself while being told.
    const std::vector<Observer*> observers = _observers;
    for (Observer* observer : observers) {
        observer->update(*this);
    }
}

}  // namespace util
