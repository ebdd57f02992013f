/*
 * Keeps the drawing state of a page and turns coordinates in the current units into twips before a
 * backend draws them. Drawing calls pair the caller's point with its twips in place(), hand both
 * to a virtual draw function and then move the current position. Scales are worked out on demand
 * from printableSizeTwips(), except the user scale, whose four stored values count while the mode
 * is User. Setters that check their argument throw before changing anything, so a refused value
 * leaves the old state.
 */
#include "platform/printer/Printer.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace orvane {

namespace {

[[noreturn]] void invalidValue()
{
    throw RuntimeError(RuntimeError::InvalidPropertyValue);
}

// A CR LF counts as one break, while a CR on its own stays in its line. Empty text gives one empty
// line, which textHeight() relies on; "a\r\nb\n" gives "a", "b" and "".
QStringList splitLines(const QString& text)
{
    QString unified = text;
    unified.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return unified.split(QLatin1Char('\n'));
}

} // namespace

QColor toQColor(RgbValue value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

RgbValue toRgbValue(const QColor& color)
{
    // Red 255, green 128, blue 0 give 255 + 128 * 256 = 33023; alpha is dropped.
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

Printer::Printer() = default;
Printer::~Printer() = default;

void Printer::setCopies(int copies)
{
    if (copies < 1)
        invalidValue();
    m_copies = copies;
}

void Printer::setPaperSize(int size)
{
    if (size != Letter)
        invalidValue();
    m_paperSize = size;
}

void Printer::setFontSize(double points)
{
    // Written as a negation so that NaN is refused as well.
    if (!(points > 0))
        invalidValue();
    m_fontSize = points;
}

void Printer::setFillStyle(int style)
{
    // The hatch patterns 2 to 7 are accepted and drawn as transparent.
    if (style < 0 || style > 7)
        invalidValue();
    m_fillStyle = style;
}

void Printer::setDrawWidth(int pixels)
{
    if (pixels < 1)
        invalidValue();
    m_drawWidth = pixels;
}

void Printer::setDrawStyle(int style)
{
    if (style < SolidLine || style > InsideSolid)
        invalidValue();
    m_drawStyle = style;
}

// ---- Scale ----------------------------------------------------------------------------

double Printer::unitsPerTwip(ScaleMode mode) const
{
    // Pixels are 600 / 1440, so a printable width of 11520 twips is 4800 pixels. User has no fixed
    // factor; scaleWidth() and scaleHeight() answer from the stored values without asking here.
    switch (mode) {
    case ScaleMode::User:
    case ScaleMode::Twips: return 1.0;
    case ScaleMode::Points: return 1.0 / 20.0;
    case ScaleMode::Pixels: return PixelsPerInch / TwipsPerInch;
    case ScaleMode::Inches: return 1.0 / TwipsPerInch;
    case ScaleMode::Millimeters: return 25.4 / TwipsPerInch;
    case ScaleMode::Centimeters: return 2.54 / TwipsPerInch;
    }
    return 1.0;
}

void Printer::setScaleMode(ScaleMode mode)
{
    if (mode == ScaleMode::User)
        fixUserScale();
    else
        m_scaleMode = mode;
}

void Printer::fixUserScale()
{
    if (m_scaleMode == ScaleMode::User)
        return;
    m_userLeft = 0;
    m_userTop = 0;
    // Read while the old mode is still set: with the mode switched first, scaleWidth() would
    // return the stale m_userWidth. Coming from inches on 11520 printable twips, this stores 8.
    m_userWidth = scaleWidth();
    m_userHeight = scaleHeight();
    m_scaleMode = ScaleMode::User;
}

double Printer::scaleLeft() const
{
    return m_scaleMode == ScaleMode::User ? m_userLeft : 0.0;
}

double Printer::scaleTop() const
{
    return m_scaleMode == ScaleMode::User ? m_userTop : 0.0;
}

double Printer::scaleWidth() const
{
    return m_scaleMode == ScaleMode::User ? m_userWidth
                                          : printableSizeTwips().width() * unitsPerTwip(m_scaleMode);
}

double Printer::scaleHeight() const
{
    return m_scaleMode == ScaleMode::User
        ? m_userHeight
        : printableSizeTwips().height() * unitsPerTwip(m_scaleMode);
}

void Printer::setScaleLeft(double value)
{
    fixUserScale();
    m_userLeft = value;
}

void Printer::setScaleTop(double value)
{
    fixUserScale();
    m_userTop = value;
}

void Printer::setScaleWidth(double value)
{
    if (value == 0)
        invalidValue();
    fixUserScale();
    m_userWidth = value;
}

void Printer::setScaleHeight(double value)
{
    if (value == 0)
        invalidValue();
    fixUserScale();
    m_userHeight = value;
}

void Printer::scale(double x1, double y1, double x2, double y2)
{
    // Equal coordinates would give a zero extent, by which the conversions divide. A reversed pair
    // is allowed and turns the axis round: with y from 100 to 0 the height is -100, and y = 25
    // lies (25 - 100) / -100 = 0.75 of the way down.
    if (x1 == x2 || y1 == y2)
        invalidValue();
    m_scaleMode = ScaleMode::User;
    m_userLeft = x1;
    m_userTop = y1;
    m_userWidth = x2 - x1;
    m_userHeight = y2 - y1;
}

QPointF Printer::toPageTwips(double x, double y) const
{
    return {widthToTwips(x - scaleLeft()), heightToTwips(y - scaleTop())};
}

double Printer::widthToTwips(double width) const
{
    // A share of the scale becomes the same share of the printable width: 25 units of a 100 unit
    // scale on 11520 twips are 2880.
    return width * printableSizeTwips().width() / scaleWidth();
}

double Printer::heightToTwips(double height) const
{
    return height * printableSizeTwips().height() / scaleHeight();
}

Printer::Placement Printer::place(double x, double y) const
{
    return {QPointF(x, y), toPageTwips(x, y)};
}

// ---- Measuring ------------------------------------------------------------------------

double Printer::textWidth(const QString& text) const
{
    double widest = 0;
    for (const QString& line : splitLines(text))
        widest = std::max(widest, lineWidthTwips(line));
    return std::abs(widest * scaleWidth() / printableSizeTwips().width());
}

double Printer::textHeight(const QString& text) const
{
    const auto lines = static_cast<double>(splitLines(text).size());
    return std::abs(lines * lineHeightTwips() * scaleHeight() / printableSizeTwips().height());
}

QString Printer::fittedText(const QString& text, double width) const
{
    if (textWidth(text) <= width)
        return text;
    // Widths grow with the length: the longest fitting beginning by halving.
    qsizetype fits = 0, tooLong = text.size();
    // fits is a length taken to fit and tooLong one that does not, and the loop ends when they are
    // one apart. With five of eight characters fitting, mid is 4, 6, 5 and the result is 5. When
    // even the first character is too wide, the result is empty.
    while (tooLong - fits > 1) {
        const qsizetype mid = (fits + tooLong) / 2;
        if (textWidth(text.left(mid)) <= width)
            fits = mid;
        else
            tooLong = mid;
    }
    return text.left(fits);
}

// ---- Drawing --------------------------------------------------------------------------

void Printer::print(const QString& text)
{
    printText(text, true);
}

void Printer::printInline(const QString& text)
{
    printText(text, false);
}

// Breaks lines where the text has line ends, with no wrapping at the right edge and no new page at
// the bottom. The first line starts at the current x, later ones at the left edge.
void Printer::printText(const QString& text, bool lineEnd)
{
    const double lineHeight = textHeight(QString());
    const QStringList lines = splitLines(text);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            m_currentX = scaleLeft();
            m_currentY += lineHeight;
        }
        const QString& line = lines[i];
        if (line.isEmpty())
            continue;
        drawTextLine(place(m_currentX, m_currentY), line);
        // Only text that the next print goes on from needs its width.
        if (!lineEnd && i + 1 == lines.size())
            m_currentX += textWidth(line);
    }
    if (lineEnd) {
        m_currentX = scaleLeft();
        m_currentY += lineHeight;
    }
}

void Printer::line(double x1, double y1, double x2, double y2, LineShape shape,
                   std::optional<RgbValue> color)
{
    const RgbValue lineColor = color.value_or(m_foreColor);
    switch (shape) {
    case LineShape::Line:
        drawLine(place(x1, y1), place(x2, y2), lineColor);
        break;
    case LineShape::Box:
        drawBox(place(x1, y1), place(x2, y2), lineColor,
                m_fillStyle == Solid ? std::optional<RgbValue>(m_fillColor) : std::nullopt);
        break;
    case LineShape::FilledBox:
        drawBox(place(x1, y1), place(x2, y2), lineColor, lineColor);
        break;
    }
    m_currentX = x2;
    m_currentY = y2;
}

void Printer::paintPicture(const QImage& picture, double x, double y,
                           std::optional<double> width, std::optional<double> height)
{
    if (picture.isNull())
        throw RuntimeError(481, QStringLiteral("Invalid picture"));
    // Gives the size in twips: 96 pixels without a resolution are one inch, 1440. The result is
    // then put in current units, the units a given width or height has.
    const auto naturalTwips = [](int pixels, int dotsPerMeter) {
        const double dpi = dotsPerMeter > 0 ? dotsPerMeter * 0.0254 : 96.0;
        return pixels / dpi * TwipsPerInch;
    };
    const double w = width ? *width
                           : naturalTwips(picture.width(), picture.dotsPerMeterX())
                               * scaleWidth() / printableSizeTwips().width();
    const double h = height ? *height
                            : naturalTwips(picture.height(), picture.dotsPerMeterY())
                                * scaleHeight() / printableSizeTwips().height();
    drawPicture(picture, place(x, y), QSizeF(w, h), QSizeF(widthToTwips(w), heightToTwips(h)));
}

// ---- Pages and documents --------------------------------------------------------------

void Printer::newPage()
{
    // Comes first because a backend may throw; page number and position then stay on the page
    // being drawn.
    startNewPage();
    ++m_page;
    m_currentX = scaleLeft();
    m_currentY = scaleTop();
}

void Printer::endDoc()
{
    // The position then goes to the corner of the current scale, which is not (0, 0) once a user
    // scale starts elsewhere.
    finishDocument();
    m_page = 1;
    m_currentX = scaleLeft();
    m_currentY = scaleTop();
}

void Printer::killDoc()
{
    abortDocument();
    m_page = 1;
    m_currentX = scaleLeft();
    m_currentY = scaleTop();
}

} // namespace orvane
