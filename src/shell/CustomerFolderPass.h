#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

namespace orvane {

class FolderSet;
class Host;
class RuntimeError;
namespace CustomerFile {
class AccountReader;
}

// The start-up pass over the customer file that gives every account its auxiliary-data
// folders. It reads the file through a reader of its own, a slice of records at a time on the event loop,
// so the start panel is up and answering while it runs; whoever needs the folders (the
// way into the main menu or a customer's data) finishes it first.
class CustomerFolderPass : public QObject {
    Q_OBJECT
public:
    // Records handled in one turn of the event loop.
    static constexpr int SliceRecords = 64;
    // A finish that takes longer than this shows its progress.
    static constexpr int ProgressAfterMs = 500;

    explicit CustomerFolderPass(Host& host);
    ~CustomerFolderPass() override;

    // Begins the pass over the records the customer file holds now; the folders go below
    // the data folder auxName. A missing account folder whose
    // name a file or its Backup copy answers to is left alone (the file stays).
    void start(const QString& auxName);
    // Lets the pass go on by itself, a slice at each turn of the event loop; until then it
    // runs only when finished.
    void runInBackground();
    // Runs the rest of the pass now, showing its progress when it takes long. False when
    // the pass failed: the program then ends with the error's message.
    bool finish();
    // Stops the pass where it is; what was made stays.
    void cancel();

    bool isRunning() const { return m_running; }
    qint32 done() const { return m_next - 1; }
    qint32 total() const { return m_count; }

private:
    // One slice; false once the pass has ended.
    bool step();
    void sliceOnTheEventLoop();
    void stop();
    void handleAccount(QByteArrayView field);
    void fail(const RuntimeError& error);

    Host& m_host;
    QTimer m_timer;
    bool m_running = false;
    bool m_failed = false;
    QString m_auxName;   // "/AuxFiles/"
    bool m_backupAuxExists = false;
    qint32 m_count = 0;
    qint32 m_next = 1;
    std::unique_ptr<CustomerFile::AccountReader> m_customers;
    std::unique_ptr<FolderSet> m_folders;
};

} // namespace orvane
