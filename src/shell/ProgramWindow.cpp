#include "shell/ProgramWindow.h"

#include "platform/forms/LayoutKeeper.h"
#include "shell/Program.h"

namespace orvane {

void ProgramWindow::restoreLayout(const QString& key)
{
    program().layouts().restore(window(), key);
}

void ProgramWindow::saveLayout(const QString& key)
{
    if (isLoaded())
        program().layouts().save(window(), key);
}

} // namespace orvane
