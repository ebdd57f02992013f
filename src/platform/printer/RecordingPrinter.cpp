/*
 * Turns drawing calls into a list of operations that a caller can inspect afterwards. The draw
 * overrides take a snapshot of the current font, pen and page state from stamped(), add their own
 * geometry and append the result to m_ops, which the text queries then read. stamped() also
 * applies the simulated breakdown, so an operation that fails is not recorded. The queries that
 * return pointers point into m_ops, so further recording or clear() can leave those pointers
 * dangling.
 */
#include "platform/printer/RecordingPrinter.h"

#include <QStringList>
#include <algorithm>

namespace orvane {

RecordingPrinter::RecordingPrinter(QSizeF printablePortrait, const PrintRequest& destination)
    : m_printablePortrait(printablePortrait)
{
    // Inside a constructor this virtual call runs this class's own version, even for a derived
    // object.
    setDestination(destination);
}

void RecordingPrinter::setDestination(const PrintRequest& request)
{
    m_destination = request;
    setCopies(std::max(1, request.copies));
    setOrientation(request.landscape ? Orientation::Landscape : Orientation::Portrait);
}

PrinterBackend RecordingPrinter::backend(RecordingPrinter*& made)
{
    // The lambda holds `made` by reference, so that variable must outlive the backend. It receives
    // a non-owning pointer, overwritten by each call and dangling once the returned printer is
    // destroyed.
    return [&made](const PrintRequest& request) {
        auto printer = std::make_unique<RecordingPrinter>(letterPage(), request);
        made = printer.get();
        return std::unique_ptr<Printer>(std::move(printer));
    };
}

QSizeF RecordingPrinter::printableSizeTwips() const
{
    return orientation() == Orientation::Portrait ? m_printablePortrait
                                                  : m_printablePortrait.transposed();
}

double RecordingPrinter::lineWidthTwips(const QString& line) const
{
    // size() counts UTF-16 units, so a character outside the Basic Multilingual Plane measures as
    // two. "abc" at 10 points gives 3 x 10 x 10 = 300 twips.
    return static_cast<double>(line.size()) * fontSize() * 10.0;
}

double RecordingPrinter::lineHeightTwips() const
{
    return fontSize() * 24.0;
}

void RecordingPrinter::failOn(int page) const
{
    // The breakdown lasts: with m_failOnPage at 2, page 1 works, while pages 2 and 3 both raise.
    if (m_failOnPage > 0 && page >= m_failOnPage)
        throw RuntimeError(PrinterError, QStringLiteral("Printer error"));
}

PrintOp RecordingPrinter::stamped(PrintOp::Kind kind) const
{
    // Closing operations can still be recorded on a broken page, and startNewPage() has already
    // checked the page that matters for NewPage.
    if (kind != PrintOp::Kind::EndDoc && kind != PrintOp::Kind::KillDoc
        && kind != PrintOp::Kind::NewPage)
        failOn(page());
    PrintOp op;
    op.kind = kind;
    op.page = page();
    op.fontName = fontName();
    op.fontSize = fontSize();
    op.bold = fontBold();
    op.italic = fontItalic();
    op.underline = fontUnderline();
    op.strikethru = fontStrikethru();
    op.color = foreColor();
    op.drawWidth = drawWidth();
    op.drawStyle = drawStyle();
    op.orientation = orientation();
    op.colorMode = colorMode();
    return op;
}

void RecordingPrinter::drawTextLine(const Placement& at, const QString& line)
{
    PrintOp op = stamped(PrintOp::Kind::Text);
    op.text = line;
    op.at = at.user;
    op.atTwips = at.twips;
    m_ops.push_back(std::move(op));
}

void RecordingPrinter::drawLine(const Placement& from, const Placement& to, RgbValue color)
{
    PrintOp op = stamped(PrintOp::Kind::Line);
    op.at = from.user;
    op.atTwips = from.twips;
    op.to = to.user;
    op.toTwips = to.twips;
    op.color = color;
    m_ops.push_back(std::move(op));
}

void RecordingPrinter::drawBox(const Placement& corner1, const Placement& corner2,
                               RgbValue lineColor, std::optional<RgbValue> fill)
{
    PrintOp op = stamped(PrintOp::Kind::Box);
    op.at = corner1.user;
    op.atTwips = corner1.twips;
    op.to = corner2.user;
    op.toTwips = corner2.twips;
    op.color = lineColor;
    op.fill = fill;
    m_ops.push_back(std::move(op));
}

void RecordingPrinter::drawPicture(const QImage& picture, const Placement& topLeft,
                                   const QSizeF& size, const QSizeF& sizeTwips)
{
    PrintOp op = stamped(PrintOp::Kind::Picture);
    op.at = topLeft.user;
    op.atTwips = topLeft.twips;
    op.size = size;
    // Only the twips field gets the opposite corner; in current units the extent is in `size`, and
    // `to` keeps its default.
    op.toTwips = topLeft.twips + QPointF(sizeTwips.width(), sizeTwips.height());
    op.pictureSize = picture.size();
    m_ops.push_back(std::move(op));
}

void RecordingPrinter::startNewPage()
{
    // Tests the page about to start, before recording: with m_failOnPage at 2, leaving page 1
    // raises and no NewPage entry appears.
    failOn(page() + 1);
    m_ops.push_back(stamped(PrintOp::Kind::NewPage));
}

void RecordingPrinter::finishDocument()
{
    m_ops.push_back(stamped(PrintOp::Kind::EndDoc));
    ++m_documentsEnded;
}

void RecordingPrinter::abortDocument()
{
    m_ops.push_back(stamped(PrintOp::Kind::KillDoc));
    ++m_documentsKilled;
}

std::vector<const PrintOp*> RecordingPrinter::texts() const
{
    std::vector<const PrintOp*> found;
    for (const PrintOp& op : m_ops)
        if (op.kind == PrintOp::Kind::Text)
            found.push_back(&op);
    return found;
}

const PrintOp* RecordingPrinter::findText(const QString& text, int nth) const
{
    for (const PrintOp& op : m_ops) {
        // The countdown runs only on a match, because && stops early. With nth 1 the first match
        // lowers it to 0 and the second is returned.
        if (op.kind == PrintOp::Kind::Text && op.text == text && nth-- == 0)
            return &op;
    }
    return nullptr;
}

QStringList RecordingPrinter::textsOnPage(int page) const
{
    QStringList found;
    // Page numbers alone are compared, so texts from several documents mix unless clear() is
    // called between them.
    for (const PrintOp& op : m_ops)
        if (op.kind == PrintOp::Kind::Text && op.page == page)
            found << op.text;
    return found;
}

} // namespace orvane
