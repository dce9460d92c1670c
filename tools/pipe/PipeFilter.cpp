/*
 * Maps each pipe verdict to the client's exit status; both stream failures fall through to the
 * temporary-failure status, on which a delivery program tries again later.
 */
#include "PipeFilter.h"

namespace tools::pipe {

PipeFilter::~PipeFilter() = default;

int exitStatus(PipeVerdict verdict) {
    switch (verdict) {
        case PipeVerdict::Spam:
            return 0;
        case PipeVerdict::NotSpam:
            return 1;
        case PipeVerdict::NoVerdict:
            return 3;
        case PipeVerdict::InputFailed:
        case PipeVerdict::OutputFailed:
            break;
    }
    return EXIT_TEMPORARY_FAILURE;
}

}  // namespace tools::pipe
