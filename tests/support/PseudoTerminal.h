#pragma once

#include <QByteArray>
#include <QString>

namespace orvane::test {

// A pseudo-terminal pair that plays the far end of a serial port: the program opens the
// slave side as its port, the test reads and writes the master side.
class PseudoTerminal {
public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // Empty when no pseudo-terminal could be had.
    const QString& slavePath() const { return m_slavePath; }

    void send(const QByteArray& bytes) const;
    // What the port sent, gathered until `expected` bytes came or the time ran out.
    QByteArray receive(qsizetype expected, int withinMs = 1000) const;
    // What the port sent that is waiting now, without waiting for more.
    QByteArray readAvailable() const;
    // Closes the far end, as a modem that is unplugged or hangs up the line.
    void hangUp();

private:
    int m_master = -1;
    QString m_slavePath;
};

} // namespace orvane::test
