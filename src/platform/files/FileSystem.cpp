#include "platform/files/FileSystem.h"

#include "platform/RuntimeError.h"
#include "platform/files/FileErrors.h"
#include "platform/files/ReplacementFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace orvane {

namespace files_detail {

QString nativePath(const QString& path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

QByteArray encodedPath(const QString& path)
{
    return QFile::encodeName(nativePath(path));
}

bool parentMissing(const QString& path)
{
    const QFileInfo info(nativePath(path));
    return !QFileInfo(info.absolutePath()).isDir();
}

namespace {

[[noreturn]] void raise(int number, const QString& path)
{
    throw RuntimeError(number, RuntimeError::standardDescription(number)
                                   + QStringLiteral(" (%1)").arg(path));
}

int numberForErrno(int err, const QString& path)
{
    switch (err) {
    case ENOENT: return parentMissing(path) ? RuntimeError::PathNotFound : RuntimeError::FileNotFound;
    case ENOTDIR: return RuntimeError::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return RuntimeError::PermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return RuntimeError::DiskFull;
    case EMFILE:
    case ENFILE: return RuntimeError::TooManyFiles;
    case EEXIST: return RuntimeError::FileAlreadyExists;
    default: return RuntimeError::PathFileAccessError;
    }
}

} // namespace

void raiseErrno(int err, const QString& path)
{
    raise(numberForErrno(err, path), path);
}

void raiseDeviceError(const QFileDevice& device, const QString& path)
{
    int number = RuntimeError::PathFileAccessError;
    const QFileInfo target(nativePath(path));
    if (device.error() == QFileDevice::ResourceError)
        number = RuntimeError::DiskFull;
    else if (parentMissing(path))
        number = RuntimeError::PathNotFound;
    else if (device.error() == QFileDevice::PermissionsError
             || (!target.isDir() && !QFileInfo(target.absolutePath()).isWritable()))
        number = RuntimeError::PermissionDenied;
    raise(number, path);
}

namespace {
std::atomic<fs::BeforeChangeHook> theBeforeChangeHook{nullptr};
} // namespace

void beforeChange()
{
    if (const fs::BeforeChangeHook hook = theBeforeChangeHook.load(std::memory_order_relaxed))
        hook();
}

} // namespace files_detail

namespace fs {

void setBeforeChangeHook(BeforeChangeHook hook)
{
    files_detail::theBeforeChangeHook.store(hook, std::memory_order_relaxed);
}

using namespace files_detail;

namespace {
// One stat call: these two are asked for thousands of times at start-up.
bool statPath(const QString& path, struct stat& info)
{
    return ::stat(encodedPath(path).constData(), &info) == 0;
}
} // namespace

bool fileExists(const QString& path)
{
    struct stat info;
    if (!statPath(path, info) || !S_ISREG(info.st_mode))
        return false;
    // Hidden files (a leading dot) are never data files.
    const QString native = nativePath(path);
    const QString name = native.mid(native.lastIndexOf(QLatin1Char('/')) + 1);
    return !name.startsWith(QLatin1Char('.'));
}

bool folderExists(const QString& path)
{
    struct stat info;
    return statPath(path, info) && S_ISDIR(info.st_mode);
}

qint64 fileLength(const QString& path)
{
    const QFileInfo info(nativePath(path));
    return info.isFile() ? info.size() : 0;
}

std::optional<FileStamp> fileStamp(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(nativePath(path)).constData(), &st) != 0 || !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)))
        return std::nullopt;
    const auto ns = [](const timespec& t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; };
    return FileStamp{quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size), ns(st.st_mtim), ns(st.st_ctim)};
}

namespace {

bool wildcardMatch(QStringView name, QStringView pattern)
{
    // Greedy match with one backtrack point: the last "*" seen.
    qsizetype n = 0, p = 0, starP = -1, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size()
            && (pattern[p] == QLatin1Char('?')
                || pattern[p].toCaseFolded() == name[n].toCaseFolded())) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            starP = p++;
            starN = n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

} // namespace

bool matchesPattern(const QString& name, const QString& pattern)
{
    if (wildcardMatch(name, pattern))
        return true;
    // "name.*" also stands for the name without an extension, as "*.*" stands for all.
    if (pattern.endsWith(QLatin1String(".*")) && !name.contains(QLatin1Char('.')))
        return wildcardMatch(name, QStringView(pattern).chopped(2));
    return false;
}

namespace {

// A name folded as QString::compare folds it without regard to case: each code point by
// its simple case folding, so that ordering the folded names by their UTF-16 units orders
// them as that comparison does.
QString caseFolded(const QString& name)
{
    QString folded;
    folded.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        if (c.isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            const char32_t f = QChar::toCaseFolded(QChar::surrogateToUcs4(c, name[i + 1]));
            folded += QChar(QChar::highSurrogate(f));
            folded += QChar(QChar::lowSurrogate(f));
            ++i;
        } else {
            folded += QChar(char16_t(QChar::toCaseFolded(char32_t(c.unicode()))));
        }
    }
    return folded;
}

} // namespace

QStringList listFiles(const QString& folder, const QString& pattern)
{
    // Read straight from the directory, a folder of completed invoices may hold tens of
    // thousands: the entry's type says what it is, and only a link or an unknown type is
    // looked up. Hidden names (a leading dot) and anything but a file, or a link to one, are
    // left out.
    const QByteArray path = encodedPath(folder);
    DIR* dir = ::opendir(path.constData());
    if (!dir)
        return {};
    struct Entry {
        QString folded;
        QString name;
    };
    std::vector<Entry> entries;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        bool file = entry->d_type == DT_REG;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat info {};
            file = ::fstatat(::dirfd(dir), entry->d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
        }
        if (!file)
            continue;
        QString name = QFile::decodeName(entry->d_name);
        if (matchesPattern(name, pattern))
            entries.push_back({caseFolded(name), std::move(name)});
    }
    ::closedir(dir);
    // Without regard to case, and names that differ only in case by their own order.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        const int c = QStringView(a.folded).compare(QStringView(b.folded));
        return c != 0 ? c < 0 : a.name < b.name;
    });
    QStringList names;
    names.reserve(qsizetype(entries.size()));
    for (Entry& entry : entries)
        names.append(std::move(entry.name));
    return names;
}

void copyFile(const QString& source, const QString& target)
{
    QFile in(nativePath(source));
    if (!QFileInfo(in.fileName()).isFile())
        raiseErrno(ENOENT, source);
    if (!in.open(QIODevice::ReadOnly))
        raiseDeviceError(in, source);
    ReplacementFile out(target);
    char chunk[64 * 1024];
    for (;;) {
        const qint64 got = in.read(chunk, sizeof chunk);
        if (got < 0)
            raiseDeviceError(in, source);
        if (got == 0)
            break;
        out.write(chunk, got);
    }
    out.commit();
}

void deleteFile(const QString& path)
{
    if (!QFileInfo(nativePath(path)).isFile())
        raiseErrno(ENOENT, path);
    beforeChange();
    if (::unlink(encodedPath(path).constData()) != 0)
        raiseErrno(errno, path);
}

void renameFile(const QString& from, const QString& to)
{
    if (!QFileInfo(nativePath(from)).exists())
        raiseErrno(ENOENT, from);
    if (QFileInfo(nativePath(to)).exists())
        raiseErrno(EEXIST, to);
    beforeChange();
    if (std::rename(encodedPath(from).constData(), encodedPath(to).constData()) != 0)
        raiseErrno(errno, to);
}

void renameOver(const QString& from, const QString& to)
{
    if (!QFileInfo(nativePath(from)).isFile())
        raiseErrno(ENOENT, from);
    beforeChange();
    if (std::rename(encodedPath(from).constData(), encodedPath(to).constData()) != 0)
        raiseErrno(errno, to);
}

void makeFolder(const QString& path)
{
    beforeChange();
    if (::mkdir(encodedPath(path).constData(), 0777) != 0) {
        const int err = errno;
        // The original's MkDir on a name already taken was a path/file access error.
        raiseErrno(err == EEXIST ? EIO : err, path);
    }
}

QByteArray readFile(const QString& path)
{
    QFile in(nativePath(path));
    if (!in.open(QIODevice::ReadOnly))
        raiseDeviceError(in, path);
    QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        raiseDeviceError(in, path);
    return bytes;
}

void replaceFile(const QString& path, const QByteArray& bytes)
{
    ReplacementFile out(path);
    out.write(bytes);
    out.commit();
}

int removeUnfinishedSaves(const QString& folder)
{
    // Read straight from the directory: the folders looked at at every start include the
    // accounts' folders and the ledgers, which may hold tens of thousands of entries, and
    // only hidden names can be a save cut short.
    const QByteArray path = encodedPath(folder);
    DIR* dir = ::opendir(path.constData());
    if (!dir)
        return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] != '.')
            continue;
        if (!ReplacementFile::isUnfinishedSave(QFile::decodeName(entry->d_name)))
            continue;
        const QByteArray file = path + '/' + entry->d_name;
        struct stat info {};
        if (::lstat(file.constData(), &info) == 0 && S_ISREG(info.st_mode) && ::unlink(file.constData()) == 0)
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

} // namespace fs
} // namespace orvane
