#pragma once

#include "platform/comm/SerialDeviceMap.h"
#include "platform/printer/Printer.h"

#include <QString>
#include <memory>
#include <vector>

namespace orvane {

class Host;
class DataContext;
class FileTable;
class FormRegistry;
class InstanceLock;
class LayoutKeeper;
class frmSplash;
class frmStartup;
class frmSetup;
class frmDialer;
class frmNewCustomer;
class frmCustomerSelection;
class frmInvoice;
class frmIncomplete;
class frmServices;
class frmReprint;
class frmSalesReport;
class frmInvoiceReport;
class frmBlanks;
class ModemSearch;
class CustomerFolderPass;
namespace FlexGridRoutines {
class WheelHook;
}

// What a run is built from. The real program fills it from the machine; a test fills it
// with its own folder and scripted host. Nothing else reaches outside the process.
struct RunOptions {
    QString programFolder;   // the folder that holds the executable, without a trailing "/"
    Host* host = nullptr;    // not owned
    PrinterBackend printerBackend;   // makes the surface every print command draws on
    SerialDeviceMap serialDevices;   // which device stands behind each port number
};

// The one object of a run: the program's data context (folder, file table, program-wide
// variables), every window, and the run's options. Code reaches it through program(); a test makes a fresh one per case.
class Program {
public:
    explicit Program(const RunOptions& options);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The running program; only valid while a Program exists.
    static Program& current();
    static bool exists();

    const QString& folder() const;
    Host& host() const { return *m_host; }
    FileTable& files() const;
    // The program folder, the file table, the shared file numbers and the program-wide
    // variables, which the data modules reach without a window (see DataContext).
    DataContext& data() const { return *m_data; }
    const RunOptions& options() const { return m_options; }
    FormRegistry& forms() const { return *m_forms; }
    // Window geometry kept between runs, in WindowLayouts.ini in the program folder.
    LayoutKeeper& layouts() const { return *m_layouts; }
    // Which grid the mouse wheel pages through (see FlexGridRoutines::HookGridWheel).
    FlexGridRoutines::WheelHook& gridWheel();
    // The one printing surface of the run, made by the run options' backend when first
    // reached (a recording surface when the options name none: nothing goes to paper).
    Printer& printer();

    // The two pieces of start-up that run after the start panel is up: the modem search
    // and the pass over the customers' auxiliary-data folders.
    ModemSearch& modemSearch();
    CustomerFolderPass& customerFolders();

    // ---- The windows: one instance each, made when first reached, not loaded by that --
    class frmSplash& frmSplash();
    class frmStartup& frmStartup();
    class frmSetup& frmSetup();
    class frmDialer& frmDialer();
    class frmNewCustomer& frmNewCustomer();
    class frmCustomerSelection& frmCustomerSelection();
    class frmInvoice& frmInvoice();
    class frmIncomplete& frmIncomplete();
    class frmServices& frmServices();
    class frmReprint& frmReprint();
    class frmSalesReport& frmSalesReport();
    class frmInvoiceReport& frmInvoiceReport();
    class frmBlanks& frmBlanks();

    // Ending the run: the real program leaves its event loop with this code; a test sees
    // ended() and carries on.
    void end(int exitCode);
    bool ended() const { return m_ended; }
    int exitCode() const { return m_exitCode; }

    // Held for the whole run, so that a second start in the same folder is refused.
    std::unique_ptr<orvane::InstanceLock> InstanceLock;

    // The printed invoice form's page state: whether the invoice printed has a narrative
    // (it moves the body down an inch), where its rows stop and the row being printed.
    bool HasNarrative = false;
    float BodyBottom = 0;
    qint16 CurrentLine = 0;

private:
    RunOptions m_options;
    Host* m_host;
    std::unique_ptr<DataContext> m_data;
    std::unique_ptr<FormRegistry> m_forms;
    std::unique_ptr<LayoutKeeper> m_layouts;
    std::unique_ptr<FlexGridRoutines::WheelHook> m_gridWheel;
    std::unique_ptr<Printer> m_printer;
    std::unique_ptr<ModemSearch> m_modemSearch;
    std::unique_ptr<CustomerFolderPass> m_customerFolders;
    std::unique_ptr<class frmSplash> m_frmSplash;
    std::unique_ptr<class frmStartup> m_frmStartup;
    std::unique_ptr<class frmSetup> m_frmSetup;
    std::unique_ptr<class frmDialer> m_frmDialer;
    std::unique_ptr<class frmNewCustomer> m_frmNewCustomer;
    std::unique_ptr<class frmCustomerSelection> m_frmCustomerSelection;
    std::unique_ptr<class frmInvoice> m_frmInvoice;
    std::unique_ptr<class frmIncomplete> m_frmIncomplete;
    std::unique_ptr<class frmServices> m_frmServices;
    std::unique_ptr<class frmReprint> m_frmReprint;
    std::unique_ptr<class frmSalesReport> m_frmSalesReport;
    std::unique_ptr<class frmInvoiceReport> m_frmInvoiceReport;
    std::unique_ptr<class frmBlanks> m_frmBlanks;

    template <class W>
    W& window(std::unique_ptr<W>& slot);
    bool m_ended = false;
    int m_exitCode = 0;
};

// The accessor every window and module uses.
inline Program& program() { return Program::current(); }

} // namespace orvane
