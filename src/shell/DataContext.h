#pragma once

#include <QString>
#include <memory>

namespace orvane {

class FileTable;
struct CustomerBuffers;
struct CatalogueTables;
struct InvoiceState;
namespace settings {
struct CompanyInfo;
struct ModemSettings;
} // namespace settings

// What the data modules need of the running program, and nothing of its windows: the
// program folder, the file table, the shared file numbers, and the program-wide variables,
// grouped by the subsystem that owns them (each group is declared in that subsystem's data
// module). The Program owns one; a test of a data module makes its own on a temporary
// folder. Data code reaches it through dataContext().
class DataContext {
public:
    // programFolder: the folder that holds the executable, without a trailing "/".
    explicit DataContext(const QString& programFolder);
    ~DataContext();
    DataContext(const DataContext&) = delete;
    DataContext& operator=(const DataContext&) = delete;

    // The context of the running program; only valid while one exists.
    static DataContext& current();
    static bool exists();

    const QString& folder() const { return m_folder; }
    FileTable& files() const { return *m_files; }

    // The two shared file numbers of the data-file layer.
    qint16 FileNumber = 0;
    qint16 FileNumber2 = 0;
    // Set at exit, read only by the backup.
    QString AppFolder;
    QString BackupFolder;

    // The program-wide variables, by owner.
    CustomerBuffers& customers() const { return *m_customers; }
    CatalogueTables& catalogue() const { return *m_catalogue; }
    InvoiceState& invoice() const { return *m_invoice; }
    settings::CompanyInfo& company() const { return *m_company; }
    settings::ModemSettings& modem() const { return *m_modem; }

private:
    QString m_folder;
    std::unique_ptr<FileTable> m_files;
    std::unique_ptr<CustomerBuffers> m_customers;
    std::unique_ptr<CatalogueTables> m_catalogue;
    std::unique_ptr<InvoiceState> m_invoice;
    std::unique_ptr<settings::CompanyInfo> m_company;
    std::unique_ptr<settings::ModemSettings> m_modem;
};

// The accessor every data module uses.
inline DataContext& dataContext() { return DataContext::current(); }

} // namespace orvane
