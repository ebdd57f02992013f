/*
 * Fills in folder trees through an open descriptor, so the root path is resolved once, at
 * construction. complete() looks first and only reports a missing folder; ensure() then decides
 * whether make() runs. Both share the m_name buffer, so one object handles one name at a time.
 * pathOf() serves the error paths alone.
 */
#include "platform/files/FolderSet.h"

#include "platform/files/FileErrors.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvane {

using namespace files_detail;

FolderSet::FolderSet(const QString& root, QList<QByteArray> subfolders)
    : m_root(root), m_subfolders(std::move(subfolders))
{
    m_rootFd = ::open(encodedPath(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_rootFd < 0)
        raiseErrno(errno, root);
}

FolderSet::~FolderSet()
{
    if (m_rootFd >= 0)
        ::close(m_rootFd);
}

void FolderSet::setName(QByteArrayView name)
{
    m_name.truncate(0);   // keeps its capacity from one name to the next
    m_name.append(name.data(), name.size());
}

QByteArray FolderSet::pathOf(QByteArrayView name, const QByteArray& sub) const
{
    QByteArray path = encodedPath(m_root) + '/' + name.toByteArray();
    if (!sub.isEmpty())
        path += '/' + sub;
    return path;
}

FolderSet::Outcome FolderSet::complete(QByteArrayView name)
{
    setName(name);
    const int fd = ::openat(m_rootFd, m_name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return Outcome::Made;
        // O_DIRECTORY makes the open fail this way when something other than a folder has the
        // name.
        if (errno == ENOTDIR)
            return Outcome::NotAFolder;
        raiseErrno(errno, QString::fromLocal8Bit(pathOf(name)));
    }
    // On success the listing owns fd and closedir() closes it; on failure fd must be closed here.
    DIR* listing = ::fdopendir(fd);
    if (!listing) {
        const int err = errno;
        ::close(fd);
        raiseErrno(err, QString::fromLocal8Bit(pathOf(name)));
    }
    // One bit per subfolder already there; a file of that name counts as there too.
    quint64 present = 0;
    // Six subfolders give 64 - 1 = 63, six set bits; reading stops as soon as present reaches
    // that. With no subfolders it is 0 and nothing is read.
    const quint64 all = (quint64(1) << m_subfolders.size()) - 1;
    while (present != all) {
        const dirent* entry = ::readdir(listing);
        if (!entry)
            break;
        for (qsizetype i = 0; i < m_subfolders.size(); ++i) {
            if (std::strcmp(entry->d_name, m_subfolders[i].constData()) == 0)
                present |= quint64(1) << i;
        }
    }
    // The subfolders are made relative to the open folder, so the name is resolved once.
    const int folderFd = ::dirfd(listing);
    for (qsizetype i = 0; i < m_subfolders.size(); ++i) {
        if (present & (quint64(1) << i))
            continue;
        // EEXIST is no failure: the subfolder may have appeared since the listing was read.
        if (::mkdirat(folderFd, m_subfolders[i].constData(), 0777) != 0 && errno != EEXIST) {
            const int err = errno;
            ::closedir(listing);
            raiseErrno(err, QString::fromLocal8Bit(pathOf(name, m_subfolders[i])));
        }
    }
    ::closedir(listing);
    // present was not updated while making subfolders, so it still tells what was found on
    // arrival.
    return present == all ? Outcome::Present : Outcome::Completed;
}

void FolderSet::make(QByteArrayView name)
{
    setName(name);
    if (::mkdirat(m_rootFd, m_name.constData(), 0777) != 0 && errno != EEXIST)
        raiseErrno(errno, QString::fromLocal8Bit(pathOf(name)));
    // Each pass cuts back to the bare name: "ab" has base 2, becomes "ab/x", then "ab" again.
    const qsizetype base = m_name.size();
    for (const QByteArray& sub : m_subfolders) {
        m_name.truncate(base);
        m_name.append('/').append(sub);
        if (::mkdirat(m_rootFd, m_name.constData(), 0777) != 0 && errno != EEXIST)
            raiseErrno(errno, QString::fromLocal8Bit(pathOf(name, sub)));
    }
}

} // namespace orvane
