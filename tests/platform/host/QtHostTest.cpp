// The real host is only smoke-tested: its dialogs need a person.
#include "platform/host/QtHost.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(QtHostTest, ClockAndEventPumpWorkWithoutADialog)
{
    QtHost host;
    const QDateTime before = QDateTime::currentDateTime();
    // Not a strict comparison: both readings can fall in the same millisecond.
    EXPECT_GE(host.now(), before);

    bool ran = false;
    // A zero timer fires only once events are processed, so the flag can turn true only inside
    // processEvents.
    QTimer::singleShot(0, [&] { ran = true; });
    const qint64 start = host.monotonicMs();
    host.processEvents();
    EXPECT_TRUE(ran);
    EXPECT_GE(host.monotonicMs(), start);
}

// The print dialog as a person sees it: for printing to a file it proposes the new file,
// whether the last print went to a file or to a printer.
TEST(QtHostTest, ThePrintDialogProposesTheNewFile)
{
    QtHost host;
    for (const bool lastToFile : {true, false}) {
        PrintRequest request;
        request.outputFile = lastToFile ? QStringLiteral("/tmp/earlier.pdf") : QString();
        request.documentName = QStringLiteral("Invoice 20260001");
        request.proposedFile = QStringLiteral("/tmp/Invoice 20260001.pdf");
        QString shown;
        // printDialog does not return until the dialog is closed, so the look at the dialog is
        // queued beforehand. The timer fires inside the dialog's own event loop, when it is the
        // active modal widget.
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            // The box is found by its object name. If there is none, the text stays empty and the
            // comparison after the dialog fails.
            if (auto* fileBox = dialog->findChild<QLineEdit*>(QStringLiteral("filename")))
                shown = fileBox->text();
            // Closing without accepting ends the wait, and printDialog answers false.
            dialog->close();
        });
        EXPECT_FALSE(host.printDialog(request));
        EXPECT_EQ(shown, QStringLiteral("/tmp/Invoice 20260001.pdf")) << lastToFile;
    }
}

// A desktop where no program opens anything.
class HostWithoutOpener : public QtHost {
protected:
    bool desktopOpens(const QUrl& url) override
    {
        // Noting the address before refusing lets the test count how often the desktop was asked.
        asked << url.toString();
        return false;
    }

public:
    QStringList asked;
};

TEST(QtHostTest, WithoutAnOpenerALocalPageOpensInTheHelpWindow_AWebAddressDoesNot)
{
    QTemporaryDir dir;
    QFile manual(dir.filePath(QStringLiteral("Manual.html")));
    ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
    manual.write("<html><head><title>User Manual</title></head><body><p>Getting started</p>"
                 "</body></html>");
    manual.close();

    HostWithoutOpener host;
    EXPECT_FALSE(host.openUrl(QStringLiteral("https://example.com/paper")));
    EXPECT_EQ(host.helpWindow(), nullptr);
    // A local page that does not exist is refused as well, but only after the desktop has been
    // asked.
    EXPECT_FALSE(host.openUrl(QUrl::fromLocalFile(dir.filePath(QStringLiteral("none.html"))).toString()));

    ASSERT_TRUE(host.openUrl(QUrl::fromLocalFile(manual.fileName()).toString()));
    QTextBrowser* help = host.helpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->windowTitle(), QStringLiteral("User Manual"));
    EXPECT_TRUE(help->toPlainText().contains(QStringLiteral("Getting started")));
    // The three are the web address, the missing page and the manual; the manual's second opening
    // comes after this count.
    EXPECT_EQ(host.asked.size(), 3) << "the desktop is always asked first";

    host.openUrl(QUrl::fromLocalFile(manual.fileName()).toString());
    EXPECT_EQ(host.helpWindow(), help) << "one help window, shown again";
}

} // namespace
} // namespace orvane
