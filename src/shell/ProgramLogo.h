#pragma once

#include <QPixmap>

namespace orvane {

// The program's logo at the given size in pixels, drawn rather than shipped as a file.
QPixmap programLogo(int size);

} // namespace orvane
