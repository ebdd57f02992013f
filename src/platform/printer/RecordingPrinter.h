#pragma once

#include "platform/printer/Printer.h"

#include <QSize>
#include <QStringList>
#include <vector>

namespace orvane {

// One thing drawn on the recording surface, with the state it was drawn in.
struct PrintOp {
    enum class Kind { Text, Line, Box, Picture, NewPage, EndDoc, KillDoc };

    Kind kind = Kind::Text;
    int page = 1;                 // the page it was drawn on (for NewPage: the page it ended)
    QString text;                 // Text: one line
    QPointF at;                   // current units: text top left, line start, first box
    QPointF to;                   // corner, picture top left; line end, second corner
    QPointF atTwips;              // the same, resolved: twips from the printable area's
    QPointF toTwips;              // top left
    QSizeF size;                  // Picture: width and height in current units
    QSize pictureSize;            // Picture: pixels
    QString fontName;
    double fontSize = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethru = false;
    RgbValue color = 0;           // text or line colour
    std::optional<RgbValue> fill; // Box: its filling, none when only the outline is drawn
    int drawWidth = 1;
    int drawStyle = 0;
    Printer::Orientation orientation = Printer::Orientation::Portrait;
    Printer::ColorMode colorMode = Printer::ColorMode::Color;
};

// The surface tests draw on: it keeps every operation instead of printing it.
//
// Text is measured by a fixed model, the same on every machine, whatever the font name:
// every character is half an em wide (size x 10 twips: 100 twips at 10 points) and a line
// is 1.2 em high (size x 24 twips: 240 twips, a sixth of an inch, at 10 points). Bold,
// italic and underline do not change the measures.
class RecordingPrinter : public Printer {
public:
    // The full letter page, 8.5 x 11 inches, as the printable area.
    static QSizeF letterPage() { return {12240, 15840}; }

    // printablePortrait: the printable area in portrait, twips; landscape swaps the sides.
    explicit RecordingPrinter(QSizeF printablePortrait = letterPage(),
                              const PrintRequest& destination = {});

    // A backend for the run options that stores the surface it made in `made`.
    static PrinterBackend backend(RecordingPrinter*& made);

    void setDestination(const PrintRequest& request) override;
    const PrintRequest& destination() const { return m_destination; }

    const std::vector<PrintOp>& ops() const { return m_ops; }
    void clear() { m_ops.clear(); }

    // The text operations, in drawing order.
    std::vector<const PrintOp*> texts() const;
    // The nth (from 0) text operation whose text is exactly `text`; null when none is.
    const PrintOp* findText(const QString& text, int nth = 0) const;
    // The texts drawn on a page, in drawing order.
    QStringList textsOnPage(int page) const;

    // A printer that breaks down: starting page `page` of a document, or drawing on it,
    // raises the printer error, as a printer that jams or goes off line does. 0: never.
    void failOnPage(int page) { m_failOnPage = page; }

    int documentsEnded() const { return m_documentsEnded; }
    int documentsKilled() const { return m_documentsKilled; }

    QSizeF printableSizeTwips() const override;

protected:
    void drawTextLine(const Placement& at, const QString& line) override;
    void drawLine(const Placement& from, const Placement& to, RgbValue color) override;
    void drawBox(const Placement& corner1, const Placement& corner2, RgbValue lineColor,
                 std::optional<RgbValue> fill) override;
    void drawPicture(const QImage& picture, const Placement& topLeft, const QSizeF& size,
                     const QSizeF& sizeTwips) override;
    void startNewPage() override;
    void finishDocument() override;
    void abortDocument() override;
    double lineWidthTwips(const QString& line) const override;
    double lineHeightTwips() const override;

private:
    PrintOp stamped(PrintOp::Kind kind) const;
    void failOn(int page) const;

    QSizeF m_printablePortrait;
    PrintRequest m_destination;
    std::vector<PrintOp> m_ops;
    int m_documentsEnded = 0;
    int m_documentsKilled = 0;
    int m_failOnPage = 0;
};

} // namespace orvane
