#pragma once

#include "platform/forms/Control.h"
#include "platform/forms/KeyRelay.h"

class QLineEdit;
class QPlainTextEdit;

namespace orvane {

// The text box, single- or multi-line. A multi-line box holds CR LF line ends, as the
// original's did: Text() gives them and setText() takes CR LF or LF.
// Change runs for every change of the text, also one made from code.
// Pasted and dropped text goes through KeyPress character by character, as if typed:
// when the handler drops any character, nothing of the paste goes in.
class TextBox : public Control<QWidget>, public KeyEvents {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent, const QString& name = {}, bool multiLine = false);

    std::function<void()> Change;
    std::function<void()> DblClick;

    bool MultiLine() const { return m_plain != nullptr; }
    QString Text() const;
    void setText(const QString& text);
    bool Locked() const;
    void setLocked(bool on);
    // 0: no limit. Applies to typing and pasting into a single-line box.
    int MaxLength() const { return m_maxLength; }
    void setMaxLength(int length);
    // Positions count characters of Text(), CR LF as two.
    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);
    QString SelText() const;
    void setSelText(const QString& text);
    void setAccessibleName(const QString& name);
    void setAlignment(Qt::Alignment alignment);

    // The widget that takes the typing (a QLineEdit or a QPlainTextEdit).
    QWidget* editor() const;

    // Inserts text at the caret as a paste does: judged by KeyPress character by character.
    void pasteText(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Snapshot {
        QString text;
        int anchor = 0;
        int position = 0;
    };
    Snapshot snapshot() const;
    void restore(const Snapshot& state);
    void textChanged();
    void pasteFromClipboard();
    int toOwn(int qtPosition) const;
    int toQt(int ownPosition) const;
    void selection(int& anchor, int& position) const;
    void select(int anchor, int position);

    class LengthLimit;
    QLineEdit* m_line = nullptr;
    LengthLimit* m_limit = nullptr;
    QPlainTextEdit* m_plain = nullptr;
    KeyRelay* m_keys = nullptr;
    int m_maxLength = 0;
    bool m_pasting = false;
};

} // namespace orvane
