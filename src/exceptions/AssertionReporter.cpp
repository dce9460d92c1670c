/*
 * Defines the out-of-line virtual destructor of the abstract reporter interface.
 */
#include "exceptions/AssertionReporter.h"

namespace exceptions {

AssertionReporter::~AssertionReporter() = default;

}  // namespace exceptions
