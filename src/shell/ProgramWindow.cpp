/*
 * Keeps a window's layout under a key through the program's shared keeper; saving is skipped
 * unless the window is loaded.
 */
#include "shell/ProgramWindow.h"

#include "platform/forms/LayoutKeeper.h"
#include "shell/Program.h"

#include <QWidget>

namespace orvane {

bool ProgramWindow::restoreLayout(const QString& key)
{
    return program().layouts().restore(window(), key);
}

void ProgramWindow::saveLayout(const QString& key)
{
    if (isLoaded())
        program().layouts().save(window(), key);
}

} // namespace orvane
