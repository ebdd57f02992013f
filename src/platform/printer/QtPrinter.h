#pragma once

#include "platform/printer/Printer.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPrinter>
#include <memory>
#include <optional>
#include <vector>

namespace orvane {

// The surface on paper: QPainter on a QPrinter, letter-size pages. The destination is a
// CUPS printer by name, the system default printer when no name is given (looked up when
// each document starts), or a PDF file.
//
// The printable area is the page less the printer's margins; a PDF file gets margins of
// a quarter inch all round, what a typical office printer cannot reach, so that the file
// looks like the paper. Text is measured with the font's real metrics on the device.
// A document starts with its first drawing; a destination that cannot be opened raises
// RuntimeError 482 "Printer error", and no printer at all (none named, no default)
// RuntimeError 484.
//
// A file is a document the user keeps: the first document after setDestination() goes
// into the file it names; a later one, printed without a dialog choosing again, goes into
// a new file named after it in the same folder (see Printer::setDocumentName()).
//
// A font the machine does not have prints in one of the same widths (Arial in Liberation
// Sans, Times New Roman in Liberation Serif, Courier New in Liberation Mono), so that
// the printed layout keeps the widths it was made for.
class QtPrinter : public Printer {
public:
    explicit QtPrinter(const PrintRequest& destination = {});
    ~QtPrinter() override;

    void setDestination(const PrintRequest& request) override;
    QSizeF printableSizeTwips() const override;

protected:
    // The system's default printer; empty on a machine without a printer queue.
    virtual QString systemDefaultPrinter() const;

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
    void configureDevice();
    void begin();
    void dropNewFile();
    // The current font on this device with its metrics and the widths measured in it,
    // kept for each font a document uses (a form uses a handful), so that a font set
    // again and a text measured again cost nothing.
    struct FontKey {
        QString name;
        double size = 0;
        bool bold = false, italic = false, underline = false, strikethru = false;
        bool operator==(const FontKey&) const = default;
    };
    struct DeviceFont {
        FontKey key;
        QFont font;
        QFontMetricsF metrics;
        QHash<QString, double> widths;   // device pixels
    };
    DeviceFont& currentFont() const;
    QPen pen(RgbValue color) const;
    QPointF toDevice(const QPointF& twips) const;
    double deviceToTwips(double pixels) const;

    PrintRequest m_destination;
    bool m_hasPrinter = false;   // a printer to print on when the destination is no file
    // A document has gone into the destination's file since it was chosen.
    bool m_fileTaken = false;
    QString m_newFile;           // the new file the open document goes into, if any
    QPrinter m_printer{QPrinter::HighResolution};
    QPainter m_painter;
    bool m_inDocument = false;
    Orientation m_pageOrientation = Orientation::Portrait;

    mutable std::vector<std::unique_ptr<DeviceFont>> m_fonts;
    mutable DeviceFont* m_current = nullptr;
};

// The family a font name prints in: the name itself when the machine has it, otherwise
// its metric-compatible stand-in when that is installed, otherwise the name (the font
// system then picks what it can).
QString printingFamily(const QString& name);

// The real program's backend.
PrinterBackend qtPrinterBackend();

} // namespace orvane
