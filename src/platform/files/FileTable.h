#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariant>
#include <array>
#include <memory>
#include <vector>

namespace orvane {

// One value of a Write statement: text is written in double quotes, numbers bare with "."
// as the decimal point, booleans as #TRUE# / #FALSE#.
using WriteItem = QVariant;

// The open files of one run, numbered 1 to 255 as the original's file statements numbered
// them. Paths are full paths; the data-file layer above puts the program folder in front.
// Errors are RuntimeError with the original's numbers (53 file not found, 62 input past
// end of file, 52 bad file number, 55 file already open, 67 too many files, ...).
class FileTable {
public:
    static constexpr int MaxFiles = 255;

    FileTable();
    ~FileTable();
    FileTable(const FileTable&) = delete;
    FileTable& operator=(const FileTable&) = delete;

    // The lowest number that is free now (the original's FreeFile); error 67 when none is.
    int freeFile() const;
    bool isOpen(int number) const;

    void openInput(int number, const QString& path);
    void openOutput(int number, const QString& path);   // creates or cuts to zero length
    void openAppend(int number, const QString& path);
    // A record file: reading and writing, record length as given; a missing file is created empty.
    void openRandom(int number, const QString& path, int recordLength);
    // A whole-file replacement: writes go to a file beside the path, and commit() renames it
    // over the path once all of it is on the disk (ReplacementFile). Closing without
    // commit() leaves the old file as it was.
    void openReplacement(int number, const QString& path);
    // Renames the replacement over its path and frees the number, also when it fails; on a
    // failure the old file is untouched and the error is raised.
    void commit(int number);

    void close(int number);
    void closeAll();

    // ---- Sequential output ----------------------------------------------------------
    // Print #n, text: the text, then CR LF.
    void print(int number, const QString& text);
    // Write #n, a, b, ...: one line of comma-separated items, then CR LF.
    void write(int number, const std::vector<WriteItem>& items);

    // ---- Sequential input -----------------------------------------------------------
    bool eof(int number) const;
    // Line Input #n: the next line without its line end (CR LF, lone CR or lone LF).
    QString lineInput(int number);
    // Input #n: the next item of a Write line, as text.
    QString inputText(int number);
    // Line Input #n and Input #n that keep nothing: the same reading, without the text.
    void skipLine(int number);
    void skipItem(int number);
    // Input #n into a numeric variable: the next item read as a number (its leading
    // number; an empty item reads 0).
    double inputNumber(int number);
    // Input #n into a Boolean: #TRUE#, #FALSE#, or a number (non-zero is True).
    bool inputBoolean(int number);
    // Input #n into a Date: an item #yyyy-mm-dd# as Write writes dates; otherwise a null date.
    QDate inputDate(int number);

    // ---- Record files ---------------------------------------------------------------
    qint64 lengthOf(int number) const;   // LOF
    int recordLength(int number) const;
    // Get #n, record, buffer: record numbers from 1. A record beyond the end reads as zero
    // bytes (as the original's Get did), one partly beyond it is filled up with zero bytes,
    // and eof() then answers true until the next Get that reads a whole record.
    QByteArray get(int number, qint64 record);
    // The same into a buffer the caller reuses, so that a scan allocates nothing per record.
    void get(int number, qint64 record, QByteArray& into);
    // Put #n, record, buffer: the buffer is written at (record - 1) x length; it must be
    // exactly one record long. A put that fails part-way (a full disk) leaves the file as
    // long as it was, so a record is either written whole or not at all.
    void put(int number, qint64 record, const QByteArray& bytes);
    // Several consecutive records from `record` on, in one write: the bytes must be a whole
    // number of records. As with put, a write that fails part-way leaves the file as long as
    // it was: all of them are added or none.
    void putRecords(int number, qint64 record, const QByteArray& bytes);

private:
    struct OpenFile;
    OpenFile& file(int number) const;
    std::array<std::unique_ptr<OpenFile>, MaxFiles + 1> m_files;
    quint64 m_putCount = 0;
};

} // namespace orvane
