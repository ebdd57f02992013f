// Folder entries whose names are no single file name of their folder, over every listing
// that turns an entry into a path: none is read, listed as a file of its own, or deleted,
// and nothing outside the folder is reached through one.
#include "customers/ProposalFiles.h"
#include "invoice/InvoiceFile.h"
#include "invoice/InvoiceTemplates.h"
#include "invoice/PartialInvoices.h"
#include "invoice/frmInvoice.h"
#include "platform/forms/Lists.h"
#include "reports/CompletedInvoices.h"
#include "shell/CommonDiskRoutines.h"
#include "support/ProgramFixture.h"

#include <QFile>
#include <functional>

namespace orvane::test {
namespace {

QByteArray fixture(const QString& name)
{
    QFile file(QStringLiteral(ORVANE_FIXTURES_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "missing fixture " << name.toStdString();
    return file.readAll();
}

// What one listing shows and what its deletions reach.
struct Listing {
    const char* what;
    QString folder;
    QByteArray content;                    // a file of the kind the folder holds
    std::function<QStringList()> listed;   // the files it offers
    std::function<QStringList()> leftOut;  // the files it names as unreadable
    std::function<void()> purge;           // every deletion it offers, of everything offered
};

// Each name, put behind its folder as a path, names another file or is no file name at all.
const char* const kUnsafeNames[] = {
    "old\\..\\..\\Victim.txt",   // a backslash reads as a separator: outside the folder
    "..\\Victim.txt",
    "old\\Inner.txt",            // a file of the subfolder
    "bell\x07.txt",              // control characters
    "two\nlines.txt",
    "what?.txt",
    "a:b.txt",
    "pipe|.txt",
};

class UnsafeEntryNames : public ProgramFixture {
protected:
    std::vector<Listing> listings()
    {
        const QString partial = InvoiceFile::PartialFolder;
        const QString completed = InvoiceFile::CompletedFolder;
        const QString templates = InvoiceTemplates::Folder;
        const QString proposals = ProposalFiles::Folder;
        return {
            {"partial", partial, fixture("posting/partial_20240007.txt"),
             [] { return PartialInvoices::List().files; },
             [] { return PartialInvoices::List().unreadable; },
             [] {
                 for (const QString& file : PartialInvoices::List().files)
                     PartialInvoices::Purge(file);
                 PartialInvoices::PurgeAll();
             }},
            {"completed", completed, fixture("posting/completed_20260001.txt"),
             [] {
                 QStringList files;
                 for (const CompletedInvoices::Entry& entry : CompletedInvoices::List().entries)
                     files << entry.file;
                 return files;
             },
             [] { return CompletedInvoices::List().unreadable; },
             [] { CompletedInvoices::DeleteBefore(CompletedInvoices::List().entries, QDate(9999, 1, 1)); }},
            {"templates", templates, fixture("templates/widget_and_labour.rec"),
             [this] {
                 // The invoice window's list shows what the module lists.
                 const QStringList files = InvoiceTemplates::List();
                 EXPECT_EQ(matchingFiles(path(InvoiceTemplates::Folder), QStringLiteral("*.txt")), files);
                 return files;
             },
             [] { return QStringList(); },
             [] {
                 for (const QString& file : InvoiceTemplates::List())
                     InvoiceTemplates::Delete(file);
                 for (const char* name : kUnsafeNames) {
                     InvoiceTemplates::Delete(QString::fromLatin1(name));
                     EXPECT_FALSE(InvoiceTemplates::Load(QString::fromLatin1(name)).problem.isEmpty());
                 }
             }},
            {"proposals", proposals,
             "\"P-1\",10,\"1/1/2026\",\"V1\",\"Victim Co\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n",
             [] {
                 QStringList numbers;
                 for (const ProposalFiles::Proposal& p : ProposalFiles::LoadProposals().proposals)
                     numbers << p[ProposalFiles::Proposal::Number] + QStringLiteral(".txt");
                 return numbers;
             },
             [] { return ProposalFiles::LoadProposals().unreadable; },
             [] {
                 for (const char* name : kUnsafeNames)
                     EXPECT_FALSE(ProposalFiles::ReadProposal(QString::fromLatin1(name))) << name;
             }},
        };
    }
};

TEST_F(UnsafeEntryNames, AreNamedUnreadable_NeverRead_AndNoDeletionReachesOutsideTheFolder)
{
    for (const Listing& listing : listings()) {
        SCOPED_TRACE(listing.what);
        const QString parent = listing.folder.left(listing.folder.lastIndexOf(QLatin1Char('/')));
        const QString victim = parent + QStringLiteral("/Victim.txt");
        const QString inner = listing.folder + QStringLiteral("/old/Inner.txt");
        writeBytes(victim, listing.content);
        writeBytes(inner, listing.content);
        QByteArray good = listing.content;
        if (listing.folder == ProposalFiles::Folder)
            good.replace("P-1", "P-2");
        writeBytes(listing.folder + QStringLiteral("/P-2.txt"), good);
        QStringList unsafe, named;
        for (const char* name : kUnsafeNames) {
            unsafe << QString::fromLatin1(name);
            writeBytes(listing.folder + QLatin1Char('/') + unsafe.back(), listing.content);
            // A name that begins with a dot is a hidden file: no data file, never listed.
            if (!unsafe.back().startsWith(QLatin1Char('.')))
                named << unsafe.back();
        }

        EXPECT_EQ(listing.listed(), QStringList{"P-2.txt"});
        QStringList leftOut = listing.leftOut();
        if (listing.folder != InvoiceTemplates::Folder) {
            leftOut.sort();
            named.sort();
            EXPECT_EQ(leftOut, named);
        }

        listing.purge();
        EXPECT_EQ(readBytes(victim), listing.content) << "outside the folder";
        EXPECT_EQ(readBytes(inner), listing.content) << "in a subfolder";
        for (const QString& name : unsafe)
            EXPECT_TRUE(exists(listing.folder + QLatin1Char('/') + name)) << name.toStdString();
        if (listing.folder != ProposalFiles::Folder) {
            EXPECT_FALSE(exists(listing.folder + QStringLiteral("/P-2.txt"))) << "the folder's own file goes";
        }
    }
}

TEST_F(UnsafeEntryNames, TheTemplateListOfTheInvoiceWindowOffersNone)
{
    writeBytes(InvoiceTemplates::Folder + QStringLiteral("/Plumbing.txt"), fixture("templates/widget_and_labour.rec"));
    for (const char* name : kUnsafeNames)
        writeBytes(InvoiceTemplates::Folder + QLatin1Char('/') + QString::fromLatin1(name), {});
    frmInvoice& invoice = prog->frmInvoice();
    invoice.Show();
    FileListBox& list = invoice.flstInvoiceTemplates();
    ASSERT_EQ(list.ListCount(), 1);
    EXPECT_EQ(list.List(0), QStringLiteral("Plumbing.txt"));
}

} // namespace
} // namespace orvane::test
