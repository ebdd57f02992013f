// The real host is only smoke-tested: its dialogs need a person.
#include "platform/host/QtHost.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(QtHostTest, ClockAndEventPumpWorkWithoutADialog)
{
    QtHost host;
    const QDateTime before = QDateTime::currentDateTime();
    EXPECT_GE(host.now(), before);

    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    const qint64 start = host.monotonicMs();
    host.processEvents();
    EXPECT_TRUE(ran);
    EXPECT_GE(host.monotonicMs(), start);
}

} // namespace
} // namespace orvane
