#include "platform/files/ReplacementFile.h"

#include "platform/files/FileErrors.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvane {

using namespace files_detail;

namespace {

const QLatin1String kSavingMark(".saving-");
constexpr int kSuffixLength = 6;
const char kSuffixChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Small writes are gathered and go to the disk in pieces of this size.
constexpr qsizetype kPieceSize = 64 * 1024;

bool isSuffixChar(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

// A link is followed, so that the file it names is replaced and the link stays.
QString fileToReplace(const QString& native)
{
    const QFileInfo info(native);
    if (info.isSymLink()) {
        if (const QString target = info.canonicalFilePath(); !target.isEmpty())
            return target;
    }
    return native;
}

} // namespace

ReplacementFile::ReplacementFile(const QString& path) : m_path(path)
{
    const QString target = fileToReplace(nativePath(path));
    m_target = QFile::encodeName(target);
    const qsizetype slash = target.lastIndexOf(QLatin1Char('/'));
    const QString folder = target.left(slash + 1);
    const QString name = target.mid(slash + 1);

    struct stat old {};
    const bool replacing = ::stat(m_target.constData(), &old) == 0 && S_ISREG(old.st_mode);
    for (int attempt = 0; m_fd < 0; ++attempt) {
        QString suffix;
        for (int i = 0; i < kSuffixLength; ++i)
            suffix += QLatin1Char(kSuffixChars[QRandomGenerator::global()->bounded(62)]);
        m_temporary = QFile::encodeName(folder + QLatin1Char('.') + name + kSavingMark + suffix);
        beforeChange();
        m_fd = ::open(m_temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd < 0 && errno != EEXIST && errno != EINTR) {
            // The folder is missing, not a folder, or not ours to write in: said of the
            // file that was to be written.
            raiseErrno(errno, path);
        }
        if (m_fd < 0 && attempt > 100)
            raiseErrno(EEXIST, path);
    }
    // The new version keeps the old one's permissions.
    if (replacing)
        ::fchmod(m_fd, old.st_mode & 07777);
}

ReplacementFile::~ReplacementFile()
{
    discard();
}

void ReplacementFile::discard() noexcept
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.isEmpty()) {
        ::unlink(m_temporary.constData());
        m_temporary.clear();
    }
}

void ReplacementFile::write(const char* data, qint64 size)
{
    if (m_fd < 0)
        raiseErrno(EBADF, m_path);
    m_pending.append(data, size);
    m_size += size;
    if (m_pending.size() >= kPieceSize)
        writeOut();
}

void ReplacementFile::writeOut()
{
    const char* data = m_pending.constData();
    qint64 left = m_pending.size();
    if (left > 0)
        beforeChange();
    while (left > 0) {
        const ssize_t done = ::write(m_fd, data, static_cast<size_t>(left));
        if (done < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            discard();
            raiseErrno(err, m_path);
        }
        data += done;
        left -= done;
    }
    m_pending.clear();
}

void ReplacementFile::commit()
{
    if (m_fd < 0)
        raiseErrno(EBADF, m_path);
    writeOut();
    auto fail = [this](int err) {
        discard();
        raiseErrno(err, m_path);
    };
    // A file system that cannot sync says so with EINVAL; any other failure may have lost
    // bytes that write() took.
    if (::fsync(m_fd) != 0 && errno != EINVAL)
        fail(errno);
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0 && errno != EINTR)
        fail(errno);
    beforeChange();
    if (std::rename(m_temporary.constData(), m_target.constData()) != 0)
        fail(errno);
    m_temporary.clear();
}

bool ReplacementFile::isUnfinishedSave(const QString& fileName)
{
    // "." + a name of at least one character + ".saving-" + the six-character suffix.
    const qsizetype mark = fileName.size() - kSuffixLength - kSavingMark.size();
    if (!fileName.startsWith(QLatin1Char('.')) || mark < 2
        || QStringView(fileName).sliced(mark, kSavingMark.size()) != kSavingMark)
        return false;
    for (qsizetype i = mark + kSavingMark.size(); i < fileName.size(); ++i) {
        if (!isSuffixChar(fileName[i]))
            return false;
    }
    return true;
}

} // namespace orvane
