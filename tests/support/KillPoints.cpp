/*
 * Forks a child whose disk-change hook counts down to a kill, then reads the wait status to tell
 * how it ended.
 */
#include "support/KillPoints.h"

#include "platform/files/FileSystem.h"

#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace orvane::test {

namespace {

// Only ever set in the child.
int changesLeft = 0;

void countChange()
{
    // With a change of 3, the first two changes go through and the third is never made.
    if (--changesLeft == 0)
        ::kill(::getpid(), SIGKILL);
}

} // namespace

bool runKilledAt(int change, const std::function<void()>& operation)
{
    // Text left in the stdio buffers would be copied into the child and could be printed twice.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        changesLeft = change;
        fs::setBeforeChangeHook(countChange);
        try {
            operation();
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
    }
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

} // namespace orvane::test
