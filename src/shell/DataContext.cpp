/*
 * Builds the folder path, file table and variable groups of a run and registers the object in one
 * file-local pointer, through which data code finds it; a second context may be made only after
 * the first is destroyed.
 */
#include "shell/DataContext.h"

#include "catalogue/CatalogueRecords.h"
#include "customers/CustomerRecord.h"
#include "invoice/InvoiceState.h"
#include "platform/files/FileTable.h"
#include "settings/SettingsFiles.h"

#include <QDir>

namespace orvane {

namespace {
DataContext* g_current = nullptr;
}

DataContext::DataContext(const QString& programFolder)
    : m_folder(QDir::cleanPath(programFolder)),
      m_files(std::make_unique<FileTable>()),
      m_customers(std::make_unique<CustomerBuffers>()),
      m_catalogue(std::make_unique<CatalogueTables>()),
      m_invoice(std::make_unique<InvoiceState>()),
      m_company(std::make_unique<settings::CompanyInfo>()),
      m_modem(std::make_unique<settings::ModemSettings>())
{
    Q_ASSERT(!g_current);
    g_current = this;
}

DataContext::~DataContext()
{
    // Under a Program this is the second closeAll, since its destructor makes one too; a context
    // standing alone has only this.
    m_files->closeAll();
    g_current = nullptr;
}

DataContext& DataContext::current()
{
    Q_ASSERT(g_current);
    return *g_current;
}

bool DataContext::exists() { return g_current != nullptr; }

} // namespace orvane
