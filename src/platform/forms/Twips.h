#pragma once

namespace orvane {

// Geometry the program gives is in twips, 1440 to the inch, mapped to pixels at the
// primary screen's logical resolution (96 when there is no screen).
int twipsToPixelsX(int twips);
int twipsToPixelsY(int twips);
int pixelsToTwipsX(int pixels);
int pixelsToTwipsY(int pixels);

} // namespace orvane
