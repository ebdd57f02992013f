/*
 * Checks how the default terms and the default carrier are kept as one-line text files, comparing
 * the saved bytes with golden files. A save writes one line ended by CrLf and, only once that has
 * worked, removes the older copy under /Backup. Reading the terms gives the whole first line,
 * falls back to the backup copy when the file is absent, and gives nullopt when there is neither.
 */
#include "invoice/InvoiceTerms.h"

#include "platform/files/FileTable.h"
#include "support/ProgramFixture.h"

#include <QFile>
#include <csignal>
#include <sys/resource.h>

namespace orvane {
namespace {

QByteArray golden(const char* name)
{
    QFile file(QStringLiteral(ORVANE_FIXTURES_DIR "/invoice/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

using DefaultFiles = test::ProgramFixture;

TEST_F(DefaultFiles, TermsAreOnePrintLineInTheSingleByteCodePage)
{
    struct Case {
        QString terms;
        QByteArray bytes;
    };
    // The en dash and the accented e have a place in the code page; the snowman has none and is
    // saved as a question mark. Empty terms still write a line, which is just the CrLf.
    const std::vector<Case> cases = {
        {TermsList().at(5), golden("StatementTerms.txt")},
        {QStringLiteral("Net 30 days \u2013 caf\u00e9 \u2603"), golden("StatementTerms_typed.txt")},
        {QString(), QByteArray("\r\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.terms.toStdString());
        // Planted anew for each case, so every save has a copy to remove.
        writeBytes("/Backup/StatementTerms.txt", "older copy");
        WriteDefaultTerms(c.terms);
        EXPECT_EQ(readBytes("/StatementTerms.txt"), c.bytes);
        EXPECT_FALSE(exists("/Backup/StatementTerms.txt")) << "no copy older than the file";
    }
}

TEST_F(DefaultFiles, TermsReadBackAsTheWholeFirstLine)
{
    // No file at all is nullopt, unlike an empty file or an empty line, which give an empty text
    // further down.
    EXPECT_EQ(ReadDefaultTerms(), std::nullopt);
    writeBytes("/StatementTerms.txt", golden("StatementTerms.txt"));
    EXPECT_EQ(ReadDefaultTerms(), TermsList().at(5));
    EXPECT_EQ(TermsIndexOf(*ReadDefaultTerms()), 5);
    writeBytes("/StatementTerms.txt", golden("StatementTerms_typed.txt"));
    EXPECT_EQ(ReadDefaultTerms(), QStringLiteral("Net 30 days \u2013 caf\u00e9 ?"));
    // Commas and quotes are plain characters here, not field separators, and the second line is
    // ignored.
    writeBytes("/StatementTerms.txt", "Net 10, \"firm\"\r\nsecond line\r\n");
    EXPECT_EQ(ReadDefaultTerms(), QStringLiteral("Net 10, \"firm\""));
    writeBytes("/StatementTerms.txt", "");
    EXPECT_EQ(ReadDefaultTerms(), QString());
    writeBytes("/StatementTerms.txt", "\r\n");
    EXPECT_EQ(ReadDefaultTerms(), QString());
    EXPECT_FALSE(prog->files().isOpen(1)) << "every file closed again";
}

TEST_F(DefaultFiles, TermsComeBackFromTheBackupCopy)
{
    writeBytes("/Backup/StatementTerms.txt", golden("StatementTerms.txt"));
    EXPECT_EQ(ReadDefaultTerms(), TermsList().at(5));
}

TEST_F(DefaultFiles, CarrierIsSavedOnlyWhenThere)
{
    EXPECT_TRUE(WriteDefaultCarrier(QStringLiteral("UPS Ground")));
    EXPECT_EQ(readBytes("/ShipVia.txt"), golden("ShipVia.txt"));
    EXPECT_EQ(ReadDefaultCarrier(), QStringLiteral("UPS Ground"));
    // Unlike empty terms, an empty carrier is not written: the call returns false and touches
    // nothing.
    EXPECT_FALSE(WriteDefaultCarrier(QString()));
    EXPECT_EQ(readBytes("/ShipVia.txt"), golden("ShipVia.txt")) << "the default stays";
    writeBytes("/ShipVia.txt", "");
    EXPECT_EQ(ReadDefaultCarrier(), QString());
}

TEST_F(DefaultFiles, AFailedSaveKeepsTheOldDefaultAndSaysSo)
{
    writeBytes("/ShipVia.txt", golden("ShipVia.txt"));
    writeBytes("/Backup/ShipVia.txt", golden("ShipVia.txt"));
    bool failed = false;
    {
        // Every write beyond 8 bytes fails (EFBIG), also for root.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        ::getrlimit(RLIMIT_FSIZE, &old);
        rlimit limited = old;
        // Only the soft limit is lowered, so the process may raise it again afterwards.
        limited.rlim_cur = 8;
        ::setrlimit(RLIMIT_FSIZE, &limited);
        try {
            // 23 characters and a CrLf, well past the 8 bytes allowed.
            WriteDefaultCarrier(QStringLiteral("Overnight Freight Lines"));
        } catch (const RuntimeError&) {
            failed = true;
        }
        ::setrlimit(RLIMIT_FSIZE, &old);
        // Limit and handler apply to the whole process, so both are restored before anything else
        // is written.
        std::signal(SIGXFSZ, oldHandler);
    }
    EXPECT_TRUE(failed);
    EXPECT_EQ(readBytes("/ShipVia.txt"), golden("ShipVia.txt"));
    EXPECT_TRUE(exists("/Backup/ShipVia.txt")) << "the copy goes only with a good save";
}

} // namespace
} // namespace orvane
