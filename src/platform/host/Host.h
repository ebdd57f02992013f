#pragma once

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QString>
#include <optional>

namespace orvane {

// The buttons and icon of a message box, as the original's MsgBox style combined them.
enum class MsgButtons { OK, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };

// The answer of a message box; the values are the original's.
enum class MsgAnswer { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct MessageRequest {
    QString prompt;
    MsgButtons buttons = MsgButtons::OK;
    MsgIcon icon = MsgIcon::None;
    QString title;
};

// What the print dialog offers and what the user chose there.
struct PrintRequest {
    QString printerName;      // empty: the default printer
    // Non-empty: print to this PDF file. Offered, it is the file of the last print to a
    // file, and printing to a file is then the dialog's first choice.
    QString outputFile;
    QString documentName;     // what the document holds ("Invoice 20260001")
    // The PDF file the dialog proposes for printing to a file: named after the document,
    // in the folder printed to last, and not there yet.
    QString proposedFile;
    int copies = 1;
    int fromPage = 0;         // 0: all pages
    int toPage = 0;
    bool landscape = false;
    bool offerPageRange = true;   // false: the dialog offers no choice of pages
    bool collate = false;         // the collate box starts ticked
};

struct OpenFileRequest {
    QString title;
    QString filter;           // Qt filter text, e.g. "Pictures (*.bmp *.jpg)"
    QString initialFolder;
};

// The one way the program reaches a person, the desktop and the clock.
// The real host uses Qt dialogs; tests script the answers and record every prompt.
class Host {
public:
    virtual ~Host() = default;

    virtual MsgAnswer messageBox(const MessageRequest& request) = 0;
    // The input box: nullopt when the user chose Cancel.
    virtual std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                            const QString& defaultText) = 0;
    virtual void beep() = 0;

    // Common-dialog pickers: nullopt (or false) when the user cancelled.
    virtual bool printDialog(PrintRequest& request) = 0;
    virtual std::optional<QColor> pickColor(const QColor& initial) = 0;
    virtual std::optional<QFont> pickFont(const QFont& initial) = 0;
    virtual std::optional<QString> pickOpenFile(const OpenFileRequest& request) = 0;

    // Hands a web address to the desktop's handler; false when none took it.
    virtual bool openUrl(const QString& url) = 0;

    // The clock: local date and time, and a monotonic count of milliseconds for waits.
    virtual QDateTime now() = 0;
    virtual qint64 monotonicMs() = 0;
    // Lets pending events run (the original's DoEvents); a test host may advance its clock.
    virtual void processEvents() = 0;

    // What closing a message box without choosing a button answers: its Cancel, else its
    // only button (No for Yes/No, Abort for Abort/Retry/Ignore). Every host answers so.
    static MsgAnswer closedAnswer(MsgButtons buttons);

    // A window that shows how far a long piece of work has come while the user waits for
    // it: shown or updated by each call, closed by hideProgress(). The default shows none.
    virtual void showProgress(const QString& text, int value, int maximum)
    {
        Q_UNUSED(text);
        Q_UNUSED(value);
        Q_UNUSED(maximum);
    }
    virtual void hideProgress() {}

    // Convenience for the common one-button message.
    MsgAnswer message(const QString& prompt, const QString& title,
                      MsgButtons buttons = MsgButtons::OK, MsgIcon icon = MsgIcon::None)
    {
        return messageBox(MessageRequest{prompt, buttons, icon, title});
    }
};

} // namespace orvane
