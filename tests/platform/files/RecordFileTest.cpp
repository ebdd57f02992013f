/*
 * Checks files of fixed-length records in two layers. The file table reads and writes whole
 * records by number, counted from 1, and must keep its reading ahead in step with every write. The
 * codec turns single fields into the bytes of a record and back, compared with a stored golden
 * record so that the layout on disk cannot drift unnoticed.
 */
#include "FilesTestSupport.h"

#include "platform/files/FileTable.h"
#include "platform/files/RecordCodec.h"

#include <QFileInfo>

using namespace orvane;
using namespace orvane::test;

namespace {

class RecordFile : public TempFolderTest {
protected:
    // Fills a record with one repeated character, so a mix-up of records shows at once in a
    // comparison.
    static QByteArray record(char fill, int length = 8) { return QByteArray(length, fill); }
    FileTable files;
};

// The order and widths here must agree with the golden file and with the reads in
// DecodesTheGoldenRecord; a record carries no field names, so a change in one place means a change
// in all three.
void writeEveryField(RecordWriter& w)
{
    w.fixedString(QStringLiteral("Smith, Bob"), 12)
        .fixedString(QString::fromUtf8("Café €"), 8)
        .byte(200)
        .int16(-2)
        .int32(123456789)
        .boolean(true)
        .boolean(false)
        .float32(1.5f)
        .float64(-0.1)
        .date(45351.5)
        .currency(-123456789);
}

} // namespace

TEST_F(RecordFile, OpeningAMissingRecordFileCreatesItEmpty)
{
    files.openRandom(1, path("new.dat"), 8);
    EXPECT_TRUE(QFileInfo(path("new.dat")).isFile());
    EXPECT_EQ(files.lengthOf(1), 0);
    EXPECT_EQ(files.recordLength(1), 8);
}

TEST_F(RecordFile, PutWritesOneRecordInPlaceAndExtendsTheFile)
{
    files.openRandom(1, path("r.dat"), 8);
    files.put(1, 1, record('a'));
    files.put(1, 3, record('c'));
    // Record 3 covers bytes 16 to 23, so the file grows to 3 * 8 = 24. Record 2 was never written
    // and reads as zero bytes.
    EXPECT_EQ(files.lengthOf(1), 24);
    files.put(1, 1, record('A'));
    files.close(1);
    EXPECT_EQ(readBytes(path("r.dat")), record('A') + record('\0') + record('c'));
}

TEST_F(RecordFile, PutRecordsWritesARunOfWholeRecordsAndIsSeenByGet)
{
    files.openRandom(1, path("r.dat"), 8);
    files.put(1, 1, record('a'));
    EXPECT_EQ(files.get(1, 2), record('\0'));   // reads ahead
    files.putRecords(1, 2, record('b') + record('c'));
    // Record 3 did not exist at the earlier read, so a stale buffer would give zeros here instead
    // of "c".
    EXPECT_EQ(files.get(1, 3), record('c'));
    // Twelve bytes are one and a half records of 8, and only whole records are accepted. The
    // refused calls must leave the file as it was, which the final comparison confirms.
    EXPECT_EQ(errorOf([&] { files.putRecords(1, 1, record('x', 12)); }), RuntimeError::BadRecordLength);
    EXPECT_EQ(errorOf([&] { files.putRecords(1, 1, QByteArray()); }), RuntimeError::BadRecordLength);
    EXPECT_EQ(errorOf([&] { files.putRecords(1, 0, record('x')); }), RuntimeError::BadRecordNumber);
    files.close(1);
    EXPECT_EQ(readBytes(path("r.dat")), record('a') + record('b') + record('c'));
}

TEST_F(RecordFile, GetReadsRecordsAndZeroFillsBeyondTheEnd)
{
    writeBytes(path("r.dat"), record('a', 90) + record('b', 45));   // 1.5 records
    files.openRandom(1, path("r.dat"), 90);
    EXPECT_EQ(files.get(1, 1), record('a', 90));
    EXPECT_FALSE(files.eof(1));
    EXPECT_EQ(files.get(1, 2), record('b', 45) + record('\0', 45));
    // Record 2 starts at byte 90 but only 45 of its 90 bytes exist. The short read sets the
    // end-of-file state, and the later full read of record 1 clears it again.
    EXPECT_TRUE(files.eof(1));
    EXPECT_EQ(files.get(1, 40), record('\0', 90));
    EXPECT_EQ(files.get(1, 1), record('a', 90));
    EXPECT_FALSE(files.eof(1));
    EXPECT_EQ(files.lengthOf(1), 135);   // reading never extends the file
}

TEST_F(RecordFile, GetSeesEveryPutAlsoThroughAnotherNumber)
{
    files.openRandom(1, path("r.dat"), 8);
    for (int n = 1; n <= 100; ++n)
        files.put(1, n, record(static_cast<char>('0' + n % 10)));
    files.openRandom(2, path("r.dat"), 8);
    EXPECT_EQ(files.get(2, 50), record('0'));   // reads ahead past record 50
    files.put(1, 51, record('x'));
    // Record 51 held "1" when number 2 read ahead, so getting "x" shows that a write through
    // number 1 reaches number 2 as well.
    EXPECT_EQ(files.get(2, 51), record('x'));
    files.put(2, 52, record('y'));
    EXPECT_EQ(files.get(2, 52), record('y'));
    EXPECT_EQ(files.get(1, 52), record('y'));
}

TEST_F(RecordFile, BadRecordNumbersAndLengthsAreRefused)
{
    files.openRandom(1, path("r.dat"), 8);
    EXPECT_EQ(errorOf([&] { files.get(1, 0); }), RuntimeError::BadRecordNumber);
    EXPECT_EQ(errorOf([&] { files.put(1, -1, record('a')); }), RuntimeError::BadRecordNumber);
    EXPECT_EQ(errorOf([&] { files.put(1, 1, record('a', 7)); }), RuntimeError::BadRecordLength);
    EXPECT_EQ(errorOf([&] { files.put(1, 1, record('a', 9)); }), RuntimeError::BadRecordLength);
    // Refused writes add nothing to the file, not even part of a record.
    EXPECT_EQ(files.lengthOf(1), 0);
    EXPECT_EQ(errorOf([&] { files.openRandom(2, path("s.dat"), 0); }), RuntimeError::BadRecordLength);
}

TEST(RecordCodec, EncodesEveryFieldTypeAsTheGoldenRecord)
{
    RecordWriter w;
    writeEveryField(w);
    EXPECT_EQ(w.bytes(), fixture("every_field.rec"));
}

TEST(RecordCodec, DecodesTheGoldenRecord)
{
    RecordReader r(fixture("every_field.rec"));
    // The padding belongs to the field and is not trimmed on reading: ten characters come back as
    // twelve.
    EXPECT_EQ(r.fixedString(12), QStringLiteral("Smith, Bob  "));
    EXPECT_EQ(r.fixedString(8), QString::fromUtf8("Café €  "));
    EXPECT_EQ(r.byte(), 200);
    EXPECT_EQ(r.int16(), -2);
    EXPECT_EQ(r.int32(), 123456789);
    EXPECT_TRUE(r.boolean());
    EXPECT_FALSE(r.boolean());
    EXPECT_EQ(r.float32(), 1.5f);
    EXPECT_EQ(r.float64(), -0.1);
    EXPECT_EQ(r.date(), 45351.5);
    EXPECT_EQ(r.currency(), -123456789);
    EXPECT_TRUE(r.atEnd());
    // Reading past the last field raises an error and does not supply zeros as a record file does.
    EXPECT_EQ(errorOf([&] { r.byte(); }), RuntimeError::BadRecordLength);

    RecordReader raw(fixture("every_field.rec"));
    // Skipping the first field leads to the second, whose raw bytes show one byte each for the
    // accented letter and the euro sign.
    raw.skip(12);
    EXPECT_EQ(raw.fixedBytes(8), QByteArrayView("Caf\xE9 \x80  "));
}

TEST(RecordCodec, FixedStringsArePaddedAndCutInTheCodePage)
{
    struct Case {
        QString text;
        int width;
        QByteArray bytes;
    };
    // Short text is filled up with blanks and long text loses its end. In the last case the euro
    // sign, the "?" for the emoji and "x" use up the width of 3, so "yz" is dropped.
    const Case cases[] = {
        {QStringLiteral("abc"), 5, "abc  "},
        {QStringLiteral("abcdef"), 3, "abc"},
        {QString(), 2, "  "},
        {QString::fromUtf8("€\xF0\x9F\x98\x80xyz"), 3, "\x80?x"},   // one byte per character
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecordWriter().fixedString(c.text, c.width).bytes(), c.bytes) << c.text.toStdString();
}
