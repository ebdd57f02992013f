/*
 * Checks how invoice lines become fixed-width template records on disk and come back, and how
 * narrative texts are stored and deleted. The tests work on real files below the folder
 * ProgramFixture provides, writing bytes directly where a load is under test and reading bytes
 * back where a save is. The price tests compare the raw price field as well as the loaded amount,
 * so an error in writing cannot be hidden by a matching one in reading. The locale test changes
 * Qt's process-wide default locale and has to put it back before its last checks.
 */
#include "invoice/InvoiceTemplates.h"
#include "invoice/Narratives.h"
#include "platform/RuntimeError.h"
#include "platform/values/NumberText.h"
#include "support/ProgramFixture.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::test;

namespace {

// Both folders end in a slash because file names are appended directly, and begin with one so that
// "/Backup" can be put in front.
const QString kFolder = QStringLiteral("/OrvaneInvoicer/Templates/Invoices/");
const QString kNarratives = QStringLiteral("/OrvaneInvoicer/Narratives/");

QByteArray fixture(const char* name)
{
    QFile file(QStringLiteral(ORVANE_FIXTURES_DIR "/templates/") + QString::fromLatin1(name));
    // ADD_FAILURE does not stop the test: it goes on with the empty bytes an unopened file yields.
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "missing fixture " << name;
    return file.readAll();
}

// The values are positional: quantity, description, date, unit price, extension, tax. The
// extension stays empty, so any extension seen after a load was worked out by the load.
InvoiceLine line(const char* qty, const char* description, const char* price, const char* tax)
{
    return {QString::fromLatin1(qty), QString::fromLatin1(description), QStringLiteral("12/18/2026"),
            QString::fromLatin1(price), QString(), QString::fromLatin1(tax)};
}

// A service (no quantity), an item and a labour line.
std::vector<InvoiceLine> serviceItemAndLabour()
{
    return {line("", "Install", "$45.00", "False"), line("3", "Widget", "$12.50", "True"),
            line("2 Hrs", "Labor", "$45.00", "False")};
}

// The trailing underscore keeps these fixtures apart from InvoiceTemplates and Narratives, which
// the tests call by their bare names.
class InvoiceTemplates_ : public ProgramFixture {};
class Narratives_ : public ProgramFixture {};

} // namespace

TEST_F(InvoiceTemplates_, SavingSkipsServices_AndReplacesALongerTemplateWhole)
{
    // Five records go in first so that the second save is shorter; without truncation, three old
    // Sprocket records would remain behind the two new ones.
    std::vector<InvoiceLine> five(5, line("1", "Sprocket", "$1.00", "True"));
    InvoiceTemplates::Save(QStringLiteral("Plumbing.txt"), five);
    ASSERT_EQ(readBytes(kFolder + "Plumbing.txt").size(), 5 * TemplateLine::Length);

    InvoiceTemplates::Save(QStringLiteral("Plumbing.txt"), serviceItemAndLabour());
    EXPECT_EQ(readBytes(kFolder + "Plumbing.txt"), fixture("widget_and_labour.rec"));
    EXPECT_EQ(InvoiceTemplates::List(), QStringList{"Plumbing.txt"});
}

TEST_F(InvoiceTemplates_, LoadingWorksOutTheExtension_AndLeavesTheDateEmpty)
{
    makeFolder(kFolder);
    writeBytes(kFolder + "Plumbing.txt", fixture("widget_and_labour.rec"));
    const InvoiceTemplates::Loaded loaded = InvoiceTemplates::Load(QStringLiteral("Plumbing.txt"));
    ASSERT_EQ(loaded.lines.size(), 2u);
    EXPECT_FALSE(loaded.full);
    // The record has no extension: 3 x 12.50 gives $37.50. The unit price comes back as the plain
    // stored number, while the extension is formatted as currency.
    EXPECT_EQ(loaded.lines[0], (InvoiceLine{"3", "Widget", "", "12.50", "$37.50", "True"}));
    // The quantity "2 Hrs" counts as 2, so the extension is 2 x 45.00 = $90.00.
    EXPECT_EQ(loaded.lines[1], (InvoiceLine{"2 Hrs", "Labor", "", "45.00", "$90.00", "False"}));
}

TEST_F(InvoiceTemplates_, APriceIsStoredAsASignedPlainNumber_AndLoadsBackTheSame)
{
    // Amounts are compared in ten-thousandths, so -5.00 is -50000. The stored text is padded with
    // spaces to the ten characters of the field, and both ways of showing a negative amount end up
    // with a leading minus.
    const struct {
        const char* cell;
        const char* stored;
        qint64 tenThousandths;
    } cases[] = {
        {"-$5.00", "-5.00     ", -50000},
        {"($5.00)", "-5.00     ", -50000},
        {"$1,234.50", "1234.50   ", 12345000},
        {"$0.1250", "0.1250    ", 1250},
    };
    for (const auto& c : cases) {
        InvoiceTemplates::Save(QStringLiteral("Credit.txt"), {line("2", "Refund", c.cell, "False")});
        // The unit price occupies the ten bytes from offset 55 of a record.
        EXPECT_EQ(readBytes(kFolder + "Credit.txt").mid(55, 10), QByteArray(c.stored)) << c.cell;
        const InvoiceLine loaded = InvoiceTemplates::Load(QStringLiteral("Credit.txt")).lines.at(0);
        EXPECT_EQ(loaded.unitPrice(), Currency::fromTenThousandths(c.tenThousandths)) << c.cell;
        EXPECT_EQ(loaded.extension(), Currency::fromTenThousandths(2 * c.tenThousandths)) << c.cell;
    }
}

// Every locale Qt knows: a price shown in a cell as that locale shows currency is stored as
// a plain ASCII number and comes back as the same amount, up to the field's limit; a price
// the field would cut is warned about.
TEST_F(InvoiceTemplates_, APriceRoundTripsInEveryLocale_AndOneTheFieldWouldCutIsWarnedAbout)
{
    // The default locale is shared by the whole process. The loop uses only checks that do not
    // return, so that the restore after it is reached; an ASSERT there would leave a foreign
    // locale to later tests.
    const QLocale before;
    // The field holds ten characters: 9999999.99 and -999999.99 fill it exactly, while 10000000.00
    // and -1000000.00 need eleven.
    const double prices[] = {0, 0.01, 12.5, -5, 1234.56, 9999999.99, -999999.99,   // the limit
                             10000000, -1000000, -1234567.89};                       // beyond it
    const QRegularExpression plain(QStringLiteral("^-?[0-9]+(\\.[0-9]+)? *$"));
    int locales = 0;
    for (const QLocale& locale :
         QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
        QLocale::setDefault(locale);
        ++locales;
        for (const double value : prices) {
            const QString cell = formatCurrency(Currency::fromDouble(value));
            // What the cell shows is the reference from here on, not the value, because a locale
            // without decimals has already rounded 12.5.
            const std::optional<Currency> shown = parseAmount(cell);
            if (!shown) {
                ADD_FAILURE() << locale.name().toStdString() << ": " << cell.toStdString();
                continue;
            }
            const InvoiceLine item{"3", "Widget", "", cell, formatCurrency(shown->times(3)), "True"};
            const bool warned = InvoiceTemplates::CutFieldsOf({item}).prices == QStringList{cell};
            const bool atTheLimit = std::abs(value) < 10000000 && value > -1000000;
            // Ten ten-thousandths are 0.001. Where that shows as zero, the locale has at most two
            // decimals and the limits above apply; with three, 9999999.990 would need an eleventh
            // character, so no expectation is set.
            if (atTheLimit && parseAmount(formatCurrency(Currency::fromTenThousandths(10))) == Currency()) {
                EXPECT_FALSE(warned) << locale.name().toStdString() << ": " << cell.toStdString();
            }
            // A price that was warned about is not expected to survive the field, so the round
            // trip is skipped.
            if (warned)
                continue;
            const QByteArray record = TemplateLine::fromLine(item).encode();
            EXPECT_TRUE(plain.match(QString::fromLatin1(record.mid(55, 10))).hasMatch())
                << locale.name().toStdString() << ": " << cell.toStdString() << " as " << record.mid(55, 10).toStdString();
            const InvoiceLine loaded = TemplateLine::decode(record).toLine();
            // The stored text is plain in every locale, so this also checks that parseAmount reads
            // that form under the current one.
            EXPECT_EQ(parseAmount(loaded.UnitPrice), shown)
                << locale.name().toStdString() << ": " << cell.toStdString() << " loads as " << loaded.UnitPrice.toStdString();
            EXPECT_EQ(loaded.Extension, item.Extension) << locale.name().toStdString();
        }
    }
    QLocale::setDefault(before);
    // Guards against an empty or short locale list, with which the loop would pass without testing
    // much.
    EXPECT_GT(locales, 300);

    // As plain text this is -1234567.89, eleven characters; the first ten are -1234567.8, a
    // different amount that still looks valid. The dollar format is expected here, so the locale
    // must be restored first.
    const InvoiceLine big{"1", "Credit", "", "-$1,234,567.89", "-$1,234,567.89", "True"};
    const InvoiceTemplates::CutFields cut = InvoiceTemplates::CutFieldsOf({big});
    EXPECT_EQ(cut.prices, QStringList{"-$1,234,567.89"});
    EXPECT_TRUE(InvoiceTemplates::CutFieldsMessage(cut).contains("-$1,234,567.89 would come back as -1234567.8"));
}

TEST_F(InvoiceTemplates_, AnExtensionThatCannotBeWorkedOut_LoadsNoLine_AndSaysWhichLine)
{
    makeFolder(kFolder);
    const struct {
        const char* quantity;
        const char* price;
    } cases[] = {{"9E99", "12.50"}, {"1E999", "12.50"}, {"3", "9E99"}, {"9999999", "9999999999"}};
    // In the last case each number is usable alone, but the product is about 1e17, or 1e21
    // ten-thousandths, more than a 64-bit count can hold.
    for (const auto& c : cases) {
        writeBytes(kFolder + "Huge.txt",
                   fixture("widget_and_labour.rec")
                       + TemplateLine{c.quantity, "Bolt", c.price, "True"}.encode());
        const InvoiceTemplates::Loaded loaded = InvoiceTemplates::Load(QStringLiteral("Huge.txt"));
        EXPECT_TRUE(loaded.lines.empty()) << c.quantity << " " << c.price;
        EXPECT_EQ(loaded.problem, QStringLiteral("The Template Huge.txt cannot be loaded: line 3 holds a quantity "
                                                 "or a unit price too large to work out its extension "
                                                 "(quantity %1, unit price %2).")
                                      .arg(QString::fromLatin1(c.quantity), QString::fromLatin1(c.price)));
    }
    // A file that cannot be read is reported through the problem text, not by an exception.
    EXPECT_EQ(InvoiceTemplates::Load(QStringLiteral("Gone.txt")).problem,
              QStringLiteral("The Template Gone.txt cannot be read."));
    // A price that is no number at all still reads as no price, as before.
    writeBytes(kFolder + "Odd.txt", TemplateLine{"2", "Bolt", "n/a", "True"}.encode());
    const InvoiceTemplates::Loaded odd = InvoiceTemplates::Load(QStringLiteral("Odd.txt"));
    ASSERT_EQ(odd.lines.size(), 1u);
    EXPECT_EQ(odd.lines[0].Extension, "$0.00");
}

TEST_F(InvoiceTemplates_, ANameThatIsNoSingleFileNameIsRefused_AndNothingIsWritten)
{
    for (const char* name : {"../x", "a/b", "*", "", "  ", "..", "a\\b", "x?"})
        EXPECT_TRUE(InvoiceTemplates::FileNameFor(QString::fromLatin1(name)).isEmpty()) << name;
    EXPECT_EQ(InvoiceTemplates::FileNameFor(QStringLiteral("Kitchen Job")), "Kitchen Job.txt");

    // Save checks the name itself and throws, whether or not the caller went through FileNameFor;
    // Load returns no lines instead. The path checked next is where "../x.txt" would have landed.
    EXPECT_THROW(InvoiceTemplates::Save(QStringLiteral("../x.txt"), serviceItemAndLabour()), RuntimeError);
    EXPECT_FALSE(exists("/OrvaneInvoicer/Templates/x.txt"));
    EXPECT_TRUE(InvoiceTemplates::Load(QStringLiteral("../x.txt")).lines.empty());
}

TEST_F(InvoiceTemplates_, ATemplateOfMoreLinesThanAnInvoiceLoadsTheLinesThatFit_AndSaysSo)
{
    makeFolder(kFolder);
    QByteArray bytes;
    // The quantity carries the record's number, so the last loaded line shows that the first 100
    // were kept and number 101 was left out.
    for (int i = 1; i <= 101; ++i)
        bytes += TemplateLine{QString::number(i), QStringLiteral("Part"), QStringLiteral("1.00"),
                              QStringLiteral("True")}.encode();
    writeBytes(kFolder + "Big.txt", bytes);
    InvoiceTemplates::Loaded loaded = InvoiceTemplates::Load(QStringLiteral("Big.txt"));
    EXPECT_EQ(loaded.lines.size(), 100u);
    EXPECT_TRUE(loaded.full);
    EXPECT_EQ(loaded.lines.back().Quantity, "100");

    // A record cut short by a crash is no line.
    writeBytes(kFolder + "Big.txt", bytes.left(2 * TemplateLine::Length + 30));
    // The file now has two whole records and 30 bytes of a third. The remainder is dropped without
    // setting full, which is for lines beyond the invoice's limit.
    loaded = InvoiceTemplates::Load(QStringLiteral("Big.txt"));
    EXPECT_EQ(loaded.lines.size(), 2u);
    EXPECT_FALSE(loaded.full);
}

TEST_F(InvoiceTemplates_, ADescriptionLongerThanTheFieldIsWarnedAbout)
{
    const QString long46(46, QLatin1Char('d'));
    std::vector<InvoiceLine> lines = serviceItemAndLabour();
    lines.push_back(line("1", "x", "$1.00", "True"));
    lines.back().Description = long46;
    // A service is not saved, so its description does not matter.
    lines.push_back(line("", "y", "$1.00", "True"));
    lines.back().Description = QString(60, QLatin1Char('s'));
    // Only the 46-character text is listed; the 60-character one belongs to a line without
    // quantity, which Save skips.
    EXPECT_EQ(InvoiceTemplates::CutFieldsOf(lines).descriptions, QStringList{long46});
    EXPECT_TRUE(InvoiceTemplates::CutFieldsOf(lines).prices.isEmpty());
    EXPECT_TRUE(InvoiceTemplates::CutFieldsOf(serviceItemAndLabour()).isEmpty());
}

TEST_F(Narratives_, TheNarrativeOfAnInvoiceIsTheBoxTextAndALineEnd)
{
    ASSERT_TRUE(Narratives::Save(QStringLiteral("20240007"), QStringLiteral("a\r\nb")));
    EXPECT_EQ(readBytes(kNarratives + "20240007.txt"), QByteArray("a\r\nb\r\n"));

    // An empty number or one that is no plain file name is refused with false, where a template
    // save would throw.
    EXPECT_FALSE(Narratives::Save(QString(), QStringLiteral("lost")));
    EXPECT_FALSE(Narratives::Save(QStringLiteral("../x"), QStringLiteral("lost")));
    EXPECT_EQ(QDir(path(kNarratives)).entryList(QDir::Files), QStringList{"20240007.txt"});

    // The invoice is abandoned: its narrative and the narrative's Backup copy go.
    makeFolder("/Backup" + kNarratives);
    // The Backup tree repeats the full folder path below "/Backup", so the copy has the same name
    // as the narrative.
    writeBytes("/Backup" + kNarratives + "20240007.txt", "old\r\n");
    Narratives::Delete(QStringLiteral("20240007"));
    EXPECT_FALSE(exists(kNarratives + "20240007.txt"));
    EXPECT_FALSE(exists("/Backup" + kNarratives + "20240007.txt"));
}

TEST_F(Narratives_, TheDefaultNarrativeComesBackWithALineEndAfterItsLastLine)
{
    // With no file yet, the default narrative is empty text rather than an error.
    EXPECT_EQ(Narratives::LoadDefault(), QString());
    makeFolder("/Backup");
    writeBytes("/Backup/Narrative.txt", "stale\r\n");
    // Saving also removes the older Backup copy. The text has no final line end; the save adds one
    // and the load keeps it, so what comes back is longer by "\r\n" than what was passed in.
    Narratives::SaveDefault(QStringLiteral("Replaced the pump.\r\nTested, no leaks"));
    EXPECT_EQ(readBytes("/Narrative.txt"), QByteArray("Replaced the pump.\r\nTested, no leaks\r\n"));
    EXPECT_FALSE(exists("/Backup/Narrative.txt"));
    EXPECT_EQ(Narratives::LoadDefault(), QStringLiteral("Replaced the pump.\r\nTested, no leaks\r\n"));
}
