#pragma once

#include <QString>

namespace orvane::test {

// A small file system of its own (tmpfs) mounted on an existing, empty folder, that a test
// fills to the last page: from then on every write that needs room fails with ENOSPC, as
// on a full disk. Mounting needs the right to (root); where it is missing, mounted() is
// false and why() says so, for the test's skip message.
class SmallDisk {
public:
    explicit SmallDisk(const QString& folder, int kilobytes = 256);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return m_mounted; }
    const QString& why() const { return m_why; }

    // Takes every free byte with a hidden filler file; room() gives it back.
    void fill();
    void room();
    // Fills it but for the given number of bytes (whole pages, as the disk counts them).
    void fillLeaving(qint64 bytes);

private:
    QString m_folder;
    QString m_why;
    bool m_mounted = false;
};

} // namespace orvane::test
