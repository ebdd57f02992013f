/*
 * Plays the user for the program under test: a test queues answers first, and each dialog call
 * takes the front one from the queue for its kind. The kinds have separate queues, so order is
 * checked among message boxes but not between a message box and a font picker. A call with no
 * answer queued records a test failure and still returns, and answers left over fail the test when
 * the host is destroyed. Time is simulated and moves as the program processes events or reads the
 * clock.
 */
#include "support/TestHost.h"

// g++ 12 takes the QString inside a moved std::optional for uninitialised at -O2 (a known
// false alarm); nothing here reads an empty optional's value.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace orvane::test {

TestHost::~TestHost()
{
    EXPECT_TRUE(scriptDone()) << "the test scripted answers that the program never asked for";
}

void TestHost::expectMessage(const QString& prompt, const QString& title, MsgAnswer answer)
{
    // The texts are compared when the box is shown, not here. A mismatch fails the test but still
    // returns the answer, so the program runs on.
    m_messages.emplace_back([prompt, title, answer](const MessageRequest& r) {
        EXPECT_EQ(r.prompt.toStdString(), prompt.toStdString());
        EXPECT_EQ(r.title.toStdString(), title.toStdString());
        return answer;
    });
}

void TestHost::expectMessage(const QString& prompt, const QString& title, MsgButtons buttons,
                             MsgAnswer answer)
{
    m_messages.emplace_back([prompt, title, buttons, answer](const MessageRequest& r) {
        EXPECT_EQ(r.prompt.toStdString(), prompt.toStdString());
        EXPECT_EQ(r.title.toStdString(), title.toStdString());
        EXPECT_EQ(int(r.buttons), int(buttons));
        return answer;
    });
}

void TestHost::expectAnyMessage(std::function<MsgAnswer(const MessageRequest&)> answer)
{
    m_messages.push_back(std::move(answer));
}

// An empty optional is a valid entry and reaches the program as it is.
void TestHost::expectInput(std::optional<QString> answer) { m_inputs.push_back(std::move(answer)); }

void TestHost::expectPrintDialog(bool accept, std::function<void(PrintRequest&)> fill)
{
    m_prints.emplace_back(accept, std::move(fill));
}

void TestHost::expectColor(std::optional<QColor> answer) { m_colors.push_back(answer); }
void TestHost::expectFont(std::optional<QFont> answer) { m_fonts.push_back(answer); }
void TestHost::expectOpenFile(std::optional<QString> answer) { m_files.push_back(answer); }

bool TestHost::scriptDone() const
{
    return m_messages.empty() && m_inputs.empty() && m_prints.empty() && m_colors.empty()
        && m_fonts.empty() && m_files.empty();
}

template <typename T>
static std::optional<T> nextAnswer(std::deque<std::optional<T>>& queue, const char* what)
{
    // An empty queue and a scripted empty answer both return nullopt; only the recorded failure
    // tells them apart.
    if (queue.empty()) {
        ADD_FAILURE() << "unexpected " << what;
        return std::nullopt;
    }
    std::optional<T> answer = std::move(queue.front());
    queue.pop_front();
    return answer;
}

MsgAnswer TestHost::messageBox(const MessageRequest& request)
{
    // Recorded before the script is consulted, so unexpected boxes are listed too.
    prompts.push_back(Prompt{request.prompt, request.title, request.buttons, request.icon});
    if (m_messages.empty()) {
        ADD_FAILURE() << "unexpected message box: \"" << request.prompt.toStdString()
                      << "\" titled \"" << request.title.toStdString() << "\"";
        return closedAnswer(request.buttons);
    }
    // The entry leaves the queue before it runs, so an answer that opens another box or scripts
    // more does not disturb it.
    auto answer = std::move(m_messages.front());
    m_messages.pop_front();
    return answer(request);
}

std::optional<QString> TestHost::inputBox(const QString& prompt, const QString& title,
                                          const QString&)
{
    inputPrompts.push_back(prompt);
    // The temporary string lives until the whole call has returned, so the pointer stays valid
    // inside it.
    return nextAnswer(m_inputs, ("input box \"" + prompt + "\" titled \"" + title + "\"")
                                    .toStdString().c_str());
}

bool TestHost::printDialog(PrintRequest& request)
{
    ++printDialogs;
    if (m_prints.empty()) {
        ADD_FAILURE() << "unexpected print dialog";
        return false;
    }
    auto [accept, fill] = std::move(m_prints.front());
    m_prints.pop_front();
    // A declined dialog leaves the request untouched, even if a fill function was given.
    if (accept && fill)
        fill(request);
    return accept;
}


std::optional<QColor> TestHost::pickColor(const QColor&) { return nextAnswer(m_colors, "colour picker"); }
std::optional<QFont> TestHost::pickFont(const QFont&) { return nextAnswer(m_fonts, "font picker"); }
std::optional<QString> TestHost::pickOpenFile(const OpenFileRequest&)
{
    return nextAnswer(m_files, "file-open box");
}

bool TestHost::openUrl(const QString& url)
{
    // The address is recorded even when the opener is set to fail.
    openedUrls << url;
    return urlOpenerWorks;
}

void TestHost::processEvents()
{
    // Both clocks move before the events are handled, so handlers see the new time. At the default
    // 10 ms, 100 calls pass one simulated second, which lets a waiting loop time out without a
    // real delay.
    monotonic += millisPerProcessEvents;
    clock = clock.addMSecs(millisPerProcessEvents);
    QCoreApplication::processEvents();
    if (onProcessEvents)
        onProcessEvents();
}

void TestHost::showProgress(const QString& text, int, int)
{
    // The state is updated before the callback, which can therefore check the new text and the
    // open window.
    progressTexts.push_back(text);
    progressOpen = true;
    if (onProgress)
        onProgress();
}

} // namespace orvane::test
