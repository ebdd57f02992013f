#pragma once

#include <QString>
#include <memory>

namespace orvane {

// One running program per folder: an advisory lock on a file, held by the open file for as
// long as the process lives. The system lets it go when the process ends, however it ends,
// so a lock is never left behind to be judged stale, and nothing is written or synced to
// take it. A holder of a lock file made by QLockFile (which also locks its file) is seen
// as a holder too.
class InstanceLock {
public:
    // The lock on `path` (the file is made when missing), or null when it cannot be had:
    // another process holds it, or the file cannot be opened.
    static std::unique_ptr<InstanceLock> take(const QString& path);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

private:
    explicit InstanceLock(int fd) : m_fd(fd) {}
    int m_fd;
};

} // namespace orvane
