/*
 * Initialises GMime, then libxml2's parser, once; std::call_once makes concurrent first callers
 * wait for that single run.
 */
#include "windows/com/message/GMimeLibrary.h"

#include <gmime/gmime.h>
#include <libxml/parser.h>

#include <mutex>

namespace windows::com::message {

void ensureMailLibrariesInitialised() {
    static std::once_flag once;
    std::call_once(once, [] {
        g_mime_init();
        xmlInitParser();
    });
}

}  // namespace windows::com::message
