/*
 * Keeps invoice narratives as text files named by invoice number, and can take back what an
 * unfinished invoice wrote. SavedByInvoice records a file's earlier content before the first
 * write, then writes through Save; keep and discard both end in undoAllBut, which restores or
 * deletes the recorded files and forgets them. The per-invoice functions get their file name from
 * FileName and treat an empty one as a refusal.
 */
#include "invoice/Narratives.h"

#include "platform/files/FileSystem.h"
#include "platform/files/SafeName.h"
#include "printing/PrintLayoutFiles.h"
#include "shell/ApplicationRoutines.h"
#include "shell/CommonDiskRoutines.h"

#include <exception>

namespace orvane::Narratives {

using namespace CommonDiskRoutines;

QString FileName(const QString& invoiceNo)
{
    // Trimmed first, so " 120 " and "120" name the same file.
    const QString number = invoiceNo.trimmed();
    if (number.isEmpty() || !isSafeFileName(number))
        return {};
    return PrintLayoutFiles::NarrativesFolder + number + QStringLiteral(".txt");
}

bool Save(const QString& invoiceNo, const QString& text)
{
    const QString name = FileName(invoiceNo);
    if (name.isEmpty())
        return false;
    MakeFolder(QStringLiteral("/OrvaneInvoicer"));
    MakeFolder(QStringLiteral("/OrvaneInvoicer/Narratives"));
    ApplicationRoutines::WriteTextFile(name, text);
    return true;
}

void Delete(const QString& invoiceNo)
{
    const QString name = FileName(invoiceNo);
    if (!name.isEmpty())
        DeleteFileAndBackup(name);
}

bool SavedByInvoice::save(const QString& invoiceNo, const QString& text)
{
    const QString name = FileName(invoiceNo);
    if (name.isEmpty())
        return false;
    // Only the first save under a name is recorded; recording a second one would take this
    // invoice's own text for the original.
    if (!m_before.contains(name)) {
        std::optional<QByteArray> before;
        if (FileExists(name))
            before = fs::readFile(DataFilePath(name));
        // Recorded ahead of the write, so that a save that fails midway can still be undone.
        m_before.emplace(name, std::move(before));
    }
    return Save(invoiceNo, text);
}

void SavedByInvoice::keep(const QString& invoiceNo)
{
    // A number that cannot name a file gives an empty name, which matches no recorded file, so
    // everything is undone as in discard.
    undoAllBut(FileName(invoiceNo));
}

void SavedByInvoice::discard()
{
    undoAllBut({});
}

void SavedByInvoice::undoAllBut(const QString& keptFile)
{
    // Every file is tried; one that cannot be put back is reported once, not at every leave.
    const std::map<QString, std::optional<QByteArray>> written = std::move(m_before);
    // The standard leaves the content of a moved-from map open, so it is emptied explicitly.
    m_before.clear();
    std::exception_ptr failure;
    for (const auto& [name, before] : written) {
        if (name == keptFile)
            continue;
        try {
            if (before)
                ReplaceDataFile(name, *before);
            else
                DeleteFileAndBackup(name);
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    // Only the first failure reaches the caller, after the remaining files have had their turn.
    if (failure)
        std::rethrow_exception(failure);
}

void SaveDefault(const QString& text)
{
    ApplicationRoutines::WriteTextFile(DefaultFile, text);
}

QString LoadDefault()
{
    if (!FileExists(DefaultFile))
        return {};
    QString text;
    PrintLayoutFiles::InputFile file(DefaultFile);
    while (!file.atEnd())
        text += file.line() + QStringLiteral("\r\n");
    return text;
}

} // namespace orvane::Narratives
