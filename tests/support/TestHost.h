#pragma once

#include "platform/host/Host.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

namespace orvane::test {

// A host that answers from a script and records everything the program asked.
// A prompt that the script did not expect fails the test (and is answered with the
// box's cancel or only button, so the code under test can go on).
class TestHost : public Host {
public:
    struct Prompt {
        QString prompt;
        QString title;
        MsgButtons buttons = MsgButtons::OK;
        MsgIcon icon = MsgIcon::None;
    };

    ~TestHost() override;

    // ---- The script ---------------------------------------------------------------
    // The next message box must have this text and title; it is answered with answer.
    void expectMessage(const QString& prompt, const QString& title,
                       MsgAnswer answer = MsgAnswer::OK);
    // As above, also pinning the buttons.
    void expectMessage(const QString& prompt, const QString& title, MsgButtons buttons,
                       MsgAnswer answer);
    // The next message box, whatever it says, runs this (e.g. to check it) and answers.
    void expectAnyMessage(std::function<MsgAnswer(const MessageRequest&)> answer);
    void expectInput(std::optional<QString> answer);
    void expectPrintDialog(bool accept, std::function<void(PrintRequest&)> fill = {});
    void expectColor(std::optional<QColor> answer);
    void expectFont(std::optional<QFont> answer);
    void expectOpenFile(std::optional<QString> answer);
    // True when every scripted answer was used.
    bool scriptDone() const;

    // ---- What the program did -----------------------------------------------------
    std::vector<Prompt> prompts;       // every message box, in order
    std::vector<QString> inputPrompts; // every input box prompt
    QStringList openedUrls;
    int beeps = 0;
    int printDialogs = 0;
    std::vector<QString> progressTexts;   // every text a progress window showed, in order
    bool progressOpen = false;
    std::function<void()> onProgress;     // runs at each progress update
    bool urlOpenerWorks = true;

    // ---- The clock ----------------------------------------------------------------
    QDateTime clock = QDateTime(QDate(2026, 12, 18), QTime(10, 0));
    qint64 monotonic = 0;
    qint64 millisPerProcessEvents = 10;   // each processEvents() moves the clocks this far
    std::function<void()> onProcessEvents;
    qint64 millisPerClockRead = 0;        // each monotonicMs() moves the clock this far

    // Host
    MsgAnswer messageBox(const MessageRequest& request) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override;
    void beep() override { ++beeps; }
    bool printDialog(PrintRequest& request) override;
    std::optional<QColor> pickColor(const QColor& initial) override;
    std::optional<QFont> pickFont(const QFont& initial) override;
    std::optional<QString> pickOpenFile(const OpenFileRequest& request) override;
    bool openUrl(const QString& url) override;
    QDateTime now() override { return clock; }
    qint64 monotonicMs() override { return monotonic += millisPerClockRead; }
    void processEvents() override;
    void showProgress(const QString& text, int value, int maximum) override;
    void hideProgress() override { progressOpen = false; }

private:
    std::deque<std::function<MsgAnswer(const MessageRequest&)>> m_messages;
    std::deque<std::optional<QString>> m_inputs;
    std::deque<std::pair<bool, std::function<void(PrintRequest&)>>> m_prints;
    std::deque<std::optional<QColor>> m_colors;
    std::deque<std::optional<QFont>> m_fonts;
    std::deque<std::optional<QString>> m_files;
};

} // namespace orvane::test
