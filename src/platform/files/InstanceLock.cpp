/*
 * Takes a non-blocking exclusive lock whose lifetime is that of the returned object, since the
 * destructor closes the descriptor that carries it.
 */
#include "platform/files/InstanceLock.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace orvane {

std::unique_ptr<InstanceLock> InstanceLock::take(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    int fd;
    do {
        fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return nullptr;
    int locked;
    do {
        // LOCK_NB makes a held lock fail at once; only a call interrupted by a signal is repeated.
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<InstanceLock>(new InstanceLock(fd));
}

InstanceLock::~InstanceLock() { ::close(m_fd); }

} // namespace orvane
