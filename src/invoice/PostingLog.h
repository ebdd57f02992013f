#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace orvane {

// The record of a posting under way: written to the disk, whole, before the posting writes
// anything else, and removed once its last step is done. Each step it lists says how to
// tell from the files whether the step took place, so that a posting cut short (a crash, a
// power cut, a full disk) is found afterwards with exactly what it wrote and what it did
// not. The file is the program's own and belongs to no backup set.
namespace PostingLog {

inline const QString FileName = QStringLiteral("/OrvaneInvoicer/PostingInProgress.txt");

// One step of a posting and how to tell that it took place.
struct Step {
    enum class Check {
        Bytes,     // the file holds `bytes` at `offset` (records appended or written in place)
        Exists,    // the file exists (a file that the posting writes whole)
        Removed,   // the file is gone
    };
    Check check = Check::Bytes;
    QString what;     // how the report names the step
    QString file;     // its data-file name
    qint64 offset = 0;   // Bytes: where they go, their length and their hash
    qint64 length = 0;
    QByteArray hash;

    static Step written(const QString& what, const QString& file, qint64 offset, const QByteArray& bytes);
    static Step fileWritten(const QString& what, const QString& file);
    static Step fileRemoved(const QString& what, const QString& file);
};

struct Plan {
    QString InvoiceNo;   // trimmed
    QString AcctNo;      // trimmed
    std::vector<Step> steps;
};

// What the files say of a plan's steps: the names of those done and of those not done.
struct Progress {
    QStringList done;
    QStringList missing;
};

// Writes the plan, replacing any earlier one; it is on the disk when this returns.
void Begin(const Plan& plan);
// Removes the plan; a plan that cannot be removed is found complete at the next look.
void End() noexcept;
// The plan on the disk; nothing when there is none. A plan that cannot be read raises the
// reading error.
std::optional<Plan> Read();
// Looks at each step's file.
Progress Check(const Plan& plan);

// The report of a posting cut short, with what it wrote and what is missing.
QString Report(const Plan& plan, const Progress& progress);

// Looks for a posting cut short before now: its report, and the plan removed, when one was
// cut short; nothing when there is none or it had in fact finished.
std::optional<QString> TakeUnfinished();

} // namespace PostingLog

} // namespace orvane
