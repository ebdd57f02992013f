#pragma once

#include "platform/host/Host.h"

#include <QElapsedTimer>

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

private:
    QElapsedTimer m_clock;
};

} // namespace orvane
