/*
 * Checks that a lock file admits one holder at a time, within a process and between processes.
 * Taking the lock yields an object that holds it for as long as it lives, or nothing when the lock
 * is not to be had. A forked child plays the other program and is killed to show that the lock
 * goes with its holder, whatever the file still contains.
 */
#include "platform/files/InstanceLock.h"

#include "FilesTestSupport.h"

#include <QFileInfo>
#include <QLockFile>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace orvane;
using orvane::test::writeBytes;

namespace {

// A child process that takes the lock, says so through a pipe and waits to be killed.
class LockingChild {
public:
    // The constructor returns only after the child has reported, so the lock's state is settled
    // before the test goes on. The child itself never leaves this function. If the fork fails,
    // closing the write end makes the read return 0, and the lock counts as not taken.
    explicit LockingChild(const QString& path)
    {
        int ends[2];
        if (::pipe(ends) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ends[0]);
            auto lock = InstanceLock::take(path);
            const char taken = lock ? 'y' : 'n';
            (void)!::write(ends[1], &taken, 1);
            for (;;)
                ::pause();
        }
        ::close(ends[1]);
        char taken = 0;
        m_taken = ::read(ends[0], &taken, 1) == 1 && taken == 'y';
        ::close(ends[0]);
    }
    ~LockingChild() { kill(); }
    bool taken() const { return m_taken; }
    void kill()
    {
        // Passing -1 to kill would signal every process it may reach, so this guard also makes a
        // second call, from the destructor, harmless.
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    bool m_taken = false;
};

class InstanceLockTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path() const { return dir.path() + QStringLiteral("/.Program.lock"); }
};

TEST_F(InstanceLockTest, OneHolderAtATime_AndFreeAgainWhenItLetsGo)
{
    auto first = InstanceLock::take(path());
    ASSERT_TRUE(first);
    EXPECT_EQ(QFileInfo(path()).size(), 0) << "nothing is written to take it";
    EXPECT_FALSE(InstanceLock::take(path())) << "a second holder in the same process";
    first.reset();
    // The earlier refused attempt must not have disturbed anything: once the first holder is gone,
    // the lock can be had again.
    EXPECT_TRUE(InstanceLock::take(path()));
}

TEST_F(InstanceLockTest, AnotherProcessHoldsItUntilItIsKilled)
{
    LockingChild child(path());
    ASSERT_TRUE(child.taken());
    EXPECT_FALSE(InstanceLock::take(path()));
    child.kill();
    EXPECT_TRUE(InstanceLock::take(path())) << "a killed holder leaves no lock behind";
}

TEST_F(InstanceLockTest, LeftoversOfEarlierRunsAreNoObstacle_AQtLockFileHolderIs)
{
    // What an earlier program that used QLockFile left when it was killed.
    writeBytes(path(), QByteArrayLiteral("4242\norvane-invoicer\nhost\n"));
    EXPECT_TRUE(InstanceLock::take(path()));

    // The file is removed first so that QLockFile creates its own and does not meet the leftover
    // text.
    QFile::remove(path());
    QLockFile held(path());
    ASSERT_TRUE(held.tryLock(0));
    EXPECT_FALSE(InstanceLock::take(path()));
}

TEST_F(InstanceLockTest, AFileThatCannotBeOpenedIsNoLock)
{
    // The missing folder is not created, and the failure shows as an empty result.
    EXPECT_FALSE(InstanceLock::take(dir.path() + QStringLiteral("/missing/.Program.lock")));
}

} // namespace
