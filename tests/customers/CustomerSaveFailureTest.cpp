// A write that really fails, reached through the window: the run-time error is shown, the
// file and the screen stay as they were, and the window goes on working.
#include "customers/frmNewCustomer.h"

#include "customers/CustomerFixture.h"
#include "shell/AppIdentity.h"
#include "platform/files/FileTable.h"
#include "support/ProgramFixture.h"
#include "shell/DataContext.h"

#include <sys/mount.h>

namespace orvane::test {
namespace {

// The program folder made read-only for as long as this lives (a bind mount over itself:
// as root, file modes stop no write).
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder) : m_folder(folder.toLocal8Bit())
    {
        if (::mount(m_folder.constData(), m_folder.constData(), nullptr, MS_BIND, nullptr) != 0)
            return;
        m_mounted = true;
        m_readOnly = ::mount(nullptr, m_folder.constData(), nullptr,
                             MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    }
    ~ReadOnlyFolder() { release(); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool active() const { return m_readOnly; }
    void release()
    {
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
        m_mounted = m_readOnly = false;
    }

private:
    QByteArray m_folder;
    bool m_mounted = false;
    bool m_readOnly = false;
};

class CustomerSaveFailure : public ProgramFixture {};

TEST_F(CustomerSaveFailure, ANavigationButtonOverAFileThatCannotBeWritten_ShowsTheErrorAndLosesNothing)
{
    const QByteArray stored = customerFile({business("A1", "First"), business("A2", "Second")});
    writeBytes(kFile, stored);
    frmNewCustomer& win = prog->frmNewCustomer();
    win.Show();
    win.CurrentRecord = 1;
    win.ShowCustomer();
    win.txtCustomer()(1).setText(QStringLiteral("First Renamed"));

    ReadOnlyFolder readOnly(dir.path());
    if (!readOnly.active())
        GTEST_SKIP() << "needs to mount (root)";
    QString shown;
    host.expectAnyMessage([&](const MessageRequest& r) {
        shown = r.prompt;
        EXPECT_EQ(r.title, programTitle());
        return MsgAnswer::OK;
    });
    win.cmdNav()(2).click();   // Next

    EXPECT_TRUE(shown.startsWith(QStringLiteral("Run-time error '"))) << shown.toStdString();
    EXPECT_EQ(readBytes(kFile), stored);
    EXPECT_TRUE(win.isVisible());
    EXPECT_EQ(win.CurrentRecord, 1);
    EXPECT_EQ(win.txtCustomer()(1).Text(), QStringLiteral("First Renamed"));
    EXPECT_FALSE(prog->files().isOpen(prog->data().FileNumber)) << "no file is left open";

    // Once the folder takes writes again, the same button saves and moves on.
    readOnly.release();
    win.cmdNav()(2).click();
    EXPECT_EQ(win.CurrentRecord, 2);
    EXPECT_EQ(recordOf(readBytes(kFile), 1).AccountName.trimmed(), QStringLiteral("First Renamed"));
}

} // namespace
} // namespace orvane::test
