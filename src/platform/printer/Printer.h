#pragma once

#include "platform/RuntimeError.h"
#include "platform/host/Host.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace orvane {

// A colour as the program keeps it: 24 bits, red in the lowest byte (0 is black).
using RgbValue = qint32;
QColor toQColor(RgbValue value);
RgbValue toRgbValue(const QColor& color);

// The one drawing surface of the process, as the original's printer object offered it:
// a scale, a current position, a font and colours that stay set until changed (also
// from one document to the next), and drawing in the current units. Backends draw what
// this class has resolved; the state and the unit arithmetic live here once.
//
// Units: the printable area of the page is the surface. In twips (the default) 1440
// units are an inch from its top left; a user scale (setScaleWidth, scale()) makes the
// printable width or height span the given number of units. A printer pixel (draw width,
// the pixel scale) is 1/600 inch on every backend, so lines look the same everywhere.
class Printer {
public:
    enum class ScaleMode { User = 0, Twips = 1, Points = 2, Pixels = 3, Inches = 5,
                           Millimeters = 6, Centimeters = 7 };
    enum class Orientation { Portrait = 1, Landscape = 2 };
    enum class ColorMode { Monochrome = 1, Color = 2 };
    enum class LineShape { Line, Box, FilledBox };   // Line, Line ... B, Line ... BF
    enum FillStyle { Solid = 0, Transparent = 1 };
    enum DrawStyle { SolidLine = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4,
                     InvisibleLine = 5, InsideSolid = 6 };
    enum PaperSize { Letter = 1 };

    static constexpr double TwipsPerInch = 1440.0;
    static constexpr double PixelsPerInch = 600.0;
    // The original printer object's error for a printer that cannot be reached.
    static constexpr int PrinterError = 482;
    // ... and for a machine without a printer to print on: none chosen and no default.
    static constexpr int NoPrinterError = 484;

    virtual ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // ---- Where documents go -----------------------------------------------------------
    // What the print dialog chose (an empty request follows the system default printer).
    // Takes effect with the next document; copies and orientation are taken over.
    virtual void setDestination(const PrintRequest& request) = 0;

    // What the next documents hold, in words a person reads ("Invoice 20260001",
    // "Sample"); it stays until set again. A file that is a document the user keeps is
    // never written twice: a document printed without a dialog of its own, while the
    // destination is a file that an earlier document went to, goes into a new file named
    // after it beside that one.
    const QString& documentName() const { return m_documentName; }
    void setDocumentName(const QString& name) { m_documentName = name; }
    // Told the path of each such new file when its document is finished, so that the
    // user learns where it went.
    using NewFileNotice = std::function<void(const QString& path)>;
    void setNewFileNotice(NewFileNotice notice) { m_newFileNotice = std::move(notice); }

    // ---- Set-up ---------------------------------------------------------------------
    ColorMode colorMode() const { return m_colorMode; }
    void setColorMode(ColorMode mode) { m_colorMode = mode; }
    Orientation orientation() const { return m_orientation; }
    // A change applies from the next page on; the scale keeps spanning the printable area.
    void setOrientation(Orientation orientation) { m_orientation = orientation; }
    int copies() const { return m_copies; }
    void setCopies(int copies);
    int paperSize() const { return m_paperSize; }   // only letter paper is offered
    void setPaperSize(int size);

    // ---- Scale ----------------------------------------------------------------------
    ScaleMode scaleMode() const { return m_scaleMode; }
    void setScaleMode(ScaleMode mode);
    double scaleLeft() const;
    double scaleTop() const;
    double scaleWidth() const;
    double scaleHeight() const;
    // Each setter switches to the user scale and keeps the other three values.
    void setScaleLeft(double value);
    void setScaleTop(double value);
    void setScaleWidth(double value);
    void setScaleHeight(double value);
    // Scale (x1, y1)-(x2, y2): the printable area runs from the first corner to the second.
    void scale(double x1, double y1, double x2, double y2);
    // Scale without arguments: back to twips.
    void scale() { setScaleMode(ScaleMode::Twips); }

    // ---- Position -------------------------------------------------------------------
    double currentX() const { return m_currentX; }
    double currentY() const { return m_currentY; }
    void setCurrentX(double x) { m_currentX = x; }
    void setCurrentY(double y) { m_currentY = y; }

    // ---- Font and colours -----------------------------------------------------------
    const QString& fontName() const { return m_fontName; }
    void setFontName(const QString& name) { m_fontName = name; }
    double fontSize() const { return m_fontSize; }   // points
    void setFontSize(double points);
    bool fontBold() const { return m_fontBold; }
    void setFontBold(bool on) { m_fontBold = on; }
    bool fontItalic() const { return m_fontItalic; }
    void setFontItalic(bool on) { m_fontItalic = on; }
    bool fontUnderline() const { return m_fontUnderline; }
    void setFontUnderline(bool on) { m_fontUnderline = on; }
    bool fontStrikethru() const { return m_fontStrikethru; }
    void setFontStrikethru(bool on) { m_fontStrikethru = on; }

    RgbValue foreColor() const { return m_foreColor; }
    void setForeColor(RgbValue color) { m_foreColor = color; }
    RgbValue fillColor() const { return m_fillColor; }
    void setFillColor(RgbValue color) { m_fillColor = color; }
    int fillStyle() const { return m_fillStyle; }
    void setFillStyle(int style);
    int drawWidth() const { return m_drawWidth; }   // printer pixels
    void setDrawWidth(int pixels);
    int drawStyle() const { return m_drawStyle; }
    void setDrawStyle(int style);

    // ---- Measuring (current font, current units) ------------------------------------
    // The widest line of the text; the height of all its lines (one line for "" too).
    double textWidth(const QString& text) const;
    double textHeight(const QString& text) const;
    // The longest beginning of a one-line text that is at most `width` wide: what of it
    // fits a column, cut after the last whole character, as a grid cell shows it.
    QString fittedText(const QString& text, double width) const;

    // ---- Drawing --------------------------------------------------------------------
    // Print text: drawn with its top at the current position. A line end then moves to
    // the left edge and one line down; print() with no text only moves down a line.
    // A CR LF or LF inside the text starts a new line at the left edge.
    void print(const QString& text = QString());
    // Print text; (continued): leaves current x at the end of the text, current y as it is.
    void printInline(const QString& text);

    // Line (x1, y1)-(x2, y2), colour, B or BF. Without a colour the fore colour draws.
    // A box outline is filled in the fill colour when the fill style is solid; BF fills
    // it with the line's colour. The current position moves to (x2, y2).
    void line(double x1, double y1, double x2, double y2, LineShape shape = LineShape::Line,
              std::optional<RgbValue> color = std::nullopt);

    // PaintPicture picture, x, y, width, height: without a width or height the picture's
    // own size (at its resolution, 96 dots per inch when it has none).
    void paintPicture(const QImage& picture, double x, double y,
                      std::optional<double> width = std::nullopt,
                      std::optional<double> height = std::nullopt);

    // ---- Pages and documents --------------------------------------------------------
    int page() const { return m_page; }
    // The next page; the position goes back to the top left.
    void newPage();
    // Finishes and sends the document; the next drawing starts a new one on page 1.
    void endDoc();
    // Throws away the document drawn so far.
    void killDoc();

    // ---- Unit conversion (for backends and tests) -----------------------------------
    // A point in current units as twips from the top left of the printable area.
    QPointF toPageTwips(double x, double y) const;
    double widthToTwips(double width) const;
    double heightToTwips(double height) const;

    // The printable area of the current orientation, in twips.
    virtual QSizeF printableSizeTwips() const = 0;

protected:
    Printer();

    void tellNewFile(const QString& path) const
    {
        if (m_newFileNotice)
            m_newFileNotice(path);
    }

    // A point as the caller gave it (current units) and resolved (twips from the top
    // left of the printable area).
    struct Placement {
        QPointF user;
        QPointF twips;
    };

    // The backends' part; fonts and colours are read from the state above.
    // One line of text with its top left at `at`.
    virtual void drawTextLine(const Placement& at, const QString& line) = 0;
    virtual void drawLine(const Placement& from, const Placement& to, RgbValue color) = 0;
    virtual void drawBox(const Placement& corner1, const Placement& corner2,
                         RgbValue lineColor, std::optional<RgbValue> fill) = 0;
    virtual void drawPicture(const QImage& picture, const Placement& topLeft,
                             const QSizeF& size, const QSizeF& sizeTwips) = 0;
    virtual void startNewPage() = 0;
    virtual void finishDocument() = 0;
    virtual void abortDocument() = 0;
    // Width and line height in twips of one line in the current font.
    virtual double lineWidthTwips(const QString& line) const = 0;
    virtual double lineHeightTwips() const = 0;

private:
    double unitsPerTwip(ScaleMode mode) const;
    void fixUserScale();
    Placement place(double x, double y) const;
    void printText(const QString& text, bool lineEnd);

    ColorMode m_colorMode = ColorMode::Color;
    Orientation m_orientation = Orientation::Portrait;
    int m_copies = 1;
    int m_paperSize = Letter;

    ScaleMode m_scaleMode = ScaleMode::Twips;
    double m_userLeft = 0, m_userTop = 0, m_userWidth = 0, m_userHeight = 0;

    double m_currentX = 0;
    double m_currentY = 0;

    QString m_fontName = QStringLiteral("Arial");
    double m_fontSize = 10;
    bool m_fontBold = false;
    bool m_fontItalic = false;
    bool m_fontUnderline = false;
    bool m_fontStrikethru = false;

    RgbValue m_foreColor = 0;
    RgbValue m_fillColor = 0;
    int m_fillStyle = Transparent;
    int m_drawWidth = 1;
    int m_drawStyle = SolidLine;

    int m_page = 1;

    QString m_documentName;
    NewFileNotice m_newFileNotice;
};

// How a run gets its surface: the real program makes a QtPrinter, a test a
// RecordingPrinter it keeps a pointer to. The request is the first destination.
using PrinterBackend = std::function<std::unique_ptr<Printer>(const PrintRequest&)>;

} // namespace orvane
