#pragma once

#include <QPixmap>

class QIcon;

namespace orvane {

// The program's logo at the given size in pixels, drawn rather than shipped as a file.
QPixmap programLogo(int size);
// The program's windows' icon.
QIcon programIcon();

} // namespace orvane
