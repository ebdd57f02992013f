#pragma once

#include <functional>

namespace orvane::test {

// Runs an operation in a child process that is killed (SIGKILL) just before its n-th change
// of the disk (n from 1), as a crash or a power cut would stop it there; the changes are
// those the file layer makes (a write, a file created or cut, a rename, a delete, a new
// folder). Returns true when the child was killed there, false when the operation ended
// before it made that many changes. The parent's files are the child's: the test looks at
// what the operation left.
bool runKilledAt(int change, const std::function<void()>& operation);

} // namespace orvane::test
