#pragma once

#include <QProxyStyle>

namespace orvane {

// The application's style: the platform's own, except that a standard icon is looked up
// only when something first draws it or asks about it. Finding one costs a search of
// the icon themes and a probe of every image-format plug-in, and every window with a menu
// bar asks for one (the bar's overflow button) that is seldom drawn.
class ProgramStyle : public QProxyStyle {
    Q_OBJECT
public:
    ProgramStyle();

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

// Makes ProgramStyle the application's style (after the QApplication exists).
void installProgramStyle();

} // namespace orvane
