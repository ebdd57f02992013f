/*
 * Checks the text side of FileTable byte by byte: what write and print put into a file, and how
 * the input calls and lineInput take it apart again. Writing tests close the number first and then
 * compare raw bytes, some with golden files; reading tests put down known bytes and read until
 * eof. Round trips join the two and must read items in the order they were written. Wrong modes,
 * reads past the end, append and truncation are covered as well.
 */
#include "FilesTestSupport.h"

#include "platform/files/FileTable.h"

#include <QDate>
#include <cmath>
#include <limits>

using namespace orvane;
using namespace orvane::test;

namespace {

// Holds the file table and two helpers that turn raw bytes into the list of items or lines read
// from them.
class SequentialText : public TempFolderTest {
protected:
    // Every item Input finds in the given bytes, read until the end of the file.
    std::vector<QString> inputAll(const QByteArray& bytes)
    {
        writeBytes(path("in.txt"), bytes);
        files.openInput(1, path("in.txt"));
        std::vector<QString> items;
        // eof is asked before each read because a read at the end raises an error, so empty input
        // yields an empty list.
        while (!files.eof(1))
            items.push_back(files.inputText(1));
        // Frees number 1, as a test may call this helper repeatedly.
        files.close(1);
        return items;
    }

    // Works like inputAll but takes whole lines, in which commas and quotes have no meaning.
    std::vector<QString> lineInputAll(const QByteArray& bytes)
    {
        writeBytes(path("in.txt"), bytes);
        files.openInput(1, path("in.txt"));
        std::vector<QString> lines;
        while (!files.eof(1))
            lines.push_back(files.lineInput(1));
        files.close(1);
        return lines;
    }

    FileTable files;
};

std::vector<QString> texts(std::initializer_list<const char*> items)
{
    std::vector<QString> out;
    for (const char* item : items)
        out.push_back(QString::fromUtf8(item));
    return out;
}

} // namespace

TEST_F(SequentialText, WriteMatchesGoldenFile)
{
    files.openOutput(1, path("out.txt"));
    files.write(1, {QStringLiteral("Smith, Bob"), QString(), 12.5, true});
    // QVariant() is an invalid value, unlike the null string in the call above. Of the last item's
    // characters, € exists in cp1252 and 中 does not.
    files.write(1, {3, -0.25, QVariant(), false, QDate(2024, 2, 29),
                    QString::fromUtf8("Café € 5\" 中")});
    // A call without items must work too.
    files.write(1, {});
    files.close(1);
    EXPECT_EQ(readBytes(path("out.txt")), fixture("write_statements.txt"));
}

TEST_F(SequentialText, PrintMatchesGoldenFile)
{
    files.openOutput(1, path("out.txt"));
    files.print(1, QStringLiteral("[InternetShortcut]"));
    files.print(1, QStringLiteral("URL = http://example.com/a,b"));
    files.close(1);
    EXPECT_EQ(readBytes(path("out.txt")), fixture("print_lines.txt"));
}

TEST_F(SequentialText, WriteFormatsNumbersAsTheOriginal)
{
    struct Case {
        QVariant value;
        const char* text;
    };
    // Fifteen digits still print plainly, while 1e15 switches to an exponent; on the small side
    // 0.0001 stays plain and 0.00001 does not. 1.1f must be formatted as a float, since widened to
    // double it would show 1.10000002384. 9007199254740993 is 2^53 + 1, which a double cannot
    // hold, so integers must not pass through one. The quint8 must come out as a number, not a
    // character.
    const Case cases[] = {
        {12.5, "12.5"},
        {100.0, "100"},
        {-0.0, "0"},
        // 15 significant digits where they read back, up to 17 where they do not.
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3.0, "0.3333333333333333"},
        {-1.7976931348623157e308, "-1.7976931348623157E+308"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {0.00001, "1E-05"},
        {0.0001, "0.0001"},
        {1.1f, "1.1"},                            // a Single keeps its own 7 digits
        {qint64(9007199254740993), "9007199254740993"},
        {-32768, "-32768"},
        {QVariant::fromValue<quint8>(255), "255"},
    };
    files.openOutput(1, path("out.txt"));
    // One value per call puts each on its own line, without separators.
    for (const Case& c : cases)
        files.write(1, {c.value});
    files.close(1);

    QByteArray expected;
    for (const Case& c : cases)
        expected += QByteArray(c.text) + "\r\n";
    EXPECT_EQ(readBytes(path("out.txt")), expected);
}

TEST_F(SequentialText, WriteRefusesTypesWithoutAFileForm)
{
    files.openOutput(1, path("out.txt"));
    EXPECT_EQ(errorOf([&] { files.write(1, {QVariant::fromValue(QStringList{})}); }),
              RuntimeError::TypeMismatch);
}

TEST_F(SequentialText, InputSplitsItemsAsTheOriginal)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        std::vector<QString> items;
    };
    // A comma or a line end closes an item. So "a,\r\nb\r\n" gives a, an empty item between the
    // comma and CR LF, then b; the last line end starts no further item. Inside quotes both are
    // plain text. #TRUE# comes back as written, because inputText does not convert it. In cp1252,
    // byte E9 is é and 80 is €.
    const Case cases[] = {
        {"quoted comma, empty string", "\"Smith, Bob\",\"\",12.5,#TRUE#\r\n",
         texts({"Smith, Bob", "", "12.5", "#TRUE#"})},
        {"blanks around unquoted items", "  abc  ,\tdef \r\n", texts({"abc", "def"})},
        {"text after closing quote skipped", "\"a\" junk,b\r\n", texts({"a", "b"})},
        {"quoted item spans a line end", "\"two\r\nlines\",x\r\n", texts({"two\r\nlines", "x"})},
        {"lone CR, lone LF, CR LF, no end", "one\rtwo\nthree\r\nfour", texts({"one", "two", "three", "four"})},
        {"trailing comma leaves an empty item", "a,\r\nb\r\n", texts({"a", "", "b"})},
        {"empty line is an empty item", "\r\nz\r\n", texts({"", "z"})},
        {"unclosed quote runs to the end", "\"abc, def", texts({"abc, def"})},
        {"cp1252 text", "\"Caf\xE9 \x80\"\r\n", {QString::fromUtf8("Café €")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(inputAll(c.bytes), c.items) << c.name;
}

TEST_F(SequentialText, WriteLinesReadBackThroughInput)
{
    files.openOutput(1, path("round.txt"));
    // "4.0" goes in as text and must come back with its zero, not as the number 4.
    files.write(1, {QStringLiteral("Sales Tax"), QStringLiteral("4.0"), 0, 1});
    files.write(1, {1, 0, QStringLiteral("0.0"), true, false, QStringLiteral("$0.00")});
    files.write(1, {QStringLiteral(" padded "), -12.75, QDate(1999, 12, 31), QString()});
    files.close(1);

    files.openInput(1, path("round.txt"));
    EXPECT_EQ(files.inputText(1), QStringLiteral("Sales Tax"));
    EXPECT_EQ(files.inputText(1), QStringLiteral("4.0"));
    EXPECT_EQ(files.inputNumber(1), 0);
    EXPECT_EQ(files.inputNumber(1), 1);
    // The fifth read moves on to the second written line by itself: input calls need not match the
    // grouping of the write calls.
    EXPECT_EQ(files.inputNumber(1), 1);
    EXPECT_EQ(files.inputNumber(1), 0);
    EXPECT_EQ(files.inputText(1), QStringLiteral("0.0"));
    EXPECT_TRUE(files.inputBoolean(1));
    EXPECT_FALSE(files.inputBoolean(1));
    EXPECT_EQ(files.inputText(1), QStringLiteral("$0.00"));
    EXPECT_EQ(files.inputText(1), QStringLiteral(" padded "));   // quotes keep the blanks
    EXPECT_EQ(files.inputNumber(1), -12.75);
    EXPECT_EQ(files.inputDate(1), QDate(1999, 12, 31));
    // QString's == does not tell null from empty, so this shows just that the item is empty.
    EXPECT_EQ(files.inputText(1), QString());
    EXPECT_TRUE(files.eof(1));
    EXPECT_EQ(errorOf([&] { files.inputText(1); }), RuntimeError::InputPastEndOfFile);
}

TEST_F(SequentialText, WrittenDoublesReadBackExactly)
{
    using Limits = std::numeric_limits<double>;
    // These values strain the formatting: the ends of the range, subnormals, and neighbours such
    // as nextafter(1.0, 2.0), which needs 17 digits to differ from 1. The literal
    // 9007199254740993.0 is already rounded to 9007199254740992 by the compiler.
    const double values[] = {Limits::max(),        -Limits::max(),   Limits::denorm_min(),
                             -Limits::denorm_min(), Limits::min(),    Limits::epsilon(),
                             0.1 + 0.2,            1.0 / 3.0,        -20.125,
                             std::nextafter(1.0, 2.0), 9007199254740993.0, 1e15,
                             123456.789,           1e-5,             M_PI};
    files.openOutput(1, path("doubles.txt"));
    // Written twice, each value is ended once by a comma and once by a line end.
    for (const double value : values)
        files.write(1, {value, value});
    files.close(1);

    files.openInput(1, path("doubles.txt"));
    for (const double value : values) {
        // EXPECT_EQ compares doubles exactly, so a single lost bit fails.
        EXPECT_EQ(files.inputNumber(1), value);
        EXPECT_EQ(files.inputNumber(1), value);
    }
    EXPECT_TRUE(files.eof(1));
}

TEST_F(SequentialText, InputNumberReadsTheLeadingNumber)
{
    struct Case {
        const char* item;
        double value;
    };
    // Reading stops at the first character that cannot belong to the number: "12.5abc" gives 12.5,
    // and "2e" gives 2 because the exponent has no digits. No number at all gives 0, not an error.
    // Quotes are taken off first, and #TRUE# counts as -1.
    const Case cases[] = {
        {"12.5abc", 12.5}, {"-3", -3}, {"+4", 4}, {".5", 0.5}, {"1E3", 1000}, {"2e", 2},
        {"abc", 0}, {"\"42\"", 42}, {"#TRUE#", -1}, {"#FALSE#", 0}, {"  7  ", 7}, {"", 0},
        {"1,234", 1},   // the comma ends the item
    };
    QByteArray bytes;
    for (const Case& c : cases)
        bytes += QByteArray(c.item) + "\r\n";
    writeBytes(path("n.txt"), bytes);
    files.openInput(1, path("n.txt"));
    for (const Case& c : cases) {
        EXPECT_EQ(files.inputNumber(1), c.value) << c.item;
        // "1,234" holds two items. inputNumber took the 1; reading off the 234 keeps later reads
        // and the final eof check in step.
        if (QByteArray(c.item).contains(','))
            files.inputText(1);
    }
    EXPECT_TRUE(files.eof(1));
}

TEST_F(SequentialText, LineInputEndsLinesAtAnyLineEnd)
{
    EXPECT_EQ(lineInputAll("a, \"b\"\r\nc\rd\ne"), texts({"a, \"b\"", "c", "d", "e"}));
    // The second CR LF ends an empty line; nothing follows it, so there is no third.
    EXPECT_EQ(lineInputAll("x\r\n\r\n"), texts({"x", ""}));
    EXPECT_EQ(lineInputAll("\n\r"), texts({"", ""}));   // LF then a lone CR: two lines
    EXPECT_EQ(lineInputAll(""), texts({}));
}

TEST_F(SequentialText, ReadingPastTheEndIsError62)
{
    writeBytes(path("one.txt"), "only\r\n");
    files.openInput(1, path("one.txt"));
    EXPECT_FALSE(files.eof(1));
    EXPECT_EQ(files.lineInput(1), QStringLiteral("only"));
    // The CR LF was consumed with the line, so eof is true before any read has failed.
    EXPECT_TRUE(files.eof(1));
    EXPECT_EQ(errorOf([&] { files.lineInput(1); }), RuntimeError::InputPastEndOfFile);
    EXPECT_EQ(errorOf([&] { files.inputText(1); }), RuntimeError::InputPastEndOfFile);
    EXPECT_EQ(errorOf([&] { files.inputNumber(1); }), RuntimeError::InputPastEndOfFile);
}

TEST_F(SequentialText, AppendAddsToTheEndAndOutputStartsAfresh)
{
    files.openOutput(1, path("log.txt"));
    files.print(1, QStringLiteral("first"));
    files.close(1);
    files.openAppend(1, path("log.txt"));
    files.print(1, QStringLiteral("second"));
    files.close(1);
    EXPECT_EQ(readBytes(path("log.txt")), QByteArray("first\r\nsecond\r\n"));

    // Opening for output empties the file even when nothing is written.
    files.openOutput(1, path("log.txt"));
    files.close(1);
    EXPECT_EQ(readBytes(path("log.txt")), QByteArray());
}

TEST_F(SequentialText, StatementsOfTheWrongModeAreError54)
{
    // Three numbers are opened for input, output and random access, then each is given statements
    // of another mode.
    writeBytes(path("in.txt"), "x\r\n");
    files.openInput(1, path("in.txt"));
    files.openOutput(2, path("out.txt"));
    files.openRandom(3, path("rec.dat"), 10);
    EXPECT_EQ(errorOf([&] { files.print(1, QStringLiteral("x")); }), RuntimeError::BadFileMode);
    EXPECT_EQ(errorOf([&] { files.write(3, {1}); }), RuntimeError::BadFileMode);
    EXPECT_EQ(errorOf([&] { files.lineInput(2); }), RuntimeError::BadFileMode);
    EXPECT_EQ(errorOf([&] { files.inputText(3); }), RuntimeError::BadFileMode);
    EXPECT_EQ(errorOf([&] { files.get(1, 1); }), RuntimeError::BadFileMode);
    // commit belongs to numbers from openReplacement; plain output refuses it.
    EXPECT_EQ(errorOf([&] { files.commit(2); }), RuntimeError::BadFileMode);
}
