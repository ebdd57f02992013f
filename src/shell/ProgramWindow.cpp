#include "shell/ProgramWindow.h"

#include "platform/forms/LayoutKeeper.h"
#include "platform/RuntimeError.h"
#include "platform/host/Host.h"
#include "shell/AppIdentity.h"
#include "shell/Program.h"

#include <QScreen>
#include <QWidget>

namespace orvane {

void ProgramWindow::runMenuCommand(const std::function<void()>& command)
{
    try {
        command();
    } catch (const RuntimeError& error) {
        host().message(error.description(), programTitle());
    }
}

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
