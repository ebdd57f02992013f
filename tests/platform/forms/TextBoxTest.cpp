// The text box's key, paste, line-end and focus rules.
#include "platform/forms/Buttons.h"
#include "platform/forms/Lists.h"
#include "platform/forms/TextBox.h"
#include "support/TestHost.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orvane {
namespace {

using ::testing::ElementsAre;

// Used by the filter and by the expectations alike, so the wording cannot drift apart between
// them.
const QString kQuoteMessage = QStringLiteral("This character, (\") is invalid for this field");
const QString kInvalidKey = QStringLiteral("Invalid Key entry");

// Fixture with a single-line box in a window and a test host that records beeps and messages in
// place of real ones. Members are initialised in the order they are declared: box calls add, which
// uses layout, which needs window, so that order must stay. The window owns the boxes made with
// new.
class TextBoxTest : public ::testing::Test {
protected:
    QWidget window;
    QVBoxLayout* layout = new QVBoxLayout(&window);
    TextBox& box = add(new TextBox(&window, QStringLiteral("txtBox")));
    test::TestHost host;

    TextBox& add(TextBox* control)
    {
        layout->addWidget(control);
        return *control;
    }
    // Keys go to the inner Qt editor, since that is the widget a person types into.
    void type(TextBox& target, const QString& keys) { QTest::keyClicks(target.editor(), keys); }
    void typeKey(TextBox& target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(target.editor(), key, modifiers);
    }
    // The quote filter of the data-entry boxes: a beep and a message for the refused key.
    void refuseQuotes(TextBox& target)
    {
        // Setting KeyAscii to 0 drops the key. The beep and message come from the handler, so
        // their number tells how often it refused something.
        target.KeyPress = [this](int& KeyAscii) {
            if (KeyAscii == '"') {
                host.beep();
                host.message(kQuoteMessage, kInvalidKey);
                KeyAscii = 0;
            }
        };
    }
};

TEST_F(TextBoxTest, KeyEventsRunDownPressUpInOrder)
{
    std::vector<std::string> events;
    box.KeyDown = [&](int& KeyCode, int Shift) {
        events.push_back("down " + std::to_string(KeyCode) + "/" + std::to_string(Shift));
    };
    box.KeyPress = [&](int& KeyAscii) { events.push_back("press " + std::to_string(KeyAscii)); };
    box.KeyUp = [&](int& KeyCode, int) { events.push_back("up " + std::to_string(KeyCode)); };

    QTest::keyClick(box.editor(), 'A');
    typeKey(box, Qt::Key_Backspace);
    typeKey(box, Qt::Key_Return);
    typeKey(box, Qt::Key_Delete, Qt::ControlModifier);
    typeKey(box, Qt::Key_Tab);   // moves the focus; no key of the box's

    // QTest presses and releases Ctrl around Delete, hence the 17 events, and the 2 after the
    // slash is Ctrl held down. Delete makes no character, so it has no press event, while
    // Backspace and Return have one.
    EXPECT_THAT(events, ElementsAre("down 65/0", "press 65", "up 65", "down 8/0", "press 8",
                                    "up 8", "down 13/0", "press 13", "up 13", "down 17/2",
                                    "down 46/2", "up 46", "up 17"));
}

TEST_F(TextBoxTest, DroppedKeyNeverReachesTheBox_ReplacedKeyTypesTheReplacement)
{
    QStringList seen;
    box.setText(QString());
    // For "axb", a becomes A (97 - 32 = 65), x is dropped, and b is therefore still judged against
    // "A".
    box.KeyPress = [&](int& KeyAscii) {
        seen << box.Text();
        if (KeyAscii == 'x')
            KeyAscii = 0;
        else if (KeyAscii >= 'a' && KeyAscii <= 'z')
            KeyAscii -= 'a' - 'A';
    };
    type(box, QStringLiteral("axb"));
    EXPECT_EQ(box.Text(), QStringLiteral("AB"));
    EXPECT_EQ(seen, (QStringList{"", "A", "A"})) << "the handler sees the text before the key";

    box.KeyPress = [](int& KeyAscii) {
        if (KeyAscii == 8)
            KeyAscii = 0;
    };
    typeKey(box, Qt::Key_Backspace);
    EXPECT_EQ(box.Text(), QStringLiteral("AB")) << "a dropped Backspace deletes nothing";
}

TEST_F(TextBoxTest, KeyDownMayEmptyTheBoxBeforeTheKeyIsTyped)
{
    box.setText(QStringLiteral("0"));
    // KeyDown runs before the character is inserted, so clearing the placeholder zero here yields
    // "5" and not "05".
    box.KeyDown = [&](int&, int) {
        if (box.Text() == QLatin1String("0"))
            box.setText(QString());
    };
    type(box, QStringLiteral("5"));
    EXPECT_EQ(box.Text(), QStringLiteral("5"));
}

TEST_F(TextBoxTest, PasteWithARefusedCharacterIsRefusedWhole)
{
    box.setText(QStringLiteral("ab"));
    int changes = 0;
    box.Change = [&] { ++changes; };
    refuseQuotes(box);
    host.expectMessage(kQuoteMessage, kInvalidKey);

    // The x passes and the first quote is refused, which discards the x as well. The second quote
    // must not reach the handler, or there would be two beeps and two messages.
    QGuiApplication::clipboard()->setText(QStringLiteral("x\"y\"z"));
    typeKey(box, Qt::Key_V, Qt::ControlModifier);

    EXPECT_EQ(box.Text(), QStringLiteral("ab"));
    EXPECT_EQ(host.prompts.size(), 1u) << "the handler's message is shown once";
    EXPECT_EQ(host.beeps, 1);
    EXPECT_EQ(changes, 0);
}

TEST_F(TextBoxTest, PasteGoesThroughKeyPressAsTyping)
{
    box.setText(QStringLiteral("1"));
    int changes = 0;
    box.Change = [&] { ++changes; };
    // Only digits, and at most one point: the second point of the paste is judged against
    // the text the first one made.
    box.KeyPress = [&](int& KeyAscii) {
        // The handler reads Text while the paste is under way, so each accepted character must
        // already show there.
        if (KeyAscii == '.' && box.Text().contains(QLatin1Char('.')))
            KeyAscii = 0;
        else if (KeyAscii == ',')
            KeyAscii = '.';
    };
    box.pasteText(QStringLiteral(",5"));
    EXPECT_EQ(box.Text(), QStringLiteral("1.5"));
    // Two characters went in but Change ran once: a paste counts as one change.
    EXPECT_EQ(changes, 1);

    // The 2 is accepted, then the point is refused because the text already has one, and the 2 is
    // taken back without a Change.
    box.pasteText(QStringLiteral("2.5"));
    EXPECT_EQ(box.Text(), QStringLiteral("1.5"));
    EXPECT_EQ(changes, 1);
}

TEST_F(TextBoxTest, MultiLinePasteAndDropAreFilteredToo)
{
    TextBox& memo = add(new TextBox(&window, QStringLiteral("txtMemo"), true));
    refuseQuotes(memo);
    host.expectMessage(kQuoteMessage, kInvalidKey);
    QGuiApplication::clipboard()->setText(QStringLiteral("say \"hi\""));
    // Calls the editor's own paste, with no key event, so a filter that only watched for Ctrl+V
    // would miss it.
    static_cast<QPlainTextEdit*>(memo.editor())->paste();
    EXPECT_EQ(memo.Text(), QString());

    QGuiApplication::clipboard()->setText(QStringLiteral("one\ntwo"));
    static_cast<QPlainTextEdit*>(memo.editor())->paste();
    EXPECT_EQ(memo.Text(), QStringLiteral("one\r\ntwo"));
}

TEST_F(TextBoxTest, ContextMenuPasteIsFilteredToo)
{
    refuseQuotes(box);
    host.expectMessage(kQuoteMessage, kInvalidKey);
    QGuiApplication::clipboard()->setText(QStringLiteral("a\"b"));
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), QPoint(2, 2));
    QCoreApplication::sendEvent(box.editor(), &event);

    QAction* paste = nullptr;
    for (QMenu* menu : box.editor()->findChildren<QMenu*>()) {
        for (QAction* action : menu->actions()) {
            // The menu text may carry its shortcut after a tab, so only the part before it is
            // compared. Using Qt's own translated label keeps the match working in other
            // languages.
            if (action->text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr("&Paste"))
                paste = action;
        }
    }
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    EXPECT_EQ(box.Text(), QString());
    EXPECT_EQ(host.prompts.size(), 1u);
}

TEST_F(TextBoxTest, MultiLineTextHoldsCrLf)
{
    TextBox& memo = add(new TextBox(&window, QStringLiteral("txtMemo"), true));
    for (const QString& given : {QStringLiteral("one\r\ntwo\r\n"), QStringLiteral("one\ntwo\n")}) {
        memo.setText(given);
        EXPECT_EQ(memo.Text(), QStringLiteral("one\r\ntwo\r\n"));
    }
    // In "one\r\ntwo" the CR is at 3, the LF at 4 and the t at 5, so position 5 starts the second
    // line.
    memo.setSelStart(5);
    EXPECT_EQ(memo.SelStart(), 5) << "positions count CR LF as two";
    memo.setSelLength(3);
    EXPECT_EQ(memo.SelText(), QStringLiteral("two"));

    memo.setText(QStringLiteral("a"));
    memo.setSelStart(1);
    typeKey(memo, Qt::Key_Return);
    type(memo, QStringLiteral("b"));
    EXPECT_EQ(memo.Text(), QStringLiteral("a\r\nb"));
}

TEST_F(TextBoxTest, ChangeRunsForTextSetFromCode)
{
    int changes = 0;
    box.Change = [&] { ++changes; };
    box.setText(QStringLiteral("new"));
    box.setText(QStringLiteral("new"));
    type(box, QStringLiteral("s"));
    // One for the first setText and one for the typed s; setting the same text again runs nothing.
    EXPECT_EQ(changes, 2);
}

TEST_F(TextBoxTest, MaxLengthLimitsTypingAndPasting)
{
    box.setMaxLength(3);
    box.KeyPress = [](int&) {};
    type(box, QStringLiteral("ab"));
    // Only one place is left, so c goes in and "def" is cut off. Unlike a refused character,
    // excess length does not reject the whole paste.
    box.pasteText(QStringLiteral("cdef"));
    EXPECT_EQ(box.Text(), QStringLiteral("abc"));
}

TEST_F(TextBoxTest, MaxLengthNeverCutsATextThatIsAlreadyThere)
{
    box.setMaxLength(2);
    box.setText(QStringLiteral("Bavaria"));
    EXPECT_EQ(box.Text(), QStringLiteral("Bavaria")) << "text from code stays whole";
    // Raising the limit and lowering it again checks that neither step touches the seven letters.
    box.setMaxLength(55);
    box.setMaxLength(2);
    EXPECT_EQ(box.Text(), QStringLiteral("Bavaria")) << "lowering the limit cuts nothing";
    box.KeyPress = [](int&) {};
    type(box, QStringLiteral("x"));
    EXPECT_EQ(box.Text(), QStringLiteral("Bavaria")) << "but it takes no more typing";
}

// Adds a second box and a button to move the focus to. The button is a member, so it is destroyed
// before the window and leaves its parent in time; otherwise the window would try to delete it
// too.
class FocusTest : public TextBoxTest {
protected:
    void SetUp() override
    {
        layout->addWidget(&button);
        window.show();
        window.activateWindow();
        // Focus events need an active window, so no test body starts until it is one.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    TextBox& other = add(new TextBox(&window, QStringLiteral("txtOther")));
    CommandButton button{&window, QStringLiteral("cmdGo"), QStringLiteral("&Go")};
};

TEST_F(FocusTest, LeavingRuleTakesTheFocusBackOnceWithoutPingPong)
{
    int boxLeft = 0;
    int otherLeft = 0;
    box.LostFocus = [&] {
        ++boxLeft;
        // LostFocus runs in the middle of the focus change, so the message and the return of the
        // focus are put off to the event loop, which the qWait below runs.
        returnFocusLater(&box, [&] {
            host.beep();
            host.message(QStringLiteral("bad"), QStringLiteral("Check"));
        });
    };
    other.LostFocus = [&] { ++otherLeft; };
    host.expectMessage(QStringLiteral("bad"), QStringLiteral("Check"));

    box.SetFocus();
    other.SetFocus();
    EXPECT_EQ(boxLeft, 1);
    EXPECT_EQ(host.prompts.size(), 0u) << "the message waits until the focus change is over";

    QTest::qWait(20);
    EXPECT_EQ(host.prompts.size(), 1u);
    EXPECT_EQ(host.beeps, 1);
    EXPECT_TRUE(box.editor()->hasFocus());
    EXPECT_EQ(otherLeft, 0) << "handing the focus back runs no leaving rule of the other box";
    EXPECT_EQ(boxLeft, 1);
}

TEST_F(FocusTest, ButtonShortcutMovesTheFocusBeforeItClicks)
{
    std::vector<std::string> events;
    box.LostFocus = [&] { events.push_back("box LostFocus"); };
    button.Click = [&] { events.push_back("Click"); };
    box.SetFocus();
    // The key goes to the window, as a shortcut does, and the ampersand in "&Go" makes it Alt+G.
    // The box's leaving rule must run first so that Click can rely on its outcome.
    QTest::keyClick(&window, Qt::Key_G, Qt::AltModifier);
    EXPECT_THAT(events, ElementsAre("box LostFocus", "Click"));
    EXPECT_TRUE(button.hasFocus());
}

TEST_F(FocusTest, EditableComboRaisesFocusAndKeyEventsForTheTypingUser)
{
    ComboBox combo(&window, QStringLiteral("cboPrice"), ComboBox::DropdownCombo);
    layout->addWidget(&combo);
    combo.show();
    int got = 0;
    int lost = 0;
    combo.GotFocus = [&] { ++got; };
    combo.LostFocus = [&] { ++lost; };
    combo.KeyPress = [](int& KeyAscii) {
        if (KeyAscii == 'x')
            KeyAscii = 0;
    };
    combo.SetFocus();
    // Typing goes to whichever widget really holds the focus after SetFocus, so the test does not
    // depend on how the combo is built inside.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1x2"));
    box.SetFocus();
    EXPECT_EQ(combo.Text(), QStringLiteral("12"));
    // Three keys, one of them dropped, must not raise further focus events: one on entering and
    // one on leaving.
    EXPECT_EQ(got, 1);
    EXPECT_EQ(lost, 1);
}

} // namespace
} // namespace orvane
