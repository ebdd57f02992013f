/*
 * Keeps the plan of a posting under way on the disk and later works out, from the data files
 * alone, which of its steps took place. Begin stores the plan before the steps run, and End
 * removes it after the last one. For a plan left behind, TakeUnfinished goes through Read, Check,
 * Report and End in turn. The plan file is what links these calls, so Read must take the items in
 * the order Begin writes them.
 */
#include "invoice/PostingLog.h"

#include "platform/RuntimeError.h"
#include "platform/files/FileSystem.h"
#include "platform/files/FileTable.h"
#include "shell/CommonDiskRoutines.h"
#include "shell/DataContext.h"

#include <QCryptographicHash>
#include <QFile>

namespace orvane::PostingLog {

using CommonDiskRoutines::DataFilePath;

namespace {

// The log's first item: what the file is.
const QString kPosting = QStringLiteral("Posting");

// These names are stored in the plan file and read back by checkOf, so renaming one makes a plan
// already on the disk unreadable.
QString checkName(Step::Check check)
{
    switch (check) {
    case Step::Check::Bytes: return QStringLiteral("Bytes");
    case Step::Check::Exists: return QStringLiteral("Exists");
    case Step::Check::Removed: return QStringLiteral("Removed");
    }
    return {};
}

// Inverts checkName by trying the listed values. A new Check must join this list as well as the
// switch, or Read rejects the plans that hold it.
Step::Check checkOf(const QString& name)
{
    for (Step::Check check : {Step::Check::Bytes, Step::Check::Exists, Step::Check::Removed}) {
        if (checkName(check) == name)
            return check;
    }
    throw RuntimeError(RuntimeError::TypeMismatch);
}

// Hex digits let the hash pass through the plan file as text and still compare equal after Read.
QByteArray hashOf(QByteArrayView bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
}

bool holdsBytes(const Step& step)
{
    QFile file(DataFilePath(step.file));
    if (!file.open(QIODevice::ReadOnly) || !file.seek(step.offset))
        return false;
    const QByteArray bytes = file.read(step.length);
    // A file that ends inside the range gives fewer bytes, so a record cut off in mid-append
    // counts as not done.
    return bytes.size() == step.length && hashOf(bytes) == step.hash;
}

bool isDone(const Step& step)
{
    const bool exists = fs::fileExists(DataFilePath(step.file));
    switch (step.check) {
    case Step::Check::Bytes: return exists && holdsBytes(step);
    case Step::Check::Exists: return exists;
    case Step::Check::Removed: return !exists;
    }
    return false;
}

} // namespace

Step Step::written(const QString& what, const QString& file, qint64 offset, const QByteArray& bytes)
{
    // The hash is taken before the step runs, so offset and bytes must be exactly what the step
    // will write.
    return {Check::Bytes, what, file, offset, bytes.size(), hashOf(bytes)};
}

Step Step::fileWritten(const QString& what, const QString& file)
{
    return {Check::Exists, what, file, 0, 0, {}};
}

Step Step::fileRemoved(const QString& what, const QString& file)
{
    return {Check::Removed, what, file, 0, 0, {}};
}

void Begin(const Plan& plan)
{
    CommonDiskRoutines::MakeFolder(QStringLiteral("/OrvaneInvoicer"));
    FileTable& files = dataContext().files();
    CommonDiskRoutines::ReplaceDataFile(
        FileName,
        [&](int n) {
            files.write(n, {kPosting, plan.InvoiceNo, plan.AcctNo});
            for (const Step& step : plan.steps) {
                files.write(n, {checkName(step.check), step.what, step.file, step.offset, step.length,
                                QString::fromLatin1(step.hash)});
            }
        },
        CommonDiskRoutines::BackupCopy::Keep);
}

void End() noexcept
{
    try {
        CommonDiskRoutines::DeleteDataFile(FileName);
    } catch (const RuntimeError&) {
        // Left behind, the plan is found complete at the next look and removed then.
    }
}

std::optional<Plan> Read()
{
    const QString path = DataFilePath(FileName);
    if (!fs::fileExists(path))
        return std::nullopt;
    FileTable& files = dataContext().files();
    const int n = files.freeFile();
    files.openInput(n, path);
    Plan plan;
    try {
        if (files.inputText(n) != kPosting)
            throw RuntimeError(RuntimeError::TypeMismatch);
        plan.InvoiceNo = files.inputText(n);
        plan.AcctNo = files.inputText(n);
        while (!files.eof(n)) {
            Step step;
            step.check = checkOf(files.inputText(n));
            step.what = files.inputText(n);
            step.file = files.inputText(n);
            step.offset = qint64(files.inputNumber(n));
            step.length = qint64(files.inputNumber(n));
            step.hash = files.inputText(n).toLatin1();
            plan.steps.push_back(std::move(step));
        }
    } catch (...) {
        // The number is closed before the error goes on, because TakeUnfinished then deletes this
        // same file.
        files.close(n);
        throw;
    }
    files.close(n);
    return plan;
}

Progress Check(const Plan& plan)
{
    Progress progress;
    // Steps are judged one by one, in plan order, so a later step can be done while an earlier one
    // is missing.
    for (const Step& step : plan.steps)
        (isDone(step) ? progress.done : progress.missing) << step.what;
    return progress;
}

QString Report(const Plan& plan, const Progress& progress)
{
    const QString invoice = QStringLiteral("The posting of invoice %1 (account %2) was cut short")
                                .arg(plan.InvoiceNo, plan.AcctNo);
    if (progress.done.isEmpty())
        return invoice + QStringLiteral(" before anything was written: the invoice was not posted.");
    const QString list = QStringLiteral(", ");
    return invoice + QStringLiteral(".\r\nWritten: ") + progress.done.join(list) +
           QStringLiteral(".\r\nMissing: ") + progress.missing.join(list) +
           QStringLiteral(".\r\nInvoice number %1 is not offered or posted again.").arg(plan.InvoiceNo);
}

// Must run before Begin stores a new plan, since it removes whatever plan it finds.
std::optional<QString> TakeUnfinished()
{
    std::optional<QString> report;
    try {
        const std::optional<Plan> plan = Read();
        if (!plan)
            return std::nullopt;
        const Progress progress = Check(*plan);
        // With nothing missing, only the removal of the plan was lost, so there is nothing to
        // report.
        if (!progress.missing.isEmpty())
            report = Report(*plan, progress);
    } catch (const RuntimeError& e) {
        report = QStringLiteral("A posting was cut short, and what it wrote cannot be read from %1: %2")
                     .arg(FileName.mid(1), e.description());
    }
    // Reached for finished, cut-short and unreadable plans alike, so that a report is not repeated
    // at the next look.
    End();
    return report;
}

} // namespace orvane::PostingLog
