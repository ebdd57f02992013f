// The program: a desktop invoicing program for one user on one PC. Its program folder is
// the folder that holds this executable; everything it keeps lives there.
#include "platform/comm/SerialDeviceMap.h"
#include "platform/host/QtHost.h"
#include "platform/printer/QtPrinter.h"
#include "shell/OrvaneMasterModule.h"
#include "shell/Program.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvane Invoicer"));
    // The program ends only through its own exit, which backs the data up first, never
    // because the window on screen changed.
    QApplication::setQuitOnLastWindowClosed(false);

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
