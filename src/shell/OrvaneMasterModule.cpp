#include "shell/OrvaneMasterModule.h"

#include "platform/forms/FormRegistry.h"
#include "shell/CommonDiskRoutines.h"
#include "shell/Program.h"

namespace orvane::OrvaneMasterModule {

void ExitProgram()
{
    Program& prog = program();
    if (!prog.forms().beginExit())
        return;
    prog.forms().unloadAll();
    CommonDiskRoutines::BackupAllData();
    prog.end(0);
}

} // namespace orvane::OrvaneMasterModule
