/*
 * Mounts a tmpfs of a fixed size over the folder and controls its free space through one filler
 * file. Filling grows that file until no write succeeds, leaving space cuts it back, and making
 * room deletes it. The destructor unmounts only what the constructor mounted.
 */
#include "support/SmallDisk.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvane::test {

namespace {
QString fillerPath(const QString& folder)
{
    return folder + QStringLiteral("/.filler");
}
} // namespace

SmallDisk::SmallDisk(const QString& folder, int kilobytes) : m_folder(folder)
{
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                options.constData())
        == 0) {
        m_mounted = true;
    } else {
        m_why = QStringLiteral("a small tmpfs cannot be mounted here (%1): a full disk needs "
                               "the right to mount")
                    .arg(QString::fromLocal8Bit(std::strerror(errno)));
    }
}

SmallDisk::~SmallDisk()
{
    // A detached unmount succeeds even while a file on the disk is still open.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
}

void SmallDisk::fill()
{
    // Appending lets a second call take up space freed since the first, on top of the existing
    // filler.
    const int fd = ::open(QFile::encodeName(fillerPath(m_folder)).constData(),
                          O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    // Large pieces first, then single bytes, until not one more fits.
    static const char chunk[4096] = {};
    // The size halves from 4096 down to 1 and then to 0, which ends the loop.
    for (size_t size = sizeof chunk; size > 0; size /= 2) {
        while (::write(fd, chunk, size) == ssize_t(size)) {
        }
    }
    ::close(fd);
}

void SmallDisk::fillLeaving(qint64 bytes)
{
    fill();
    const QByteArray filler = QFile::encodeName(fillerPath(m_folder));
    struct stat info {};
    // A filler of 262144 bytes with 4096 to leave is cut to 258048; one no larger than the request
    // is emptied.
    if (::stat(filler.constData(), &info) == 0)
        (void)!::truncate(filler.constData(), info.st_size > bytes ? info.st_size - bytes : 0);
}

void SmallDisk::room()
{
    ::unlink(QFile::encodeName(fillerPath(m_folder)).constData());
}

} // namespace orvane::test
