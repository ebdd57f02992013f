// The invoice form's frame and header blocks: the scale, the ruled boxes, the title, the
// logo, the business header, the heading with the reference cell and memo, the column
// heads, the sold-to and shipped-to blocks and the remittance detach line.
#include "printing/InvoiceForm.h"

#include "customers/frmNewCustomer.h"
#include "invoice/Narratives.h"
#include "platform/files/FileTable.h"
#include "platform/printer/Printer.h"
#include "platform/values/DateValue.h"
#include "printing/PrintLayoutFiles.h"
#include "printing/PrinterRoutines.h"
#include "settings/SettingsFiles.h"
#include "settings/frmSetup.h"
#include "shell/CommonDiskRoutines.h"
#include "shell/DataContext.h"
#include "shell/Program.h"

namespace orvane::OIPrint {

using namespace PrinterRoutines;
using CommonDiskRoutines::FileExists;

namespace {

constexpr float kTwipsPerInch = 1440.0f;
// At this width a horizontal unit is as long as a vertical twip, so units() converts inches for
// both directions: 8.25 inches is 11880 either way.
constexpr double kFormWidth = 12240;
// The rules are this many printer pixels thick.
constexpr int kRuleWidth = 6;
// An RgbValue holds red in its low byte and blue in its high one: 16711680 is 255 * 65536.
constexpr RgbValue kMemoBlue = 16711680;
// A business name longer than this prints in 10 points.
constexpr int kLongNameLength = 25;

float units(float inches)
{
    return inches * kTwipsPerInch;
}

// The body top: 4 inches, an inch lower when the invoice has a narrative.
float bodyTop()
{
    // PrintInvoiceForm() settles HasNarrative, so this is right for the current invoice only after
    // that call. Rules, heading and ship line all take their height from here and move down
    // together.
    return program().HasNarrative ? 5.0f : 4.0f;
}

// Takes inches and draws with the thickness DrawHeaderBox() left set on the printer.
void rule(float x1, float y1, float x2, float y2)
{
    surface().line(units(x1), units(y1), units(x2), units(y2));
}

// Prints a line at x inches on the current line, with a line end.
void printAt(float x, const QString& text)
{
    SetPrintPosition(x, 0);
    surface().print(text);
}

// Leaves the line open, so the next text can go further right on it; a row of columns is closed by
// printAt().
void printInlineAt(float x, const QString& text)
{
    SetPrintPosition(x, 0);
    surface().printInline(text);
}

} // namespace

QString narrativeFileName(const QString& invoiceNo)
{
    return Narratives::FileName(invoiceNo);
}

// ---- The frame ----------------------------------------------------------------------------

void PrintInvoiceForm(const QString& title, float headerTop, const QString& invoiceNo)
{
    Program& prog = program();
    // The flag outlives a document, so without this reset an earlier invoice's narrative would
    // push this body down an inch. It has to be settled before DrawFormRules(), which places its
    // rules from bodyTop().
    prog.HasNarrative = false;
    surface().setScaleWidth(kFormWidth);
    const QString narrative = narrativeFileName(invoiceNo);
    if (!narrative.isEmpty() && FileExists(narrative))
        prog.HasNarrative = true;
    SetPrintColor(false);
    // Goes before the form rules because it sets the line thickness they are drawn with.
    DrawHeaderBox();
    DrawFormRules();
    SetPrintColor(true);
    PrintTitle(title, 0.5f);
    PrintLogo(720);
    PrintBusinessHeader(0.75f, headerTop, 12);
}

void DrawHeaderBox()
{
    Printer& printer = surface();
    printer.setDrawWidth(kRuleWidth);
    printer.line(units(0.25f), units(0.35f), units(8.25f), units(3.5f), Printer::LineShape::Box);
}

void DrawFormRules()
{
    DrawHorizontalRules();
    DrawTotalsRules();
    DrawVerticalRules();
}

void DrawHorizontalRules()
{
    // Without a narrative k is 4.0 and the upper rules fall at 4.0, 4.25, 4.5 and 4.75 inches;
    // with one they fall at 5.0 to 5.75. The lower three stay put, so a narrative shortens the
    // room for rows and leaves the totals where they are.
    const float k = bodyTop();
    for (const float y : {k, k + 0.25f, k + 0.5f, k + 0.75f, 8.5f, 9.5f, 10.0f})
        rule(0.25f, y, 8.25f, y);
}

void DrawTotalsRules()
{
    // Together with the full-width rules at 8.5 and 10.0 these cut the totals box into six bands
    // of a quarter inch, matching the six amounts PrintInvoiceTotals() prints.
    for (const float y : {8.75f, 9.0f, 9.25f, 9.5f, 9.75f})
        rule(5.5f, y, 8.25f, y);
}

void DrawVerticalRules()
{
    // The rules at 1.25 and 7.0 start half an inch down, leaving the reference and ship cells
    // above them undivided. The one at 2.25 stops at 8.5 inches, which keeps the memo cell below
    // in one piece.
    const float k = bodyTop();
    rule(0.25f, k, 0.25f, 10.0f);
    rule(1.25f, k + 0.5f, 1.25f, 10.0f);
    rule(5.5f, k, 5.5f, 10.0f);
    rule(7.0f, k + 0.5f, 7.0f, 10.0f);
    rule(8.25f, k, 8.25f, 10.0f);
    rule(2.25f, k, 2.25f, 8.5f);
}

void PrintTitle(const QString& title, float y)
{
    SetPrintFont(26, true, false);
    const bool wide = title == QLatin1String("Invoice") || title == QLatin1String("Packing Slip");
    SetPrintPosition(wide ? 5.5f : 5.0f, y);
    surface().print(title);
    SetPrintFont(10, true, false);
}

void PrintLogo(float y)
{
    frmSetup& setup = program().frmSetup();
    const QPixmap& picture = setup.Image3().Picture();
    if (picture.isNull())
        return;
    const QImage image = picture.toImage();
    if (image.isNull())
        return;
    Printer& printer = surface();
    // Centres the logo on the form: a logo 2880 units wide starts at (12240 - 2880) / 2 = 4680.
    // The scale width must already be set.
    const double x = (printer.scaleWidth() - setup.Image3Width()) / 2;
    // A PrinterError is thrown on, so that the whole document fails; other runtime errors end here
    // and the page continues.
    try {
        printer.paintPicture(image, x, y, setup.Image3Width(), setup.Image3Height());
    } catch (const RuntimeError& error) {
        // A logo the printer cannot take leaves the logo out, not the page.
        if (error.number() == Printer::PrinterError)
            throw;
    }
}

void PrintBusinessHeader(float x, float y, qint16 size)
{
    Program& prog = program();
    Printer& printer = surface();
    SetPrintPosition(x, y);
    // A name of 25 characters still prints in the given size; one of 26 drops to 10 points.
    SetPrintFont(prog.data().company().CompanyName.size() > kLongNameLength ? 10 : size, true, false);
    printer.print(prog.data().company().CompanyName);
    SetPrintFont(10, false, false);
    const auto line = [&](const QString& text) { printAt(x, text); };
    // The name and this line print even when empty; the lines after them are skipped when empty,
    // so the header closes up.
    line(prog.data().company().CompanyAddress1);
    if (!prog.data().company().CompanyAddress2.isEmpty())
        line(prog.data().company().CompanyAddress2);
    // The caption of the setup window's address button decides the layout. In the USA style
    // "Austin", "TX" and "78701" become "Austin, TX. 78701", the zip being joined only along with
    // CompanyAddress4.
    if (prog.frmSetup().cmdAddress().Caption() == frmSetup::UsaStyleCaption()) {
        QString place;
        if (!prog.data().company().CompanyAddress3.isEmpty())
            place = prog.data().company().CompanyAddress3 + QStringLiteral(", ");
        if (!prog.data().company().CompanyAddress4.isEmpty())
            place += prog.data().company().CompanyAddress4 + QStringLiteral(". ") + prog.data().company().CompanyZip;
        if (!place.isEmpty())
            line(place);
    } else {
        if (!prog.data().company().CompanyAddress3.isEmpty())
            line(prog.data().company().CompanyAddress3);
        if (!prog.data().company().CompanyAddress4.isEmpty())
            line(prog.data().company().CompanyAddress4);
    }
    if (!prog.data().company().CompanyPhone.isEmpty())
        line(QStringLiteral("Telephone: ") + prog.data().company().CompanyPhone);
    if (!prog.data().company().CompanyContact.isEmpty())
        line(prog.data().company().CompanyContact);
    if (!prog.data().company().CompanyTaxId.isEmpty())
        line(prog.data().company().CompanyTaxId);
    if (FileExists(PrintLayoutFiles::WebSite)) {
        const QString site = PrintLayoutFiles::readWebSite();
        if (!site.isEmpty())
            line(site);
    }
}

// ---- The heading ----------------------------------------------------------------------------

void PrintInvoiceHeading(const QString& account, const QString& invoiceNo, const QString& date,
                         const QString& reference)
{
    Printer& printer = surface();
    SetPrintColor(true);
    SetPrintFont(10, true, false);
    SetPrintPosition(5.0f, 0.9f);
    printer.print(QStringLiteral("Date ") + date);
    printAt(5.0f, QStringLiteral("INVOICE NO: ") + invoiceNo);
    // When the option is off nothing is printed here, and the account and page lines move up one
    // line.
    if (program().frmSetup().optReturn().Value())
        printAt(5.0f, QStringLiteral("Amount Enclosed              _______________"));
    printAt(5.0f, QStringLiteral("Acct: ") + account);
    printAt(5.0f, QStringLiteral("Page ") + QString::number(printer.page()));

    const float k = bodyTop();
    SetPrintPosition(0.9f, k + 0.05f);
    printer.print(QStringLiteral("Reference"));
    // Centres the reference on 1.3 inches (1872 units): a text 600 units wide starts at 1572. The
    // width is measured in the font now set, so a font change belongs before this line.
    printer.setCurrentX(1872 - printer.textWidth(reference) / 2);
    printer.setCurrentY(units(k + 0.35f));
    printer.print(reference);

    PrintInvoiceMemo();
    PrintItemHeadings();
}

void PrintInvoiceMemo()
{
    Printer& printer = surface();
    if (FileExists(PrintLayoutFiles::Memo)) {
        printer.setForeColor(kMemoBlue);
        SetPrintPosition(1.3f, 8.6f);
        // The height is tested before a paragraph starts, so one begun at or above the limit
        // prints whole. The text runs from 1.3 inches for 4.1 inches (5904 twips), which ends just
        // short of the rule at 5.5.
        PrintLayoutFiles::InputFile memo(PrintLayoutFiles::Memo);
        // Each item of the file is a paragraph; the memo cell ends at 9.6 inches.
        while (!memo.atEnd() && printer.currentY() <= 13824)
            PrintWrapped(1872, qint16(std::lrint(printer.currentY())), 5904, memo.item());
    }
    // Reset with or without a memo file, so that the memo's blue does not reach later blocks.
    printer.setForeColor(0);
}

void PrintItemHeadings()
{
    SetPrintColor(true);
    // Sets the height alone, 0.05 inch inside the third band of the body; the calls below keep
    // that line and choose only x.
    SetPrintPosition(0, bodyTop() + 0.55f);
    printInlineAt(0.6f, QStringLiteral("QTY"));
    printInlineAt(1.5f, QStringLiteral("DATE"));
    printInlineAt(3.1f, QStringLiteral("DESCRIPTION"));
    printInlineAt(6.1f, QStringLiteral("PRICE"));
    printAt(7.5f, QStringLiteral("TOTAL"));
}

// ---- The address blocks -------------------------------------------------------------------

namespace {

// The lines under a name: street, the second line when there is one, then the place in
// the customer window's address layout (city, state and zip on one line in the USA
// layout, joined by `comma`; otherwise city and zip on lines of their own).
void printAddressLines(float x, const QString& street, const QString& address2,
                       const QString& city, const QString& state, const QString& zip,
                       const QString& comma)
{
    printAt(x, street);
    if (!address2.isEmpty())
        printAt(x, address2);
    // This follows the customer window's flag, not the setup caption the business header uses, so
    // the two addresses can differ in layout. With ", " the place reads "Austin, TX 78701"; the
    // other layout leaves the state out.
    if (program().frmNewCustomer().USAStyle) {
        printAt(x, city + comma + state + QLatin1Char(' ') + zip);
    } else {
        printAt(x, city);
        printAt(x, zip);
    }
}

} // namespace

void PrintSoldTo(const QString& name, const QString& street, const QString& address2,
                 const QString& city, const QString& state, const QString& zip)
{
    Printer& printer = surface();
    SetPrintColor(true);
    SetPrintPosition(0.75f, 1.95f);
    printer.print(QStringLiteral("SOLD TO:"));
    // The name wraps within 1.75 inches (2520 twips), and the address lines carry on from wherever
    // it ends, so a long name moves them down instead of being overprinted.
    PrintWrapped(1080, qint16(std::lrint(printer.currentY())), 2520, name);
    printAddressLines(0.75f, street, address2, city, state, zip, QStringLiteral(", "));
    printer.setForeColor(0);
}

void PrintShippedTo(const QString& name, const QString& street, const QString& address2,
                    const QString& city, const QString& state, const QString& zip,
                    const QString& carrier, const QDate& shipDate)
{
    // With no address at all the ship line is left out too, carrier and date included. Callers
    // trim the fields first, as a blank would count as text here.
    if (name.isEmpty() && street.isEmpty() && address2.isEmpty() && city.isEmpty()
        && state.isEmpty() && zip.isEmpty())
        return;
    Printer& printer = surface();
    SetPrintColor(true);
    SetPrintPosition(5.0f, 1.95f);
    printer.print(QStringLiteral("SHIPPED TO:"));
    PrintWrapped(7200, qint16(std::lrint(printer.currentY())), 2520, name);
    printAddressLines(5.0f, street, address2, city, state, zip, QStringLiteral(","));
    // "None" is matched exactly and suppresses the ship line; an empty carrier still gets its date
    // printed.
    if (carrier != QLatin1String("None")) {
        SetPrintPosition(0, bodyTop() + 0.3f);
        printInlineAt(2.8f, carrier);
        const QString day = shipDate.isValid() ? shortDateText(shipDate) : QString();
        // Only a date after today counts as still to come; today's date reads as shipped. An
        // invalid date compares as earlier than today and prints the shipped label with no day.
        if (shipDate > program().host().now().date())
            printAt(6.5f, QStringLiteral("Sheduled - ") + day);
        else
            printAt(6.4f, QStringLiteral("Shipped On - ") + day);
    }
    printer.setForeColor(0);
}

void PrintDetachLine()
{
    SetPrintFont(6, true, false);
    SetPrintPosition(3.0f, 3.6f);
    surface().print(QStringLiteral("Detach Here and Return Top Section"));
    SetPrintFont(10, false, false);
}

} // namespace orvane::OIPrint
