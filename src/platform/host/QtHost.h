#pragma once

#include "platform/host/Host.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <memory>

class QTextBrowser;
class QUrl;

namespace orvane {

// The real host: Qt's dialogs on the user's desktop.
class QtHost : public Host {
public:
    QtHost();
    ~QtHost() override;

    MsgAnswer messageBox(const MessageRequest& request) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override;
    void beep() override;
    bool printDialog(PrintRequest& request) override;
    std::optional<QColor> pickColor(const QColor& initial) override;
    std::optional<QFont> pickFont(const QFont& initial) override;
    std::optional<QString> pickOpenFile(const OpenFileRequest& request) override;
    // A local page that no program on the desktop opens (a machine without a browser) is
    // shown in the program's own help window; a web address is then not opened.
    bool openUrl(const QString& url) override;
    // The help window while it is open.
    QTextBrowser* helpWindow() const;
    QDateTime now() override;
    qint64 monotonicMs() override;
    void processEvents() override;
    void showProgress(const QString& text, int value, int maximum) override;
    void hideProgress() override;

protected:
    // Hands the address to the desktop's handler.
    virtual bool desktopOpens(const QUrl& url);

private:
    void showHelp(const QUrl& page);

    QElapsedTimer m_clock;
    QPointer<QTextBrowser> m_help;
    std::unique_ptr<QProgressDialog> m_progress;
};

} // namespace orvane
