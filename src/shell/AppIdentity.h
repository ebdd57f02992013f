#pragma once

#include <QString>

namespace orvane {

// The program's title, shown in captions and as the title of most messages.
inline QString programTitle() { return QStringLiteral("Orvane Invoicer"); }

// The executable's name as the data files know it: the general settings file and two
// folders are named after it. The binary itself is called orvane-invoicer, because the
// program folder also holds the data folder of this name.
inline QString executableName() { return QStringLiteral("OrvaneInvoicer"); }

} // namespace orvane
