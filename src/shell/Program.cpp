/*
 * Holds the state of one run and hands it out on demand. The data context, form registry and
 * layout keeper are made at once; windows, printer, start-up jobs and wheel hook are made when
 * first asked for, and later calls return the same object. A file-local pointer, set at the end of
 * construction and cleared at the end of the destructor's body, is what program() reads. Taking
 * down follows a fixed order, so that windows can still reach the printer and the files while they
 * are destroyed.
 */
#include "shell/Program.h"

#include "platform/files/FileTable.h"
#include "platform/files/InstanceLock.h"
#include "shell/DataContext.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/LayoutKeeper.h"
#include "shell/AppIdentity.h"
#include "shell/frmSplash.h"
#include "shell/frmStartup.h"
#include "shell/FlexGridRoutines.h"
#include "settings/frmSetup.h"
#include "customers/frmDialer.h"
#include "customers/frmNewCustomer.h"
#include "customers/frmCustomerSelection.h"
#include "invoice/frmInvoice.h"
#include "invoice/frmIncomplete.h"
#include "catalogue/frmServices.h"
#include "reports/frmReprint.h"
#include "reports/frmSalesReport.h"
#include "reports/frmInvoiceReport.h"
#include "printing/frmBlanks.h"
#include "printing/PrinterRoutines.h"
#include "platform/printer/RecordingPrinter.h"
#include "settings/ModemSearch.h"
#include "shell/CustomerFolderPass.h"

#include <QCoreApplication>
#include <QDir>

namespace orvane {

namespace {
Program* g_current = nullptr;
}

// Members are initialised in the order the header declares them, so m_data must stay declared
// ahead of m_layouts, which takes its folder from it.
Program::Program(const RunOptions& options)
    : m_options(options),
      m_host(options.host),
      m_data(std::make_unique<DataContext>(options.programFolder)),
      m_forms(std::make_unique<FormRegistry>()),
      m_layouts(std::make_unique<LayoutKeeper>(m_data->folder() + QStringLiteral("/WindowLayouts.ini")))
{
    Q_ASSERT(m_host);
    Q_ASSERT(!g_current);
    m_forms->errorTitle = programTitle();
    // Set last: nothing built in the initialiser list may call program().
    g_current = this;
}

Program::~Program()
{
    // Start-up work still under way ends before the windows it reports to.
    m_modemSearch.reset();
    m_customerFolders.reset();
    // The windows go first, while the program they belong to still stands.
    m_frmBlanks.reset();
    // A reset slot is empty, so a window destructor that asks for a window already gone would make
    // a new one.
    m_frmInvoiceReport.reset();
    m_frmSalesReport.reset();
    m_frmReprint.reset();
    m_frmServices.reset();
    m_frmIncomplete.reset();
    m_frmInvoice.reset();
    m_frmCustomerSelection.reset();
    m_frmNewCustomer.reset();
    m_frmDialer.reset();
    m_frmSetup.reset();
    m_frmStartup.reset();
    m_frmSplash.reset();
    m_printer.reset();
    m_data->files().closeAll();
    // The wheel hook, layouts, forms and data context are destroyed after this, when exists() is
    // already false; their destructors must not call program().
    g_current = nullptr;
}

const QString& Program::folder() const { return m_data->folder(); }
FileTable& Program::files() const { return m_data->files(); }

// The slot is filled only after the constructor returns, so a window's constructor must not call
// its own accessor: that would start building another one.
template <class W>
W& Program::window(std::unique_ptr<W>& slot)
{
    if (!slot)
        slot = std::make_unique<W>(*m_forms, *m_host);
    return *slot;
}

Printer& Program::printer()
{
    if (!m_printer) {
        m_printer = m_options.printerBackend ? m_options.printerBackend(PrintRequest())
                                             : std::make_unique<RecordingPrinter>();
        // Attached at making, before a caller can draw, so it is in place from the first print on.
        m_printer->setNewFileNotice(&PrinterRoutines::TellNewPrintFile);
    }
    return *m_printer;
}

frmSplash& Program::frmSplash() { return window(m_frmSplash); }
frmStartup& Program::frmStartup() { return window(m_frmStartup); }
frmSetup& Program::frmSetup() { return window(m_frmSetup); }
frmDialer& Program::frmDialer() { return window(m_frmDialer); }
frmNewCustomer& Program::frmNewCustomer() { return window(m_frmNewCustomer); }
frmCustomerSelection& Program::frmCustomerSelection() { return window(m_frmCustomerSelection); }
frmInvoice& Program::frmInvoice() { return window(m_frmInvoice); }
frmIncomplete& Program::frmIncomplete() { return window(m_frmIncomplete); }
frmServices& Program::frmServices() { return window(m_frmServices); }
frmReprint& Program::frmReprint() { return window(m_frmReprint); }
frmSalesReport& Program::frmSalesReport() { return window(m_frmSalesReport); }
frmInvoiceReport& Program::frmInvoiceReport() { return window(m_frmInvoiceReport); }
frmBlanks& Program::frmBlanks() { return window(m_frmBlanks); }

ModemSearch& Program::modemSearch()
{
    // Reaching it is enough to make it: even the cancel() at exit creates one if start-up never
    // did.
    if (!m_modemSearch)
        m_modemSearch = std::make_unique<ModemSearch>(*m_host);
    return *m_modemSearch;
}

CustomerFolderPass& Program::customerFolders()
{
    if (!m_customerFolders)
        m_customerFolders = std::make_unique<CustomerFolderPass>(*m_host);
    return *m_customerFolders;
}

FlexGridRoutines::WheelHook& Program::gridWheel()
{
    if (!m_gridWheel)
        m_gridWheel = std::make_unique<FlexGridRoutines::WheelHook>();
    return *m_gridWheel;
}

Program& Program::current()
{
    Q_ASSERT(g_current);
    return *g_current;
}

bool Program::exists() { return g_current != nullptr; }

// Returns to its caller, which must stop by itself. QCoreApplication::exit does nothing before the
// event loop runs, so during start-up the stored flag and code carry the result. A later call
// replaces the code.
void Program::end(int exitCode)
{
    m_ended = true;
    m_exitCode = exitCode;
    if (QCoreApplication::instance())
        QCoreApplication::exit(exitCode);
}

} // namespace orvane
