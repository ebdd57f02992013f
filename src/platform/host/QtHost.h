#pragma once

#include "platform/host/Host.h"

#include <QElapsedTimer>
#include <QProgressDialog>
#include <memory>

namespace orvane {

// The real host: Qt's dialogs on the user's desktop.
class QtHost : public Host {
public:
    QtHost();

    MsgAnswer messageBox(const MessageRequest& request) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override;
    void beep() override;
    bool printDialog(PrintRequest& request) override;
    std::optional<QColor> pickColor(const QColor& initial) override;
    std::optional<QFont> pickFont(const QFont& initial) override;
    std::optional<QString> pickOpenFile(const OpenFileRequest& request) override;
    bool openUrl(const QString& url) override;
    QDateTime now() override;
    qint64 monotonicMs() override;
    void processEvents() override;
    void showProgress(const QString& text, int value, int maximum) override;
    void hideProgress() override;

private:
    QElapsedTimer m_clock;
    std::unique_ptr<QProgressDialog> m_progress;
};

} // namespace orvane
