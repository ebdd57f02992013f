// Posting and the partial save, killed at every change they make on the disk and run on a
// real full disk at every fill level: a number never holds the records of two invoices, a
// partial invoice is never replaced by another, and every posting cut short is reported
// with exactly what it wrote and what is missing.
#include "invoice/InvoiceFile.h"
#include "invoice/PartialInvoices.h"
#include "invoice/PostingFixture.h"
#include "invoice/PostingLog.h"
#include "invoice/PostingRecords.h"
#include "platform/RuntimeError.h"
#include "platform/files/ReplacementFile.h"
#include "shell/OrvaneMasterModule.h"
#include "support/KillPoints.h"
#include "support/SmallDisk.h"

#include <QDirIterator>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace orvane;
using namespace orvane::test;

namespace {

// The partial file the first invoice has or would get; its number is the one SetUp stores as the
// counter.
const QString kPartial = QStringLiteral("/OrvaneInvoicer/IncompleteInvoices/20260004.txt");
const QString kLedger = QStringLiteral("/OIActiveAccounts/A100.txt");
const QString kLedgerCopy = QStringLiteral("/Backup/OIActiveAccounts/A100.txt");

// The invoice cut short: prepaid, taxed, a catalogue item sold and its stock lowered.
InvoiceDocument firstInvoice()
{
    InvoiceDocument d = prepaidInvoice();
    d.InvoiceNo = QStringLiteral("20260004");
    // The customer name marks the owner: a file that must still be the first invoice's is searched
    // for "Cust 20".
    d.SoldTo[0] = QStringLiteral("Cust 20");
    return d;
}

// The next invoice: another customer name and another sold item, so that its records are
// told apart from the first one's.
InvoiceDocument secondInvoice(qint32 number)
{
    InvoiceDocument d = prepaidInvoice();
    d.InvoiceNo = QString::number(number);
    d.SoldTo[0] = QStringLiteral("Cust 30");
    // The one line sells a Gizmo, so a number found with two descriptions in the sold-item file
    // was used by both invoices.
    d.Lines = {{"1", "Gizmo", "12/18/2026", "$5.00", "$5.00", "False"}};
    return d;
}

// Splits a file into fixed-length records. An incomplete tail is passed over, so with a Length of
// 100, 250 bytes give two records; whole lengths are checked apart, in expectWholeRecordsOnly.
template <typename Record> std::vector<Record> records(const QByteArray& bytes)
{
    std::vector<Record> all;
    for (qsizetype at = 0; at + Record::Length <= bytes.size(); at += Record::Length)
        all.push_back(Record::decode(bytes.mid(at, Record::Length)));
    return all;
}

// Ground for the tests that cut an operation short. Its helpers judge by the bytes on the disk and
// not by what the program reports, so a report can be held against what really happened.
class PostingCutShort : public PostingFixture {
protected:
    void SetUp() override
    {
        PostingFixture::SetUp();
        // The stored number is the first invoice's own. If a posting cut short left no trace of
        // its number, the next invoice would be offered the same one, which is what the tests look
        // for.
        Posting::SaveInvoiceCounter(20260004);
    }

    // Every file of the program folder, hidden ones too, by data-file name.
    std::map<QString, QByteArray> files() const
    {
        std::map<QString, QByteArray> all;
        QDirIterator it(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            // The .filler file stays out of the snapshot, so restore neither deletes nor rewrites
            // it. Names are the path with the folder cut off, as in "/SoldItems.txt", the form
            // that path() and readBytes() take.
            if (it.fileName() != QStringLiteral(".filler"))
                all[file.mid(dir.path().size())] = readBytes(file.mid(dir.path().size()));
        }
        return all;
    }
    void restore(const std::map<QString, QByteArray>& state) const
    {
        // Files that came after the snapshot go first; left in place, they would pass for the work
        // of the next run. The loop walks a map read beforehand, so removing files does not
        // disturb it.
        for (const auto& [name, bytes] : files()) {
            if (!state.count(name))
                QFile::remove(path(name));
        }
        for (const auto& [name, bytes] : state)
            writeBytes(name, bytes);
    }
    // Text that is no number reads as 0.
    qint32 storedNumber() const { return readBytes(Posting::InvoiceNumberFile).trimmed().toInt(); }
    // The number a new invoice would get: the stored one, or the first free one after it when
    // records or invoice files already hold it.
    qint32 offeredNumber() const { return Posting::FirstUnusedInvoiceNumber(storedNumber()); }
    // A file that was created but not yet written counts as holding nothing, as a kill can fall
    // between the two.
    bool holdsRecords(const QString& name) const { return exists(name) && !readBytes(name).isEmpty(); }
    // Whether any record holds the first invoice's number.
    bool anyRecord() const { return holdsRecords("/SoldItems.txt") || holdsRecords("/InvoiceSalesJournal.txt"); }
    int ledgerRecords(const QString& name) const
    {
        // Whole division, so an entry cut off in the middle is not counted as written.
        return exists(name) ? int(readBytes(name).size() / AccountEntryRecord::Length) : 0;
    }

    // What the first posting really wrote, step by step, read from the files themselves
    // (the folder held no posting file before it): the step's words in the report, and
    // whether it took place.
    std::vector<std::pair<QString, bool>> stepsTaken(bool resumed) const
    {
        // The words must match the report's letter for letter, as expectReported searches for
        // them. The ledger counts suppose one entry before the posting: the charge makes two and
        // the payment three. The stock step counts as done when item 1 is down to 0.
        std::vector<std::pair<QString, bool>> steps = {
            {"the sold-item records", holdsRecords("/SoldItems.txt")},
            {"the sales-journal record", holdsRecords("/InvoiceSalesJournal.txt")},
            {"the ledger charge", ledgerRecords(kLedger) >= 2},
            {"the charge in the ledger's Backup copy", ledgerRecords(kLedgerCopy) >= 2},
            {"the Payment Received ledger entry", ledgerRecords(kLedger) >= 3},
            {"the payment in the ledger's Backup copy", ledgerRecords(kLedgerCopy) >= 3},
            {"the payment record", holdsRecords("/OAPaymentRecords.txt")},
            {"the completed invoice", exists("/CompletedInvoices/20260004.txt")},
            {"the stock decrement", onHand(1) == 0},
            {"the tax record", holdsRecords("/TaxRecords.txt")},
        };
        // An ordinary posting has ten steps; a resumed one has this eleventh, and without it is
        // not finished.
        if (resumed)
            steps.push_back({"the removal of the partial invoice", !exists(kPartial)});
        return steps;
    }

    // The report found after a kill says exactly what was written and what is missing.
    void expectReported(const std::optional<QString>& report, bool resumed, int change) const
    {
        // Three cases follow: every step done, none done, or some done. Only the last must have a
        // report, and that report must sort each step rightly.
        const auto steps = stepsTaken(resumed);
        const auto taken = std::count_if(steps.begin(), steps.end(), [](const auto& s) { return s.second; });
        if (taken == qsizetype(steps.size())) {
            EXPECT_FALSE(report) << "a posting that finished is not reported, change " << change;
            return;
        }
        // With no step done a report may or may not exist, depending on whether the kill came
        // before or after the log was written. If there is one, it must say that nothing was
        // written.
        if (taken == 0) {
            if (report) {
                EXPECT_TRUE(report->contains("before anything was written")) << report->toStdString();
            }
            return;
        }
        ASSERT_TRUE(report) << "a posting cut short after " << taken << " steps went unreported, change " << change;
        EXPECT_TRUE(report->contains("invoice 20260004")) << report->toStdString();
        const qsizetype missingAt = report->indexOf("Missing: ");
        // Fails both when the word is absent, as indexOf then gives -1, and when nothing stands
        // before it.
        ASSERT_GT(missingAt, 0) << report->toStdString();
        const QString written = report->left(missingAt);
        const QString missing = report->mid(missingAt);
        for (const auto& [step, done] : steps) {
            // Each step is looked for in both halves, so one named on the wrong side, on both or
            // on neither fails. The " (" is where the file name begins, as in "the ledger charge
            // (OIActiveAccounts/A100.txt)".
            EXPECT_EQ(written.contains(step + " ("), done) << step.toStdString() << ", change " << change
                                                            << ":\n" << report->toStdString();
            EXPECT_EQ(missing.contains(step + " ("), !done) << step.toStdString() << ", change " << change
                                                             << ":\n" << report->toStdString();
        }
    }

    // No invoice number holds the records of two invoices, in any posting file.
    void expectNoNumberUsedTwice(int change) const
    {
        // An invoice has one journal record, so the count goes up to 1 and a second record with
        // the same number makes it 2 and fails.
        std::map<QString, int> journal;
        for (const JournalRecord& r : records<JournalRecord>(readBytes("/InvoiceSalesJournal.txt")))
            EXPECT_EQ(++journal[r.InvoiceNo.trimmed()], 1) << r.InvoiceNo.toStdString() << ", change " << change;
        // Sold items are written per line, so several records under one number may be right. What
        // counts is the set of descriptions: Gizmo beside the first invoice's item under one
        // number means two invoices.
        std::map<QString, std::set<QString>> sold;
        for (const SoldItemRecord& r : records<SoldItemRecord>(readBytes("/SoldItems.txt")))
            sold[r.InvoiceNo.trimmed()].insert(r.Description.trimmed());
        for (const auto& [number, items] : sold)
            EXPECT_EQ(items.size(), 1u) << number.toStdString() << ", change " << change;
        std::map<QString, int> charges;
        for (const AccountEntryRecord& r : records<AccountEntryRecord>(readBytes(kLedger))) {
            // Charges carry the invoice number as their description; entries that begin otherwise
            // are not counted, so the payment beside a charge does not look like a second use.
            if (r.Description.trimmed().startsWith("2026")) {
                EXPECT_EQ(++charges[r.Description.trimmed()], 1) << r.Description.toStdString() << ", change " << change;
            }
        }
        std::map<QString, int> taxes;
        for (const TaxRecord& r : records<TaxRecord>(readBytes("/TaxRecords.txt")))
            EXPECT_EQ(++taxes[r.InvoiceNo.trimmed()], 1) << r.InvoiceNo.toStdString() << ", change " << change;
    }

    // Kills the operation at each of its changes in turn, from the same start, and runs
    // `after` on what each kill left; returns how many changes the operation makes.
    int killAtEveryChange(const std::function<void()>& operation, const std::function<void(int)>& after)
    {
        // Taken once, before the first kill, so whatever a test has set up by then is part of each
        // run's start.
        const auto start = files();
        int change = 1;
        // The limit ends the loop should an operation go on being killed without ever finishing.
        for (; change < 200; ++change) {
            restore(start);
            // False means the operation came to its end before reaching this change, so there is
            // nothing further to kill.
            if (!runKilledAt(change, operation))
                break;
            after(change);
            // Files the check opened in this process are closed before restore writes over them.
            prog->files().closeAll();
        }
        restore(start);
        // The run that was not killed is not counted: if change 17 is never reached, the operation
        // makes 16.
        return change - 1;
    }
};

TEST_F(PostingCutShort, AtEveryChange_IsReportedWithWhatIsMissing_AndItsNumberIsNeverUsedAgain)
{
    const int changes = killAtEveryChange(
        [&] { Posting::PostInvoice(firstInvoice(), context()); },
        [&](int change) {
            // Read before the second posting, which writes to the same files and would make the
            // answer true each time.
            const bool anyRecord = this->anyRecord();
            // The next start finds it.
            expectReported(PostingLog::TakeUnfinished(), false, change);
            // Taking the report also removes the log, so the same posting is not reported twice.
            EXPECT_FALSE(exists(PostingLog::FileName));
            // The next new invoice gets a number of its own and posts.
            const qint32 next = offeredNumber();
            // Only a number held by a record must be passed over. If the kill came before any
            // record, 20260004 may be offered again.
            if (anyRecord) {
                EXPECT_NE(next, 20260004) << change;
            }
            // Also noted before the second posting, so that the check below concerns the first
            // invoice's file and not one the second has just made.
            const bool completed = exists("/CompletedInvoices/20260004.txt");
            const PostingResult second = Posting::PostInvoice(secondInvoice(next), context());
            EXPECT_TRUE(second.Posted) << second.message().toStdString();
            if (completed) {
                EXPECT_TRUE(readBytes("/CompletedInvoices/20260004.txt").contains("Cust 20")) << change;
            }
            // The cut-short posting was already taken from the log above, so this one finds no
            // earlier posting to tell of.
            EXPECT_TRUE(second.EarlierPosting.isEmpty());
            expectNoNumberUsedTwice(change);
            // The first number, typed again, is refused once a record holds it.
            EXPECT_EQ(Posting::CheckBeforePrinting(firstInvoice(), context()).has_value(),
                      anyRecord || next == 20260004)
                << change;
        });
    // Guards the test itself: if the kills stopped taking effect, the checks would not run and the
    // test would pass for nothing.
    EXPECT_GT(changes, 15);
}

TEST_F(PostingCutShort, AResumedPosting_AtEveryChange_IsNeverPostedTwice)
{
    InvoiceFile::save(firstInvoice(), InvoiceFile::Kind::Partial, postingDay());
    // The number was used up when the partial invoice was saved, so the counter already stands one
    // past it. This and the partial file are in place before the kills begin and so come back with
    // each restore.
    Posting::SaveInvoiceCounter(20260005);
    PostingContext resumed = context();
    resumed.ResumedPartialFile = kPartial;
    const int changes = killAtEveryChange(
        [&] { Posting::PostInvoice(firstInvoice(), resumed); },
        [&](int change) {
            const bool anyRecord = this->anyRecord();
            expectReported(PostingLog::TakeUnfinished(), true, change);
            // The partial invoice resumed and posted again: refused once a record holds it.
            if (exists(kPartial)) {
                // The file is still there unless its removal was reached, and must still load
                // after a kill at any other change.
                const std::optional<InvoiceDocument> loaded = PartialInvoices::Load("20260004.txt");
                ASSERT_TRUE(loaded) << change;
                InvoiceDocument invoice = firstInvoice();
                invoice.SoldTo = loaded->SoldTo;
                const PostingResult again = Posting::PostInvoice(invoice, resumed);
                // The second try posts only when the first left no record; once one exists it is
                // refused, although the partial file is still there to be resumed.
                EXPECT_EQ(again.Posted, !anyRecord) << change << " " << again.message().toStdString();
                if (anyRecord) {
                    EXPECT_TRUE(again.Refusal.contains("already been posted")) << again.message().toStdString();
                }
            }
            EXPECT_EQ(storedNumber(), 20260005) << "a resumed invoice takes no new number, change " << change;
            expectNoNumberUsedTwice(change);
        });
    EXPECT_GT(changes, 15);
}

TEST_F(PostingCutShort, APartialSave_AtEveryChange_IsNeverReplacedByTheNextInvoice)
{
    const int changes = killAtEveryChange(
        [&] {
            // Made afresh inside the operation, so each run saves the same invoice whatever Save
            // does to the one it is given.
            InvoiceDocument invoice = firstInvoice();
            PartialInvoices::Save(invoice, postingDay(), false);
        },
        [&](int change) {
            // Noted before the second save, which may rightly take the same number and so create
            // this very file.
            const bool saved = exists(kPartial);
            const qint32 next = offeredNumber();
            if (saved) {
                EXPECT_NE(next, 20260004) << change;
            }
            InvoiceDocument invoice = secondInvoice(next);
            // Save returns the number after the one it used: saving 20260005 gives 20260006.
            EXPECT_EQ(PartialInvoices::Save(invoice, postingDay(), false), next + 1) << change;
            if (saved) {
                EXPECT_TRUE(readBytes(kPartial).contains("Cust 20")) << "replaced at change " << change;
            }
            // Typed by hand, the number of a partial invoice is refused too.
            InvoiceDocument typed = secondInvoice(20260004);
            // The number is taken either by the first save or, if that left nothing, by the second
            // invoice that was offered it. In both cases the save must throw; reaching ADD_FAILURE
            // means that it returned.
            if (saved || next == 20260004) {
                try {
                    PartialInvoices::Save(typed, postingDay(), false);
                    ADD_FAILURE() << "a partial invoice was saved over another, change " << change;
                } catch (const RuntimeError& e) {
                    EXPECT_TRUE(e.description().contains("20260004")) << e.description().toStdString();
                }
            }
        });
    EXPECT_GT(changes, 3);
}

TEST_F(PostingCutShort, TheNextStartReportsIt)
{
    // Killed once the journal record is written: the rest is missing.
    const auto start = files();
    // Kills one change later each time until the journal record is on the disk. The condition is
    // tested before restore, so the state of the last kill stays in place for the start below.
    for (int change = 1; !holdsRecords("/InvoiceSalesJournal.txt") && change < 100; ++change) {
        restore(start);
        ASSERT_TRUE(runKilledAt(change, [&] { Posting::PostInvoice(firstInvoice(), context()); }));
    }
    ASSERT_TRUE(exists(PostingLog::FileName));
    QString shown;
    // Takes whatever message comes and keeps its text, so that the checks below can look at parts
    // of it.
    host.expectAnyMessage([&](const MessageRequest& request) {
        shown = request.prompt;
        return MsgAnswer::OK;
    });
    ASSERT_TRUE(OrvaneMasterModule::Main());
    EXPECT_TRUE(shown.contains("The posting of invoice 20260004 (account A100) was cut short.")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("Written: the sold-item records (SoldItems.txt), the sales-journal record")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("Missing: the ledger charge (OIActiveAccounts/A100.txt)")) << shown.toStdString();
    EXPECT_FALSE(exists(PostingLog::FileName)) << "reported once";
}

// ---- On a real full disk ------------------------------------------------------------------

class PostingOnAFullDisk : public PostingCutShort {
protected:
    // The small disk is mounted over the folder before the base set-up, so that the fixture's
    // files are written on it. Where it cannot be mounted the test is skipped, with the reason
    // given.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        disk = std::make_unique<SmallDisk>(dir.path());
        if (!disk->mounted())
            GTEST_SKIP() << disk->why().toStdString();
        PostingCutShort::SetUp();
    }
    void TearDown() override
    {
        // The reverse order of SetUp: the fixture finishes with its files before the disk under
        // them goes.
        PostingCutShort::TearDown();
        disk.reset();
    }

    // Every record file holds whole records only, and no save left its new version behind.
    void expectWholeRecordsOnly(int pages) const
    {
        const std::pair<const char*, int> recordFiles[] = {
            {"/SoldItems.txt", SoldItemRecord::Length},          {"/InvoiceSalesJournal.txt", JournalRecord::Length},
            {"/OIActiveAccounts/A100.txt", AccountEntryRecord::Length},
            {"/Backup/OIActiveAccounts/A100.txt", AccountEntryRecord::Length},
            {"/OAPaymentRecords.txt", AccountEntryRecord::Length}, {"/TaxRecords.txt", TaxRecord::Length},
            {"/OIInventoriedItems.txt", InventoryItemRecord::Length}};
        // A remainder means that a write stopped in the middle of a record. An empty file passes,
        // as 0 leaves none.
        for (const auto& [name, length] : recordFiles)
            EXPECT_EQ(readBytes(name).size() % length, 0) << name << " with " << pages << " pages free";
        for (const auto& [name, bytes] : files())
            EXPECT_FALSE(ReplacementFile::isUnfinishedSave(name.mid(name.lastIndexOf('/') + 1))) << name.toStdString();
    }

    std::unique_ptr<SmallDisk> disk;
};

TEST_F(PostingOnAFullDisk, AtEveryFillLevel_WholeRecordsOnly_AndNoNumberUsedTwice)
{
    const auto start = files();
    bool posted = false;
    int levels = 0;
    // Adds one free page per round and stops at the first posting that succeeds. That round is
    // counted too: success with 3 pages free gives 4 levels.
    for (int pages = 0; pages < 40 && !posted; ++pages, ++levels) {
        // Room is made first, since restore needs space to write the files back; only then is the
        // disk filled. With pages at 4, 16384 bytes are left.
        disk->room();
        restore(start);
        disk->fillLeaving(qint64(pages) * 4096);
        const auto before = files();
        const PostingResult result = Posting::PostInvoice(firstInvoice(), context());
        posted = result.Posted;
        // The checks below post a second invoice, which needs space of its own.
        disk->room();
        expectWholeRecordsOnly(pages);
        // Only files that were really written are named as written.
        const auto after = files();
        for (const QString& name : result.Written) {
            const QString file = QLatin1Char('/') + name;
            // A file named as written must be new or have other bytes than before. Written holds
            // names without the leading slash, which is added to match the snapshot's.
            EXPECT_TRUE(after.count(file) && (!before.count(file) || before.at(file) != after.at(file)))
                << name.toStdString() << " named as written with " << pages << " pages free";
        }
        EXPECT_FALSE(exists(PostingLog::FileName)) << "reported at once, it needs no report later";
        const bool anyRecord = this->anyRecord();
        if (!posted && anyRecord) {
            EXPECT_TRUE(result.message().contains("Missing: ")) << result.message().toStdString();
        }
        const qint32 next = offeredNumber();
        if (anyRecord) {
            EXPECT_NE(next, 20260004) << pages;
        }
        EXPECT_TRUE(Posting::PostInvoice(secondInvoice(next), context()).Posted) << pages;
        expectNoNumberUsedTwice(pages);
    }
    EXPECT_TRUE(posted) << "the posting never found room enough";
    // More than 3 levels means that the posting failed with 0, 1 and 2 pages free.
    EXPECT_GT(levels, 3) << "the posting found room at once: the disk was not full";
}

TEST_F(PostingOnAFullDisk, APartialSaveAtEveryFillLevel_IsWholeOrAbsent_AndNeverReplaced)
{
    const auto start = files();
    bool saved = false;
    int levels = 0;
    for (int pages = 0; pages < 20 && !saved; ++pages, ++levels) {
        disk->room();
        restore(start);
        disk->fillLeaving(qint64(pages) * 4096);
        InvoiceDocument invoice = firstInvoice();
        try {
            PartialInvoices::Save(invoice, postingDay(), false);
            // Reached only when Save did not throw, so the file must exist exactly when this is
            // set.
            saved = true;
        } catch (const RuntimeError& e) {
            // The one failure expected here is a full disk; another error number fails the test.
            EXPECT_EQ(e.number(), RuntimeError::DiskFull) << e.description().toStdString();
        }
        disk->room();
        expectWholeRecordsOnly(pages);
        EXPECT_EQ(exists(kPartial), saved) << pages;
        if (exists(kPartial)) {
            EXPECT_TRUE(PartialInvoices::Load("20260004.txt").has_value()) << pages;
        }
        const qint32 next = offeredNumber();
        InvoiceDocument other = secondInvoice(next);
        PartialInvoices::Save(other, postingDay(), false);
        if (saved) {
            EXPECT_TRUE(readBytes(kPartial).contains("Cust 20")) << pages;
        }
    }
    EXPECT_TRUE(saved);
    // Success with no page free would give 1 level, so at least one save must have failed for want
    // of room.
    EXPECT_GT(levels, 1) << "the save found room at once: the disk was not full";
}

} // namespace
