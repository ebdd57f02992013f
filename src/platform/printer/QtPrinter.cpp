/*
 * Draws the resolved page state through a QPainter on a QPrinter, into a PDF file or on a printer.
 * The first drawing call opens the document in begin(), which configures the device anew, so
 * choosing a destination or measuring text beforehand prints nothing. The document then stays open
 * until it is finished, aborted or the object is destroyed. Once a chosen file has taken a
 * document, the next one claims a new file beside it. Fonts and text widths are cached and dropped
 * whenever the device is configured again.
 */
#include "platform/printer/QtPrinter.h"

#include "platform/printer/PrintFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinterInfo>
#include <utility>

namespace orvane {

namespace {

// On letter paper, 8.5 by 11 inches, this leaves 8 by 10.5 inches to print on, or 11520 by 15120
// twips.
constexpr double PdfMarginInches = 0.25;

[[noreturn]] void printerError()
{
    throw RuntimeError(Printer::PrinterError, QStringLiteral("Printer error"));
}

[[noreturn]] void noPrinter()
{
    throw RuntimeError(Printer::NoPrinterError,
                       QStringLiteral("No printer has been chosen and there is no default printer"));
}

QPageLayout::Orientation toQt(Printer::Orientation orientation)
{
    return orientation == Printer::Orientation::Portrait ? QPageLayout::Portrait
                                                         : QPageLayout::Landscape;
}

Qt::PenStyle penStyle(int drawStyle)
{
    switch (drawStyle) {
    case Printer::Dash: return Qt::DashLine;
    case Printer::Dot: return Qt::DotLine;
    case Printer::DashDot: return Qt::DashDotLine;
    case Printer::DashDotDot: return Qt::DashDotDotLine;
    case Printer::InvisibleLine: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

} // namespace

QtPrinter::QtPrinter(const PrintRequest& destination)
{
    setDestination(destination);
}

// The painter is ended directly because finishDocument() can throw, which a destructor must not,
// and would call the notice.
QtPrinter::~QtPrinter()
{
    // A document left open when the program ends is sent, as the original did.
    if (m_inDocument)
        m_painter.end();
}

void QtPrinter::setDestination(const PrintRequest& request)
{
    m_destination = request;
    m_fileTaken = false;
    setCopies(std::max(1, request.copies));
    setOrientation(request.landscape ? Orientation::Landscape : Orientation::Portrait);
    // An open document keeps its device; begin() applies the new destination to the next one.
    if (!m_inDocument)
        configureDevice();
}

void QtPrinter::configureDevice()
{
    if (!m_destination.outputFile.isEmpty()) {
        m_printer.setOutputFormat(QPrinter::PdfFormat);
        m_printer.setOutputFileName(m_destination.outputFile);
        m_printer.setPageSize(QPageSize(QPageSize::Letter));
        m_printer.setPageMargins(QMarginsF(PdfMarginInches, PdfMarginInches, PdfMarginInches,
                                           PdfMarginInches),
                                 QPageLayout::Inch);
    } else {
        m_printer.setOutputFileName(QString());
        const QString name = m_destination.printerName.isEmpty() ? systemDefaultPrinter()
                                                                  : m_destination.printerName;
        // Having no printer is noted here and reported by begin(), so that fonts can be set and
        // text measured without one.
        m_hasPrinter = !name.isEmpty();
        if (m_hasPrinter) {
            m_printer.setOutputFormat(QPrinter::NativeFormat);
            m_printer.setPrinterName(name);
        }
        // The printer's own margins stay: they are what it can reach.
        m_printer.setPageSize(QPageSize(QPageSize::Letter));
    }
    m_printer.setFullPage(false);
    // Another device may measure differently.
    m_current = nullptr;
    // m_current points into this list, so both have to go together. References from currentFont()
    // end here too.
    m_fonts.clear();
}

QSizeF QtPrinter::printableSizeTwips() const
{
    // Works on a copy with the orientation asked for, since the printer itself is turned at the
    // start of a document or page. A PDF page in landscape gives 15120 by 11520 twips.
    QPageLayout layout = m_printer.pageLayout();
    layout.setOrientation(toQt(orientation()));
    return layout.paintRect(QPageLayout::Inch).size() * TwipsPerInch;
}

QString QtPrinter::systemDefaultPrinter() const
{
    return QPrinterInfo::defaultPrinterName();
}

void QtPrinter::begin()
{
    if (m_inDocument)
        return;
    const bool toFile = !m_destination.outputFile.isEmpty();
    if (toFile && m_fileTaken) {
        // No dialog chose a file for this document; the one chosen holds an earlier one.
        const QString folder = QFileInfo(m_destination.outputFile).absolutePath();
        // Has to happen before configureDevice(), which passes the name on to the printer. If a
        // first document went to out.pdf, a second one named Sample goes to Sample.pdf in that
        // folder, or to Sample (2).pdf if that name is taken.
        m_newFile = claimPrintFile(folder, documentName());
        if (m_newFile.isEmpty())
            printerError();
        m_destination.outputFile = m_newFile;
    }
    configureDevice();
    if (!toFile && !m_hasPrinter)
        noPrinter();
    if (!toFile && m_printer.outputFormat() != QPrinter::NativeFormat)
        printerError();   // the printer named is not there
    m_fileTaken = toFile;
    m_printer.setDocName(documentName());
    m_printer.setPageOrientation(toQt(orientation()));
    m_printer.setColorMode(colorMode() == ColorMode::Color ? QPrinter::Color
                                                           : QPrinter::GrayScale);
    m_printer.setCopyCount(copies());
    if (!m_painter.begin(&m_printer)) {
        dropNewFile();
        printerError();
    }
    m_painter.setRenderHint(QPainter::Antialiasing);
    // The PDF engine keeps the pen and brush of the last document on this device, while a
    // painter that begins again starts from black and passes an equal pen on no further:
    // the first black text of a job would print in the colour the last job ended in. A
    // pen and brush that differ from both make the first colour of every document reach it.
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(Qt::NoBrush);
    m_painter.setPen(QColor(Qt::black));
    m_painter.setBrush(QColor(Qt::black));
    m_painter.setBrush(Qt::NoBrush);
    m_pageOrientation = orientation();
    // Set last, so that a failure above leaves no document open and the next drawing tries again.
    m_inDocument = true;
}

QString printingFamily(const QString& name)
{
    static QHash<QString, QString> resolved;
    const auto known = resolved.constFind(name);
    if (known != resolved.constEnd())
        return *known;
    // The Liberation families share the character widths of Arial, Times New Roman and Courier
    // New, so text keeps its measured width.
    static const QHash<QString, QString> standIns = {
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("helvetica"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("arial narrow"), QStringLiteral("Liberation Sans Narrow")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("times"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("courier"), QStringLiteral("Liberation Mono")},
    };
    QString family = name;
    const QStringList installed = QFontDatabase::families();
    if (!installed.contains(name, Qt::CaseInsensitive)) {
        const QString standIn = standIns.value(name.trimmed().toLower());
        if (!standIn.isEmpty() && installed.contains(standIn, Qt::CaseInsensitive))
            family = standIn;
    }
    resolved.insert(name, family);
    return family;
}

// Tries the font used last, then the list, and builds an entry when neither matches. Entries sit
// behind unique_ptr, so a growing list does not move them and m_current stays valid.
QtPrinter::DeviceFont& QtPrinter::currentFont() const
{
    const FontKey key{fontName(), fontSize(), fontBold(), fontItalic(), fontUnderline(),
                      fontStrikethru()};
    if (m_current && m_current->key == key)
        return *m_current;
    for (const auto& known : m_fonts) {
        if (known->key == key) {
            m_current = known.get();
            return *m_current;
        }
    }
    QFont font(printingFamily(key.name));
    font.setPointSizeF(key.size);
    font.setBold(key.bold);
    font.setItalic(key.italic);
    font.setUnderline(key.underline);
    font.setStrikeOut(key.strikethru);
    // Measured against the printer, so that widths come in its pixels rather than the screen's.
    // QFontMetricsF takes a non-const device, hence the cast.
    const QFontMetricsF metrics(font, const_cast<QPrinter*>(&m_printer));
    m_fonts.push_back(std::make_unique<DeviceFont>(DeviceFont{key, font, metrics, {}}));
    m_current = m_fonts.back().get();
    return *m_current;
}

// A draw width of 3 on a 1200 dpi device gives 3 * 1200 / 600 = 6 device pixels.
QPen QtPrinter::pen(RgbValue color) const
{
    // Draw width is in printer pixels of 1/600 inch, whatever the device's resolution.
    QPen pen(toQColor(color), drawWidth() * m_printer.resolution() / PixelsPerInch,
             penStyle(drawStyle()));
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// Needs no offset, as the painter's origin is the corner of the printable area while full page is
// off. At 1200 dpi, 720 twips become 600 pixels.
QPointF QtPrinter::toDevice(const QPointF& twips) const
{
    return twips * (m_printer.resolution() / TwipsPerInch);
}

double QtPrinter::deviceToTwips(double pixels) const
{
    return pixels * TwipsPerInch / m_printer.resolution();
}

double QtPrinter::lineWidthTwips(const QString& line) const
{
    // Bounded, for a run that measures many different texts in one font.
    constexpr qsizetype kMostWidthsKept = 4096;
    DeviceFont& font = currentFont();
    const auto known = font.widths.constFind(line);
    if (known != font.widths.constEnd())
        return deviceToTwips(*known);
    if (font.widths.size() >= kMostWidthsKept)
        font.widths.clear();
    const double width = font.metrics.horizontalAdvance(line);
    font.widths.insert(line, width);
    return deviceToTwips(width);
}

double QtPrinter::lineHeightTwips() const
{
    return deviceToTwips(currentFont().metrics.height());
}

void QtPrinter::drawTextLine(const Placement& at, const QString& line)
{
    // Comes before currentFont(): opening a document clears the font list, and a reference taken
    // earlier would dangle.
    begin();
    const DeviceFont& font = currentFont();
    m_painter.setFont(font.font);
    m_painter.setPen(toQColor(foreColor()));
    // The surface places text by its top; QPainter by its baseline.
    m_painter.drawText(toDevice(at.twips) + QPointF(0, font.metrics.ascent()), line);
}

void QtPrinter::drawLine(const Placement& from, const Placement& to, RgbValue color)
{
    begin();
    m_painter.setPen(pen(color));
    m_painter.drawLine(toDevice(from.twips), toDevice(to.twips));
}

void QtPrinter::drawBox(const Placement& corner1, const Placement& corner2, RgbValue lineColor,
                        std::optional<RgbValue> fill)
{
    begin();
    m_painter.setPen(pen(lineColor));
    m_painter.setBrush(fill ? QBrush(toQColor(*fill)) : QBrush(Qt::NoBrush));
    // Corners may come in any order or from a reversed scale; normalized() makes both sides
    // positive.
    m_painter.drawRect(QRectF(toDevice(corner1.twips), toDevice(corner2.twips)).normalized());
    m_painter.setBrush(Qt::NoBrush);
}

void QtPrinter::drawPicture(const QImage& picture, const Placement& topLeft, const QSizeF&,
                            const QSizeF& sizeTwips)
{
    begin();
    const QPointF origin = toDevice(topLeft.twips);
    const QPointF extent = toDevice(QPointF(sizeTwips.width(), sizeTwips.height()));
    // A negative size places the picture on the other side of its corner, without mirroring it.
    m_painter.drawImage(QRectF(origin, QSizeF(extent.x(), extent.y())).normalized(), picture);
}

void QtPrinter::startNewPage()
{
    begin();
    if (orientation() != m_pageOrientation) {
        // Has to precede newPage(), as the orientation is taken up by the page that starts.
        m_printer.setPageOrientation(toQt(orientation()));
        m_pageOrientation = orientation();
    }
    if (!m_printer.newPage())
        printerError();
}

void QtPrinter::finishDocument()
{
    if (!m_inDocument)
        return;
    // Cleared before the painter ends, so that even after an error the next drawing opens a new
    // document. The notice comes last, when the file is complete.
    m_inDocument = false;
    const QString newFile = std::exchange(m_newFile, QString());
    if (!m_painter.end())
        printerError();
    if (!newFile.isEmpty())
        tellNewFile(newFile);
}

void QtPrinter::abortDocument()
{
    if (!m_inDocument)
        return;
    m_inDocument = false;
    // Aborted before the painter ends, since ending it would complete the job.
    m_printer.abort();
    m_painter.end();
    dropNewFile();
}

// m_newFile is set from the claim in begin() until the document ends, so a file the user chose is
// not removed here.
void QtPrinter::dropNewFile()
{
    // The new file holds no finished document; nothing the user kept is lost with it.
    if (!m_newFile.isEmpty())
        QFile::remove(m_newFile);
    m_newFile.clear();
}

PrinterBackend qtPrinterBackend()
{
    return [](const PrintRequest& request) {
        return std::unique_ptr<Printer>(std::make_unique<QtPrinter>(request));
    };
}

} // namespace orvane
