#pragma once

#include <QByteArray>
#include <functional>
#include <optional>

// Work done in a child process of its own, for a library that may abort on
// hostile input: the child's result comes back through a pipe, and a child
// that dies (an assertion of the library, a crash) is only a missing result.
namespace ChildProcess {

// The bytes `work` returns in the child, or nothing when the child did not
// finish. The child leaves by _exit, so that nothing of the parent's is
// flushed or destroyed twice.
std::optional<QByteArray> run(const std::function<QByteArray()>& work);

} // namespace ChildProcess
