#pragma once

#include <QString>

// The program's entry and exit.
namespace orvane::OrvaneMasterModule {

// Start-up: refuses a second instance, creates the data folders, loads the windows that
// must exist before the user does anything and shows the start panel. Returns false when
// the run must end at once (the program then ends with program().exitCode()).
bool Main();

// True when no other instance of the program runs in this program folder; the lock is held
// by the Program until the run ends. Otherwise shows the message and ends the run.
bool CheckPreviousInstance();

// The data folders of the program and its sibling programs; then starts the pass that makes
// the auxiliary-data folders of every customer on the event loop.
void CreateDataFolders();

// Runs what is left of the customers' folder pass now (with its progress shown when it
// takes long). Every way into the main menu or a customer's data calls it first. False when
// the pass failed and the run ends.
bool FinishCustomerFolders();

// The one way out: every loaded window unloaded, newest first, then the backup set copied
// into the mirror, then the end of the run. Runs once, however often it is reached.
void ExitProgram();

// A modal message with one OK button.
void ShowMessage(const QString& prompt, const QString& title);

} // namespace orvane::OrvaneMasterModule
