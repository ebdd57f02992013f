/*
 * Opens a pseudo-terminal and keeps its master descriptor and the slave's path, which the program
 * opens as its port. Both read methods poll before they read, so an idle line cannot block them. A
 * master of -1 means that opening failed or that the line was hung up.
 */
#include "support/PseudoTerminal.h"

#include <QDeadlineTimer>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace orvane::test {

PseudoTerminal::PseudoTerminal()
{
    int slave = -1;
    char name[256] = {};
    if (openpty(&m_master, &slave, name, nullptr, nullptr) != 0)
        return;
    termios raw{};
    tcgetattr(slave, &raw);
    // Raw mode passes bytes unchanged; otherwise the terminal would echo them and translate line
    // ends.
    cfmakeraw(&raw);
    tcsetattr(slave, TCSANOW, &raw);
    ::close(slave);
    m_slavePath = QString::fromLocal8Bit(name);
}

PseudoTerminal::~PseudoTerminal()
{
    hangUp();
}

void PseudoTerminal::hangUp()
{
    if (m_master >= 0)
        ::close(m_master);
    // The reset keeps the destructor from closing the descriptor again after an explicit hang-up.
    m_master = -1;
}

void PseudoTerminal::send(const QByteArray& bytes) const
{
    ASSERT_EQ(::write(m_master, bytes.constData(), size_t(bytes.size())), bytes.size());
}

QByteArray PseudoTerminal::receive(qsizetype expected, int withinMs) const
{
    QByteArray got;
    const QDeadlineTimer deadline(withinMs);
    // One read takes up to 256 bytes, so the result can be longer than asked for; on a timeout or
    // hang-up it is shorter.
    while (got.size() < expected && !deadline.hasExpired()) {
        pollfd p{m_master, POLLIN, 0};
        if (::poll(&p, 1, int(deadline.remainingTime())) <= 0 || !(p.revents & POLLIN))
            break;
        char buffer[256];
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n <= 0)
            break;
        got.append(buffer, n);
    }
    return got;
}

QByteArray PseudoTerminal::readAvailable() const
{
    QByteArray got;
    for (;;) {
        pollfd p{m_master, POLLIN, 0};
        // A closed slave side reads as an error until the port is opened again.
        if (::poll(&p, 1, 0) <= 0 || !(p.revents & POLLIN))
            break;
        char buffer[256];
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n <= 0)
            break;
        got.append(buffer, n);
    }
    return got;
}

} // namespace orvane::test
