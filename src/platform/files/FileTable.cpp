/*
 * Keeps a table of numbered open files and reads and writes them as lines, comma-separated items
 * or fixed-length records. The mode chosen at opening decides which calls a number accepts. Input
 * files are loaded whole and parsed from memory by a moving position, output and append lines go
 * straight to a descriptor, and replacement lines go to a ReplacementFile until commit. Record
 * reads go through a buffer per number, which a put on any number makes stale through a shared
 * counter. Text is Windows-1252 on the disk, and failures are thrown as RuntimeError.
 */
#include "platform/files/FileTable.h"

#include "platform/RuntimeError.h"
#include "platform/files/Cp1252.h"
#include "platform/files/FileErrors.h"
#include "platform/files/ReplacementFile.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace orvane {

using namespace files_detail;

namespace {

// Set once by the open call. Input and Replacement keep no descriptor here, so code that uses fd
// must rule them out first.
enum class Mode { Input, Output, Append, Random, Replacement };

// Gets of consecutive records are served from one read of this many bytes, so a scan of a
// record file costs a few system calls instead of one per record.
constexpr qint64 ReadAheadBytes = 256 * 1024;

bool isBlank(char c) { return c == ' ' || c == '\t'; }
// A blank does not end an item, so an unquoted New York is read as one.
bool endsItem(char c) { return c == ',' || c == '\r' || c == '\n'; }

// Loops because write may take fewer bytes than asked, and starts again when a signal interrupts
// it. The hook runs once for the whole piece of data, not once per system call.
void writeAll(int fd, const char* data, qint64 size, const QString& path)
{
    beforeChange();
    while (size > 0) {
        const ssize_t done = ::write(fd, data, static_cast<size_t>(size));
        if (done < 0) {
            if (errno == EINTR)
                continue;
            raiseErrno(errno, path);
        }
        data += done;
        size -= done;
    }
}

// Writes at an explicit offset and leaves the descriptor's own position alone, so the offset has
// to advance together with the data.
void pwriteAll(int fd, const char* data, qint64 size, qint64 offset, const QString& path)
{
    beforeChange();
    while (size > 0) {
        const ssize_t done = ::pwrite(fd, data, static_cast<size_t>(size), offset);
        if (done < 0) {
            if (errno == EINTR)
                continue;
            raiseErrno(errno, path);
        }
        data += done;
        size -= done;
        offset += done;
    }
}

// Reads up to size bytes at offset; fewer only at the end of the file.
qint64 preadAll(int fd, char* data, qint64 size, qint64 offset, const QString& path)
{
    qint64 total = 0;
    while (total < size) {
        const ssize_t got = ::pread(fd, data + total, static_cast<size_t>(size - total), offset + total);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            raiseErrno(errno, path);
        }
        // End of file: the short total tells the caller how much was really there.
        if (got == 0)
            break;
        total += got;
    }
    return total;
}

// Cuts the file back to what it held before a write that failed part-way, so that no half
// record or half line is ever taken for a written one; the write's own error goes on.
[[noreturn]] void undoGrowth(int fd, qint64 oldSize, const RuntimeError& error)
{
    struct stat st {};
    // Only growth is undone. If an append to a 100-byte file fails after 12 bytes, the file is cut
    // from 112 back to 100; a write inside the old size leaves nothing to cut.
    if (::fstat(fd, &st) == 0 && st.st_size > oldSize) {
        while (::ftruncate(fd, oldSize) != 0 && errno == EINTR) {
        }
    }
    throw error;
}

qint64 sizeOf(int fd, const QString& path)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        raiseErrno(errno, path);
    return st.st_size;
}

// A line added to a file in append mode: all of it or none.
void appendWhole(int fd, const char* data, qint64 size, const QString& path)
{
    // Must be taken before the write, as it is the size the file goes back to.
    const qint64 oldSize = sizeOf(fd, path);
    try {
        writeAll(fd, data, size, path);
    } catch (const RuntimeError& error) {
        undoGrowth(fd, oldSize, error);
    }
}

// Records written at offset: those that lengthen the file are there whole or not at all.
void writeRecord(int fd, const QByteArray& bytes, qint64 offset, const QString& path)
{
    const qint64 oldSize = sizeOf(fd, path);
    try {
        pwriteAll(fd, bytes.constData(), bytes.size(), offset, path);
    } catch (const RuntimeError& error) {
        undoGrowth(fd, oldSize, error);
    }
}

// Numbers as the original's Write wrote them: 15 significant digits (7 for a Single) in
// the shortest of fixed or exponent form, and more, up to 17 (9), only where 15 would not
// read back to the same value.
template <typename Number> QByteArray formatNumber(Number value, int digits)
{
    // Infinity and NaN have no form that could be read back.
    if (!std::isfinite(value))
        throw RuntimeError(RuntimeError::Overflow);
    // Also true for negative zero, which is thus written without a sign.
    if (value == 0)
        return QByteArrayLiteral("0");
    char buffer[40];
    char* end = buffer;
    // Adds digits until the text reads back to the same value. 0.1 is done at 15 digits; the sum
    // 0.1 + 0.2 reads back as 0.3 at 15 and 16 and needs 17: 0.30000000000000004. The limit
    // max_digits10 ends the loop.
    for (;; ++digits) {
        end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general,
                            digits).ptr;
        Number back = 0;
        std::from_chars(buffer, end, back, std::chars_format::general);
        if (back == value || digits >= std::numeric_limits<Number>::max_digits10)
            break;
    }
    QByteArray text(buffer, end - buffer);
    // The exponent is written with a capital letter, as in 1E+20.
    return text.replace('e', 'E');
}

// Returns the item with its own quotes or "#" signs but without the comma. An invalid item becomes
// nothing at all, so two commas stand side by side in the line.
QByteArray formatItem(const WriteItem& item)
{
    if (!item.isValid())
        return {};
    switch (item.typeId()) {
    case QMetaType::QString:
    case QMetaType::QChar: {
        // A double quote inside would end the item early on reading; the original's boxes
        // refused it, and anything that still arrives is turned into a single quote.
        QString text = item.toString();
        text.replace(QLatin1Char('"'), QLatin1Char('\''));
        return '"' + encodeCp1252(text) + '"';
    }
    case QMetaType::Bool:
        return item.toBool() ? QByteArrayLiteral("#TRUE#") : QByteArrayLiteral("#FALSE#");
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::SChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return QByteArray::number(item.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return QByteArray::number(item.toULongLong());
    case QMetaType::Double:
        return formatNumber(item.toDouble(), 15);
    case QMetaType::Float:
        // Stays a float so that the read-back test runs in single precision: 0.1f is written as
        // 0.1, where the same value widened to double would need many more digits.
        return formatNumber(item.toFloat(), 7);
    case QMetaType::QDate: {
        // An invalid date is written as an empty item, which inputDate reads back as an invalid
        // date.
        const QDate date = item.toDate();
        return date.isValid() ? '#' + date.toString(QStringLiteral("yyyy-MM-dd")).toLatin1() + '#'
                              : QByteArray();
    }
    case QMetaType::QDateTime: {
        const QDateTime at = item.toDateTime();
        return at.isValid()
            ? '#' + at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1() + '#'
            : QByteArray();
    }
    default:
        throw RuntimeError(RuntimeError::TypeMismatch);
    }
}

// The leading number of an item: sign, digits, a "." fraction and an exponent; 0 when the
// item does not begin with one.
double leadingNumber(const QByteArray& item)
{
    const QByteArray upper = item.trimmed().toUpper();
    // True counts as -1, so a Boolean item can also be read as a number.
    if (upper == "#TRUE#")
        return -1;
    if (upper == "#FALSE#")
        return 0;
    const char* p = item.constData();
    const char* end = p + item.size();
    while (p < end && isBlank(*p))
        ++p;
    const char* start = p;
    if (p < end && (*p == '+' || *p == '-'))
        ++p;
    const char* digits = p;
    while (p < end && *p >= '0' && *p <= '9')
        ++p;
    if (p < end && *p == '.') {
        ++p;
        while (p < end && *p >= '0' && *p <= '9')
            ++p;
    }
    // Nothing but a sign or a lone "." was found. Forms such as "5." and "-.5" have a digit and go
    // on.
    if (p == digits || (p == digits + 1 && *digits == '.'))
        return 0;
    if (p < end && (*p == 'e' || *p == 'E')) {
        // Looks ahead with q and moves p only when a digit follows, so "12E" and "12E+" are both
        // read as 12.
        const char* q = p + 1;
        if (q < end && (*q == '+' || *q == '-'))
            ++q;
        if (q < end && *q >= '0' && *q <= '9') {
            while (q < end && *q >= '0' && *q <= '9')
                ++q;
            p = q;
        }
    }
    // from_chars takes no leading "+".
    if (*start == '+')
        ++start;
    double value = 0;
    // Converts just the span scanned above; in "12 pcs" that is "12", and the rest is ignored.
    const auto result = std::from_chars(start, p, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range)
        throw RuntimeError(RuntimeError::Overflow);
    return value;
}

} // namespace

// The state behind one file number, from its open call until close or commit. Only the fields of
// its mode are used, and destroying it closes the descriptor if it has one.
struct FileTable::OpenFile {
    Mode mode = Mode::Input;
    QString path;
    int fd = -1;

    // Sequential input: the whole file, read at open, and the reading position.
    QByteArray data;
    // Stays within 0 to data.size(); the size itself means the end was reached.
    qsizetype pos = 0;
    bool afterComma = false;   // an item that ended at a comma is followed by one more

    // Record files.
    int recordLength = 0;
    QByteArray readAhead;
    // The file offset of the first byte in readAhead, which covers the file from there for
    // readAhead.size() bytes.
    qint64 readAheadStart = 0;
    quint64 readAheadPuts = 0;   // the table's put count when it was read
    // Whether the last get found less than a full record. It is false until a get has been made,
    // even on an empty file.
    bool lastGetShort = false;

    std::unique_ptr<ReplacementFile> replacement;

    ~OpenFile()
    {
        if (fd >= 0)
            ::close(fd);
    }

    void require(Mode wanted) const
    {
        if (mode != wanted)
            throw RuntimeError(RuntimeError::BadFileMode);
    }

    void emitLine(QByteArray line)
    {
        if (mode != Mode::Output && mode != Mode::Append && mode != Mode::Replacement)
            throw RuntimeError(RuntimeError::BadFileMode);
        // The line end joins the same buffer, so in append mode a failed write takes back the text
        // and its line end together.
        line.append("\r\n", 2);
        if (mode == Mode::Replacement)
            replacement->write(line);
        else if (mode == Mode::Append)
            appendWhole(fd, line.constData(), line.size(), path);
        else
            writeAll(fd, line.constData(), line.size(), path);
    }

    bool atEnd() const { return pos >= data.size(); }

    // CR LF, a lone CR or a lone LF.
    void skipLineEnd()
    {
        // Only a CR goes on to the test below for a following LF. A LF returns at once, so two of
        // them in a row count as two line ends.
        if (pos < data.size() && data[pos] == '\r')
            ++pos;
        else if (pos < data.size() && data[pos] == '\n')
            return void(++pos);
        else
            return;
        if (pos < data.size() && data[pos] == '\n')
            ++pos;
    }

    // The next item, as a view of the file's bytes.
    QByteArrayView nextItemBytes()
    {
        // The view returned points into data, so it must be used or copied before the number is
        // closed.
        require(Mode::Input);
        if (atEnd()) {
            // A file holding "a,b," without a line end yields a, b and one empty item; the next
            // read after that is an error.
            if (!afterComma)
                throw RuntimeError(RuntimeError::InputPastEndOfFile);
            afterComma = false;
            return {};
        }
        afterComma = false;
        const qsizetype size = data.size();
        while (pos < size && isBlank(data[pos]))
            ++pos;
        QByteArrayView item;
        // Between quotes, commas and line ends belong to the item and blanks are kept.
        if (pos < size && data[pos] == '"') {
            const qsizetype start = pos + 1;
            qsizetype close = data.indexOf('"', start);
            // Without a closing quote the item runs to the end of the file.
            if (close < 0)
                close = size;
            item = QByteArrayView(data).sliced(start, close - start);
            // When the closing quote is missing, close equals size, and without the limit the
            // position would pass the end.
            pos = std::min(close + 1, size);
            // Drops whatever stands between the closing quote and the next comma or line end.
            while (pos < size && !endsItem(data[pos]))
                ++pos;
        } else {
            const qsizetype start = pos;
            while (pos < size && !endsItem(data[pos]))
                ++pos;
            qsizetype end = pos;
            // Unquoted items lose their trailing blanks too; the leading ones were skipped above.
            while (end > start && isBlank(data[end - 1]))
                --end;
            item = QByteArrayView(data).sliced(start, end - start);
        }
        if (pos < size) {
            if (data[pos] == ',') {
                ++pos;
                afterComma = true;
            } else {
                // Takes the line end along with the last item, so the next read starts on the
                // following line whether it asks for an item or a line.
                skipLineEnd();
            }
        }
        return item;
    }
    QByteArray nextItem() { return nextItemBytes().toByteArray(); }

    // The next line without its line end, as a view of the file's bytes.
    QByteArrayView nextLineBytes()
    {
        require(Mode::Input);
        if (atEnd())
            throw RuntimeError(RuntimeError::InputPastEndOfFile);
        // A line read takes the rest of the line, including an item still due after a comma.
        afterComma = false;
        const qsizetype start = pos;
        while (pos < data.size() && data[pos] != '\r' && data[pos] != '\n')
            ++pos;
        const QByteArrayView line = QByteArrayView(data).sliced(start, pos - start);
        skipLineEnd();
        return line;
    }
};

// Defined here because destroying the table's entries needs the complete OpenFile type.
FileTable::FileTable() = default;
FileTable::~FileTable() = default;

int FileTable::freeFile() const
{
    // Reserves nothing: asked twice with no open in between, it gives the same number.
    for (int n = 1; n <= MaxFiles; ++n) {
        if (!m_files[n])
            return n;
    }
    throw RuntimeError(RuntimeError::TooManyFiles);
}

bool FileTable::isOpen(int number) const
{
    return number >= 1 && number <= MaxFiles && m_files[number] != nullptr;
}

// The calls on an open number fetch it here, so a closed or out-of-range number gets the same
// error everywhere.
FileTable::OpenFile& FileTable::file(int number) const
{
    if (!isOpen(number))
        throw RuntimeError(RuntimeError::BadFileNameOrNumber);
    return *m_files[number];
}

namespace {

void checkFreeNumber(int number, bool inUse)
{
    // Tested first, because isOpen also answers false for a number out of range.
    if (number < 1 || number > FileTable::MaxFiles)
        throw RuntimeError(RuntimeError::BadFileNameOrNumber);
    if (inUse)
        throw RuntimeError(RuntimeError::FileAlreadyOpen);
}

// A descriptor that closes itself when an open fails half-way.
struct Descriptor {
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    int release() { return std::exchange(fd, -1); }
};

int openDescriptor(const QString& path, int flags)
{
    const QByteArray name = encodedPath(path);
    // Opening to read or to write into an existing file changes nothing on the disk, so the hook
    // runs only when the flags may create or cut one.
    if (flags & (O_CREAT | O_TRUNC))
        beforeChange();
    Descriptor d;
    do {
        d.fd = ::open(name.constData(), flags | O_CLOEXEC, 0666);
    } while (d.fd < 0 && errno == EINTR);
    if (d.fd < 0)
        raiseErrno(errno, path);
    struct stat st {};
    if (::fstat(d.fd, &st) != 0)
        raiseErrno(errno, path);
    // The system lets a folder be opened for reading, so it has to be refused here.
    if (S_ISDIR(st.st_mode))
        raiseErrno(EISDIR, path);
    // Hands the descriptor to the caller; on the throwing paths above, d still owns it and closes
    // it.
    return d.release();
}

QByteArray readToEnd(int fd, const QString& path)
{
    struct stat st {};
    QByteArray data;
    // The size is only a hint for the allocation. The loop below reads until the system reports
    // the end, so a file that grows meanwhile is still read correctly.
    if (::fstat(fd, &st) == 0 && st.st_size > 0)
        data.reserve(st.st_size);
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            raiseErrno(errno, path);
        }
        if (got == 0)
            return data;
        data.append(chunk, got);
    }
}

} // namespace

void FileTable::openInput(int number, const QString& path)
{
    checkFreeNumber(number, isOpen(number));
    auto f = std::make_unique<OpenFile>();
    f->mode = Mode::Input;
    f->path = path;
    Descriptor d{openDescriptor(path, O_RDONLY)};
    f->data = readToEnd(d.fd, path);
    // The number is taken as the last step, here and in the other open calls, so a failed open
    // leaves it free. The descriptor closes on return, and later changes to the file are not seen
    // through this number.
    m_files[number] = std::move(f);
}

void FileTable::openOutput(int number, const QString& path)
{
    checkFreeNumber(number, isOpen(number));
    auto f = std::make_unique<OpenFile>();
    f->mode = Mode::Output;
    f->path = path;
    // An existing file is emptied here, before the first line is written.
    f->fd = openDescriptor(path, O_WRONLY | O_CREAT | O_TRUNC);
    m_files[number] = std::move(f);
}

void FileTable::openAppend(int number, const QString& path)
{
    checkFreeNumber(number, isOpen(number));
    auto f = std::make_unique<OpenFile>();
    f->mode = Mode::Append;
    f->path = path;
    // With O_APPEND the system puts each write at the current end, even when the file has grown
    // through another descriptor.
    f->fd = openDescriptor(path, O_WRONLY | O_CREAT | O_APPEND);
    m_files[number] = std::move(f);
}

void FileTable::openRandom(int number, const QString& path, int recordLength)
{
    checkFreeNumber(number, isOpen(number));
    // Checked before the file is opened, so a bad length does not create one.
    if (recordLength < 1 || recordLength > 32767)
        throw RuntimeError(RuntimeError::BadRecordLength);
    auto f = std::make_unique<OpenFile>();
    f->mode = Mode::Random;
    f->path = path;
    f->recordLength = recordLength;
    f->fd = openDescriptor(path, O_RDWR | O_CREAT);
    m_files[number] = std::move(f);
}

void FileTable::openReplacement(int number, const QString& path)
{
    checkFreeNumber(number, isOpen(number));
    auto f = std::make_unique<OpenFile>();
    f->mode = Mode::Replacement;
    f->path = path;
    f->replacement = std::make_unique<ReplacementFile>(path);
    m_files[number] = std::move(f);
}

void FileTable::commit(int number)
{
    file(number).require(Mode::Replacement);
    // The number is free again whether or not the rename succeeds.
    const std::unique_ptr<OpenFile> owned = std::move(m_files[number]);
    owned->replacement->commit();
}

void FileTable::close(int number)
{
    // Called for its check alone: closing a number that is not open is an error, whereas closeAll
    // passes over empty entries.
    file(number);
    m_files[number].reset();
}

void FileTable::closeAll()
{
    for (auto& f : m_files)
        f.reset();
}

// ---- Sequential output ------------------------------------------------------------------

void FileTable::print(int number, const QString& text)
{
    file(number).emitLine(encodeCp1252(text));
}

void FileTable::write(int number, const std::vector<WriteItem>& items)
{
    OpenFile& f = file(number);
    QByteArray line;
    // Builds the whole line first, so an item of an unsupported type throws before anything
    // reaches the file. The text A, the number 5 and true give "A",5,#TRUE#, and an empty list
    // gives an empty line.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            line.append(',');
        line.append(formatItem(items[i]));
    }
    f.emitLine(std::move(line));
}

// ---- Sequential input -------------------------------------------------------------------

bool FileTable::eof(int number) const
{
    const OpenFile& f = file(number);
    switch (f.mode) {
    case Mode::Input: return f.atEnd();
    // Turns true only after a get has come up short, so a reading loop must test it after the get
    // and before using the record.
    case Mode::Random: return f.lastGetShort;
    default: return true;
    }
}

QString FileTable::lineInput(int number)
{
    const QByteArrayView line = file(number).nextLineBytes();
    return decodeCp1252(line.data(), line.size());
}

QString FileTable::inputText(int number)
{
    const QByteArrayView item = file(number).nextItemBytes();
    return decodeCp1252(item.data(), item.size());
}

// Moves the position as lineInput does but spares the decoding.
void FileTable::skipLine(int number) { file(number).nextLineBytes(); }

void FileTable::skipItem(int number) { file(number).nextItemBytes(); }

double FileTable::inputNumber(int number)
{
    return leadingNumber(file(number).nextItem());
}

bool FileTable::inputBoolean(int number)
{
    const QByteArray item = file(number).nextItem().trimmed().toUpper();
    if (item == "#TRUE#" || item == "TRUE")
        return true;
    if (item == "#FALSE#" || item == "FALSE")
        return false;
    // Other text counts by its leading number: "-1" is true, while "0", an empty item or a word is
    // false.
    return leadingNumber(item) != 0;
}

QDate FileTable::inputDate(int number)
{
    const QByteArray item = file(number).nextItem().trimmed();
    // The length test keeps out a lone "#", which both starts and ends with the sign.
    if (item.size() < 2 || !item.startsWith('#') || !item.endsWith('#'))
        return {};
    return QDate::fromString(QString::fromLatin1(item.mid(1, item.size() - 2)),
                             QStringLiteral("yyyy-MM-dd"));
}

// ---- Record files -----------------------------------------------------------------------

qint64 FileTable::lengthOf(int number) const
{
    const OpenFile& f = file(number);
    // The size when the file was opened, since its bytes were loaded then; the descriptor modes
    // below ask for the present size.
    if (f.mode == Mode::Input)
        return f.data.size();
    if (f.mode == Mode::Replacement)
        return f.replacement->size();
    struct stat st {};
    if (::fstat(f.fd, &st) != 0)
        raiseErrno(errno, f.path);
    return st.st_size;
}

int FileTable::recordLength(int number) const
{
    const OpenFile& f = file(number);
    f.require(Mode::Random);
    return f.recordLength;
}

QByteArray FileTable::get(int number, qint64 record)
{
    // Allocates a new array per call; the other form reuses the caller's, which suits a scan over
    // many records.
    QByteArray out;
    get(number, record, out);
    return out;
}

void FileTable::get(int number, qint64 record, QByteArray& into)
{
    OpenFile& f = file(number);
    f.require(Mode::Random);
    if (record < 1)
        throw RuntimeError(RuntimeError::BadRecordNumber);
    const qint64 length = f.recordLength;
    // Records count from 1: with a length of 128, record 3 starts at byte 256.
    const qint64 offset = (record - 1) * length;
    const qint64 cachedEnd = f.readAheadStart + f.readAhead.size();
    // Any put since, on any number, may have changed what was read ahead: another number
    // can hold the same file.
    if (offset < f.readAheadStart || offset + length > cachedEnd || f.readAheadPuts != m_putCount) {
        // With records of 128 bytes, one read serves 2048 consecutive gets. The buffer starts at
        // the wanted record, so it helps forward scans; going backwards reads afresh.
        f.readAhead.resize(std::max(ReadAheadBytes, length));
        const qint64 got = preadAll(f.fd, f.readAhead.data(), f.readAhead.size(), offset, f.path);
        f.readAhead.truncate(got);
        f.readAheadStart = offset;
        f.readAheadPuts = m_putCount;
    }
    // The part of the record that exists. In a 300-byte file with 128-byte records, record 3 has
    // 44 bytes, and the other 84 are filled with zeros below. Past the end it is 0 and the whole
    // record is zeros.
    const qint64 available =
        std::clamp<qint64>(f.readAheadStart + f.readAhead.size() - offset, 0, length);
    into.resize(length);
    std::memcpy(into.data(), f.readAhead.constData() + (offset - f.readAheadStart), available);
    std::memset(into.data() + available, 0, size_t(length - available));
    f.lastGetShort = available < length;
}

void FileTable::put(int number, qint64 record, const QByteArray& bytes)
{
    OpenFile& f = file(number);
    f.require(Mode::Random);
    if (record < 1)
        throw RuntimeError(RuntimeError::BadRecordNumber);
    if (bytes.size() != f.recordLength)
        throw RuntimeError(RuntimeError::BadRecordLength);
    // May lie beyond the end of the file; the system then fills the gap with zero bytes.
    const qint64 offset = (record - 1) * f.recordLength;
    // Raised before the write, so that even a put that fails part-way makes the buffers read
    // earlier stale.
    ++m_putCount;
    writeRecord(f.fd, bytes, offset, f.path);
}

void FileTable::putRecords(int number, qint64 record, const QByteArray& bytes)
{
    OpenFile& f = file(number);
    f.require(Mode::Random);
    if (record < 1)
        throw RuntimeError(RuntimeError::BadRecordNumber);
    // Emptiness needs its own test, as 0 passes the remainder test. With a length of 128, 384
    // bytes put at record 5 fill records 5 to 7.
    if (bytes.isEmpty() || bytes.size() % f.recordLength != 0)
        throw RuntimeError(RuntimeError::BadRecordLength);
    const qint64 offset = (record - 1) * f.recordLength;
    ++m_putCount;
    // The run goes out as one write, so a failure cuts off everything it added to the file,
    // including records already complete.
    writeRecord(f.fd, bytes, offset, f.path);
}

} // namespace orvane
