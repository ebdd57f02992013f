// The program: a desktop invoicing program for one user on one PC. Its program folder is
// the folder that holds this executable; everything it keeps lives there.
#include "platform/comm/SerialDeviceMap.h"
#include "platform/forms/ProgramStyle.h"
#include "platform/host/QtHost.h"
#include "platform/printer/QtPrinter.h"
#include "shell/OrvaneMasterModule.h"
#include "shell/Program.h"
#include "shell/ProgramLogo.h"

#include <QApplication>
#include <QIcon>
#include <QStringList>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    orvane::installProgramStyle();
    QApplication::setApplicationName(QStringLiteral("Orvane Invoicer"));
    // The program ends only through its own exit, which backs the data up first, never
    // because the window on screen changed.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(orvane::programIcon());

    // "--write-icon <file>": the logo as a PNG file for the desktop entry, then the end.
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 3 && arguments.at(1) == QStringLiteral("--write-icon"))
        return orvane::programLogo(256).save(arguments.at(2), "PNG") ? 0 : 1;

    orvane::QtHost host;
    orvane::RunOptions options;
    options.programFolder = QCoreApplication::applicationDirPath();
    options.host = &host;
    options.printerBackend = orvane::qtPrinterBackend();
    options.serialDevices = orvane::SerialDeviceMap::standard();

    orvane::Program program(options);
    if (!orvane::OrvaneMasterModule::Main() || program.ended())
        return program.exitCode();
    return QApplication::exec();
}
