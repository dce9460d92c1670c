#pragma once

#include <string>
#include <utility>

namespace exceptions {

/// Gives an abstract exception class its one message string; every concrete
/// exception of the tree is a WithMessage of its base.
template <class Base>
class WithMessage : public Base {
public:
    explicit WithMessage(std::string message) : _message(std::move(message)) {}

    const std::string& getMessage() const override { return _message; }

private:
    std::string _message;
};

}  // namespace exceptions
