/*
 * Converts between twips and pixels for each axis, reading the primary screen's resolution at
 * every call rather than keeping it.
 */
#include "platform/forms/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace orvane {
namespace {

constexpr double TwipsPerInch = 1440.0;

double dpiX()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchX() : 96.0;
}

double dpiY()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

// Rounds to the nearest whole number: at 96 dpi a pixel is 15 twips, so 100 twips give 7 pixels,
// and those give back 105.
int scaled(int value, double factor)
{
    return static_cast<int>(std::lround(value * factor));
}

} // namespace

int twipsToPixelsX(int twips) { return scaled(twips, dpiX() / TwipsPerInch); }
int twipsToPixelsY(int twips) { return scaled(twips, dpiY() / TwipsPerInch); }
int pixelsToTwipsX(int pixels) { return scaled(pixels, TwipsPerInch / dpiX()); }
int pixelsToTwipsY(int pixels) { return scaled(pixels, TwipsPerInch / dpiY()); }

} // namespace orvane
