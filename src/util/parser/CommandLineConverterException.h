#pragma once

#include "exceptions/IllegalArgumentException.h"

namespace util::parser {

/// An unmatched double quote on the program's command line.
class CommandLineConverterException : public exceptions::IllegalArgumentException {
public:
    using exceptions::IllegalArgumentException::IllegalArgumentException;
};

}  // namespace util::parser
