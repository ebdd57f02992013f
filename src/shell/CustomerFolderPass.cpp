#include "shell/CustomerFolderPass.h"

#include "customers/CustomerFile.h"
#include "platform/RuntimeError.h"
#include "platform/files/Cp1252.h"
#include "platform/files/FolderSet.h"
#include "platform/files/SafeName.h"
#include "platform/host/Host.h"
#include "shell/AppIdentity.h"
#include "shell/CommonDiskRoutines.h"
#include "shell/Program.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <cstring>

namespace orvane {

namespace {

bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The account number as one folder name, or empty when it is none: trimmed of blanks on
// both sides, and refused when it is not a safe single name. Names in plain ASCII (nearly
// all of them) are checked on their bytes; the rest go through the text rules.
QByteArray folderName(QByteArrayView field)
{
    qsizetype begin = 0, end = field.size();
    while (begin < end && isBlank(field[begin]))
        ++begin;
    while (end > begin && isBlank(field[end - 1]))
        --end;
    const QByteArrayView name = field.sliced(begin, end - begin);
    bool ascii = true;
    for (const char c : name)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (!ascii) {
        const QString text = decodeCp1252(name.data(), name.size()).trimmed();
        return isSafeFileName(text) ? QFile::encodeName(text) : QByteArray();
    }
    if (name.isEmpty() || name == "." || name == "..")
        return {};
    for (const char c : name) {
        if (c < 0x20 || c == 0x7f || std::strchr("/\\:*?\"<>|", c))
            return {};
    }
    return name.toByteArray();
}

QList<QByteArray> auxSubfolders()
{
    QList<QByteArray> names;
    for (int i = 0; i <= 5; ++i)
        names << QByteArray("AuxFile") + QByteArray::number(i);
    return names;
}

} // namespace

CustomerFolderPass::CustomerFolderPass(Host& host) : m_host(host)
{
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &CustomerFolderPass::sliceOnTheEventLoop);
}

CustomerFolderPass::~CustomerFolderPass() { stop(); }

void CustomerFolderPass::start(const QString& auxName)
{
    using CommonDiskRoutines::DataFilePath;
    stop();
    m_failed = false;
    // A reader of its own: the program's file table closes all its files now and then.
    m_customers = std::make_unique<CustomerFile::AccountReader>();
    m_folders = std::make_unique<FolderSet>(DataFilePath(auxName), auxSubfolders());
    m_auxName = auxName + QLatin1Char('/');
    // Without the accounts' folder in Backup there is no copy to restore, so a missing
    // account folder is made without asking.
    m_backupAuxExists = QFileInfo(DataFilePath(QStringLiteral("/Backup") + auxName)).isDir();
    m_count = m_customers->records();
    m_next = 1;
    m_running = m_count >= 1;
    if (!m_running)
        stop();
}

void CustomerFolderPass::runInBackground()
{
    if (m_running)
        m_timer.start();
}

void CustomerFolderPass::stop()
{
    m_timer.stop();
    m_running = false;
    m_folders.reset();
    m_customers.reset();
}

void CustomerFolderPass::cancel() { stop(); }

void CustomerFolderPass::handleAccount(QByteArrayView field)
{
    const QByteArray name = folderName(field);
    if (name.isEmpty())
        return;
    // A file or Backup copy answering to the folder's name counts as the folder.
    m_folders->ensure(name, [&] {
        return !m_backupAuxExists
               || !CommonDiskRoutines::FileExists(m_auxName + QFile::decodeName(name));
    });
}

bool CustomerFolderPass::step()
{
    const qint32 end = std::min<qint32>(m_next + SliceRecords - 1, m_count);
    for (; m_next <= end; ++m_next) {
        handleAccount(m_customers->accountNumber(m_next));
    }
    if (m_next > m_count)
        stop();
    return m_running;
}

void CustomerFolderPass::sliceOnTheEventLoop()
{
    try {
        step();
    } catch (const RuntimeError& e) {
        fail(e);
    }
}

bool CustomerFolderPass::finish()
{
    // The event loop may turn while the progress shows: its slices stay out of the way.
    m_timer.stop();
    const qint64 began = m_host.monotonicMs();
    bool showing = false;
    try {
        while (m_running) {
            step();
            if (!showing && m_host.monotonicMs() - began <= ProgressAfterMs)
                continue;
            showing = true;
            const QLocale locale;
            m_host.showProgress(QStringLiteral("Preparing customer folders\u2026 %1 of %2")
                                    .arg(locale.toString(done()), locale.toString(total())),
                                done(), total());
        }
    } catch (const RuntimeError& e) {
        if (showing)
            m_host.hideProgress();
        fail(e);
        return false;
    }
    if (showing)
        m_host.hideProgress();
    return !m_failed;
}

void CustomerFolderPass::fail(const RuntimeError& error)
{
    // Start-up handles no error of its own: the program ends with the error's message.
    stop();
    m_failed = true;
    m_host.message(error.description(), programTitle(), MsgButtons::OK, MsgIcon::Critical);
    program().end(1);
}

} // namespace orvane
