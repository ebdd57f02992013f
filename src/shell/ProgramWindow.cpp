#include "shell/ProgramWindow.h"

#include "platform/forms/LayoutKeeper.h"
#include "shell/Program.h"

#include <QScreen>
#include <QWidget>

namespace orvane {

bool ProgramWindow::restoreLayout(const QString& key)
{
    return program().layouts().restore(window(), key);
}

void ProgramWindow::centreOnScreen()
{
    QWidget* w = window();
    if (const QScreen* screen = w->screen()) {
        w->adjustSize();
        QRect frame = w->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        w->move(frame.topLeft());
    }
}

void ProgramWindow::saveLayout(const QString& key)
{
    if (isLoaded())
        program().layouts().save(window(), key);
}

} // namespace orvane
