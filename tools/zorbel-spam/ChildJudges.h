#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "Classified.h"

namespace tools {

/// Judges `files` in `children` processes forked from this one, which share
/// its loaded stores as they were at the fork: child k judges files k,
/// k + children, ... with `judge` and sends each result back through a pipe.
/// Each result reaches `deliver` in this process in file order as soon as its
/// turn has come. Threads would share GLib's and GMime's type and allocator
/// state, whose locks cost a fifth more time than the parsing they guard.
///
/// False, with nothing judged, when no child could be started (the caller
/// judges the files itself then). An exception that `judge` lets out in a
/// child is thrown here, as a std::runtime_error with its one-line
/// description, at its file's turn. A child that ends without its results
/// (killed by a signal, say) is a std::runtime_error at the first file whose
/// result did not come; what it judged but had not yet sent is lost with it.
/// The children are stopped and reaped however this returns.
bool judgeInChildren(const std::vector<std::string>& files, unsigned children,
                     const std::function<Classified(std::size_t index)>& judge,
                     const std::function<void(std::size_t index, Classified& classified)>& deliver);

}  // namespace tools
