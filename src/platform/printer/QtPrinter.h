#pragma once

#include "platform/printer/Printer.h"

#include <QPainter>
#include <QPrinter>

namespace orvane {

// The surface on paper: QPainter on a QPrinter, letter-size pages. The destination is a
// CUPS printer by name, the system default printer when no name is given (looked up when
// each document starts), or a PDF file.
//
// The printable area is the page less the printer's margins; a PDF file gets margins of
// a quarter inch all round, what a typical office printer cannot reach, so that the file
// looks like the paper. Text is measured with the font's real metrics on the device.
// A document starts with its first drawing; a destination that cannot be opened raises
// RuntimeError 482 "Printer error".
class QtPrinter : public Printer {
public:
    explicit QtPrinter(const PrintRequest& destination = {});
    ~QtPrinter() override;

    void setDestination(const PrintRequest& request) override;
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
    void configureDevice();
    void begin();
    QFont currentFont() const;
    QPen pen(RgbValue color) const;
    QPointF toDevice(const QPointF& twips) const;
    double deviceToTwips(double pixels) const;

    PrintRequest m_destination;
    QPrinter m_printer{QPrinter::HighResolution};
    QPainter m_painter;
    bool m_inDocument = false;
    Orientation m_pageOrientation = Orientation::Portrait;
};

// The real program's backend.
PrinterBackend qtPrinterBackend();

} // namespace orvane
