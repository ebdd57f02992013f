/*
 * Puts one text box over two Qt editors, a line edit or a plain text edit, chosen at construction.
 * Callers see line breaks as CR LF and positions counted to match, while the editors hold LF, so
 * text and positions are converted on the way in and out. Pasted and dropped text is led to
 * pasteText(), which offers it to KeyPress character by character as if typed. Change comes from
 * the editor's own signal, except after such a paste, when it is raised once at the end.
 */
#include "platform/forms/TextBox.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QValidator>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QVBoxLayout>

namespace orvane {

namespace {

// For several lines "a\r\nb" becomes "a\nb"; for a single line the breaks are dropped and it
// becomes "ab". CR LF has to be replaced before a lone CR, or each pair would turn into two
// breaks.
QString toQtText(const QString& text, bool multiLine)
{
    QString t = text;
    if (multiLine) {
        t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    } else {
        t.remove(QLatin1Char('\r'));
        t.remove(QLatin1Char('\n'));
    }
    return t;
}

// The paste entry of the line edit's own context menu. Recent Qt names it; older Qt only
// gives it the translated caption, which QLineEdit's own tr() context reproduces.
bool isPasteEntry(const QAction* action)
{
    // The caption may carry its shortcut after a tab, so only the part before the tab is compared.
    return action->objectName() == QLatin1String("edit-paste")
        || action->text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr("&Paste");
}

// Takes over the line edit's own ways of inserting foreign text (context menu, drop, middle
// click), so that they pass through the owner's pasteText().
class LineEditor : public QLineEdit {
public:
    explicit LineEditor(TextBox* owner) : QLineEdit(owner), m_owner(owner)
    {
        setDragEnabled(false);
    }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        QMenu* menu = createStandardContextMenu();
        for (QAction* action : menu->actions()) {
            if (isPasteEntry(action)) {
                // Cuts Qt's own paste from the entry; otherwise the text would go in twice, once
                // without KeyPress.
                disconnect(action, &QAction::triggered, nullptr, nullptr);
                connect(action, &QAction::triggered, this, [this] {
                    m_owner->pasteText(QGuiApplication::clipboard()->text());
                });
            }
        }
        // popup() returns at once, so the menu has to delete itself when it closes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
    }

    void dropEvent(QDropEvent* event) override
    {
        if (isReadOnly() || !event->mimeData()->hasText()) {
            event->ignore();
            return;
        }
        // pasteText() inserts at the cursor, so the cursor goes to the drop point first.
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        m_owner->pasteText(event->mimeData()->text());
        event->acceptProposedAction();
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Applies only where the platform has a mouse selection. Returning before the base class
        // keeps the line edit from inserting the selection a second time.
        if (event->button() == Qt::MiddleButton
            && QGuiApplication::clipboard()->supportsSelection()) {
            m_owner->pasteText(QGuiApplication::clipboard()->text(QClipboard::Selection));
            return;
        }
        QLineEdit::mouseReleaseEvent(event);
    }

private:
    TextBox* m_owner;
};

class PlainEditor : public QPlainTextEdit {
public:
    explicit PlainEditor(TextBox* owner) : QPlainTextEdit(owner), m_owner(owner)
    {
        setTabChangesFocus(true);
    }

protected:
    // Paste, the context menu's paste and drops all arrive here.
    void insertFromMimeData(const QMimeData* source) override
    {
        if (source->hasText())
            m_owner->pasteText(source->text());
    }

private:
    TextBox* m_owner;
};

} // namespace

// Exactly one of m_line and m_plain is set here and stays so; the other methods test m_line to
// tell which editor is in use.
TextBox::TextBox(QWidget* parent, const QString& name, bool multiLine)
    : Control<QWidget>(parent, name)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget* edit = nullptr;
    if (multiLine) {
        m_plain = new PlainEditor(this);
        edit = m_plain;
        connect(m_plain, &QPlainTextEdit::textChanged, this, [this] { textChanged(); });
    } else {
        m_line = new LineEditor(this);
        edit = m_line;
        connect(m_line, &QLineEdit::textChanged, this, [this] { textChanged(); });
        // Takes on the line edit's size policy, so that layouts treat the box like a plain line
        // edit.
        setSizePolicy(m_line->sizePolicy());
    }
    layout->addWidget(edit);
    setFocusProxy(edit);
    setFocusPolicy(edit->focusPolicy());
    focusRelay()->watch(edit);
    // Lets eventFilter() see double clicks, which reach the inner editor and not this widget.
    edit->installEventFilter(this);
    m_keys = new KeyRelay(this, edit, *this);
    // Only the line edit needs this; the plain editor's paste arrives in insertFromMimeData().
    if (m_line)
        m_keys->onPasteKey = [this] { pasteFromClipboard(); };
}

QWidget* TextBox::editor() const
{
    return m_line ? static_cast<QWidget*>(m_line) : m_plain;
}

QString TextBox::Text() const
{
    if (m_line)
        return m_line->text();
    QString text = m_plain->toPlainText();
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

// The limit of a box stops typing and pasting beyond it, and nothing else: a text put in
// from code, or one that was longer before the limit was lowered, stays whole (the line
// edit's own limit would cut it).
class TextBox::LengthLimit : public QValidator {
public:
    LengthLimit(QLineEdit* edit, int length) : QValidator(edit), m_length(length)
    {
        // The text before an edit: while an edit is judged, the line edit already holds
        // the new one.
        m_before = edit->text().size();
        // This signal comes after the edit was judged, so validate() still sees the earlier
        // length.
        connect(edit, &QLineEdit::textChanged, this,
                [this](const QString& text) { m_before = text.size(); });
    }
    // A text put in from code is taken whole, however long.
    void expect(qsizetype length) { m_before = std::max(m_before, length); }
    State validate(QString& input, int&) const override
    {
        // With a limit of 5 and a text of 8 set from code, deleting down to 7 is accepted, and
        // typing a ninth character is refused. Once at 7, going back to 8 is refused too.
        return input.size() <= m_length || input.size() <= m_before ? Acceptable : Invalid;
    }

private:
    int m_length;
    qsizetype m_before = 0;
};

void TextBox::setText(const QString& text)
{
    const QString t = toQtText(text, MultiLine());
    if (m_line) {
        // Has to come before setText(), whose text the validator judges at once.
        if (m_limit)
            m_limit->expect(t.size());
        m_line->setText(t);
    } else if (m_plain->toPlainText() != t) {
        m_plain->setPlainText(t);
    }
}

bool TextBox::Locked() const
{
    return m_line ? m_line->isReadOnly() : m_plain->isReadOnly();
}

void TextBox::setLocked(bool on)
{
    if (m_line)
        m_line->setReadOnly(on);
    else
        m_plain->setReadOnly(on);
}


void TextBox::setMaxLength(int length)
{
    m_maxLength = length;
    if (!m_line)
        return;
    delete m_limit;
    // Zero or less means no limit. A new limit starts from the length of the present text, so
    // lowering it cuts nothing. For several lines the number is only stored.
    m_limit = length > 0 ? new LengthLimit(m_line, length) : nullptr;
    m_line->setValidator(m_limit);
}

void TextBox::setAccessibleName(const QString& name)
{
    // The name goes to the inner editor as well, since that is the widget holding the focus.
    QWidget::setAccessibleName(name);
    editor()->setAccessibleName(name);
}

void TextBox::setAlignment(Qt::Alignment alignment)
{
    if (m_line)
        m_line->setAlignment(alignment);
}

void TextBox::textChanged()
{
    // During a paste by characters pasteText() decides itself whether Change is due.
    if (!m_pasting)
        fire(this, Change);
}

// Positions: Qt's text has LF where ours has CR LF.
int TextBox::toOwn(int qtPosition) const
{
    if (m_line)
        return qtPosition;
    const QString text = m_plain->toPlainText();
    // Adds one for each line break before the position: in "a\nb" the place before b is 2 for Qt
    // and 3 for callers.
    return qtPosition + int(QStringView(text).left(qtPosition).count(QLatin1Char('\n')));
}

int TextBox::toQt(int ownPosition) const
{
    if (m_line)
        return ownPosition;
    const QString text = m_plain->toPlainText();
    int own = 0;
    int qt = 0;
    // Walks both counts together. A position between CR and LF lands after the break (2 in
    // "a\r\nb" gives 2, before b), and one past the end stops at the end.
    while (qt < text.size() && own < ownPosition) {
        own += text.at(qt) == QLatin1Char('\n') ? 2 : 1;
        ++qt;
    }
    return qt;
}

// Gives the selection in Qt positions: anchor is the end that stays, position the end with the
// cursor. Without a selection the two are equal.
void TextBox::selection(int& anchor, int& position) const
{
    if (m_line) {
        position = m_line->cursorPosition();
        anchor = position;
        if (m_line->hasSelectedText()) {
            const int start = m_line->selectionStart();
            const int end = m_line->selectionEnd();
            // The line edit does not tell its anchor, but it is the end where the cursor is not: 2
            // to 5 selected leftwards has the cursor at 2 and the anchor at 5.
            anchor = position == start ? end : start;
        }
    } else {
        const QTextCursor cursor = m_plain->textCursor();
        anchor = cursor.anchor();
        position = cursor.position();
    }
}

void TextBox::select(int anchor, int position)
{
    if (m_line) {
        // A negative length selects leftwards and leaves the cursor at the left end, so the
        // direction given by selection() is kept.
        m_line->setSelection(anchor, position - anchor);
    } else {
        QTextCursor cursor = m_plain->textCursor();
        // The first call moves both ends, the second only the cursor end. textCursor() gives a
        // copy, hence setTextCursor() afterwards.
        cursor.setPosition(anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        m_plain->setTextCursor(cursor);
    }
}

int TextBox::SelStart() const
{
    int anchor = 0;
    int position = 0;
    selection(anchor, position);
    return toOwn(std::min(anchor, position));
}

int TextBox::SelLength() const
{
    int anchor = 0;
    int position = 0;
    selection(anchor, position);
    // Both ends are converted before subtracting, so a selected line break counts as 2, matching
    // Text().
    return toOwn(std::max(anchor, position)) - toOwn(std::min(anchor, position));
}

void TextBox::setSelStart(int start)
{
    const int at = toQt(std::max(0, start));
    // Drops any selection, so a caller sets SelStart first and SelLength after it.
    select(at, at);
}

void TextBox::setSelLength(int length)
{
    const int start = SelStart();
    select(toQt(start), toQt(start + std::max(0, length)));
}

QString TextBox::SelText() const
{
    return Text().mid(SelStart(), SelLength());
}

void TextBox::setSelText(const QString& text)
{
    // Replaces the selection, or inserts at the cursor when there is none.
    const QString t = toQtText(text, MultiLine());
    if (m_line)
        m_line->insert(t);
    else
        m_plain->textCursor().insertText(t);
}

// Text and positions are kept in the editor's own form, so restore() can put them back without
// converting.
TextBox::Snapshot TextBox::snapshot() const
{
    Snapshot state;
    state.text = m_line ? m_line->text() : m_plain->toPlainText();
    selection(state.anchor, state.position);
    return state;
}

void TextBox::restore(const Snapshot& state)
{
    if (m_line)
        m_line->setText(state.text);
    else
        m_plain->setPlainText(state.text);
    // Comes after the text, because setting the text moves the cursor.
    select(state.anchor, state.position);
}

void TextBox::pasteFromClipboard()
{
    pasteText(QGuiApplication::clipboard()->text());
}

void TextBox::pasteText(const QString& text)
{
    if (Locked())
        return;
    const QString t = toQtText(text, MultiLine());
    if (t.isEmpty())
        return;
    // With no handler to ask, or with events suppressed, the text goes in as one piece and the
    // editor's signal raises Change.
    if (!KeyPress || eventsSuppressed(this)) {
        setSelText(t);
        return;
    }
    const Snapshot before = snapshot();
    {
        m_pasting = true;
        // Keeps the editor silent while characters go in one by one, so no Change runs for a
        // half-pasted text.
        const QSignalBlocker blocker(editor());
        for (const QChar c : t) {
            // A line break is offered as 13, the code of the Enter key.
            int code = c == QLatin1Char('\n') ? 13 : c.unicode();
            KeyPress(code);
            // The handler may alter the code, and 0 refuses the character. One refusal undoes the
            // whole paste: with a digits-only handler, "12a4" leaves the box as it was and no
            // Change runs.
            if (code == 0) {
                restore(before);
                m_pasting = false;
                return;
            }
            m_keys->typeCode(code);
        }
        m_pasting = false;
    }
    // The signals were blocked, so the texts are compared instead, and Change runs once if they
    // differ.
    if (snapshot().text != before.text)
        textChanged();
}

bool TextBox::eventFilter(QObject* watched, QEvent* event)
{
    // Only watches: the event still goes on, so the editor can select the word as usual.
    if (watched == editor() && event->type() == QEvent::MouseButtonDblClick)
        fire(this, DblClick);
    return Control<QWidget>::eventFilter(watched, event);
}

} // namespace orvane
