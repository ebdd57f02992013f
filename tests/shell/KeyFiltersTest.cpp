/*
 * Checks the filters that judge a typed key and return it to let it pass or 0 to swallow it,
 * together with the currency formatting of a box and the joining of a person's name. Some filters
 * refuse silently; others beep, show a message and bring the focus back to the box. Messages are
 * scripted: a test announces the expected text to host before the call, then checks scriptDone,
 * the recorded prompts and the count of beeps. The fixture supplies two text boxes in one window,
 * the second serving mainly as a place for the focus to be taken away to.
 */
#include "platform/forms/Lists.h"
#include "platform/forms/TextBox.h"
#include "shell/KeyFilters.h"
#include "support/ProgramFixture.h"

#include <QApplication>
#include <QWidget>

using namespace orvane;
using namespace orvane::KeyFilters;

namespace {

// Backspace reaches the filters as a character like the rest, so they have to let it pass or the
// user could not delete.
constexpr int kBackspace = 8;
const QString kInvalidTitle = QStringLiteral("Invalid Key entry");

QString refusal(QChar c)
{
    return QStringLiteral("This character, (") + c + QStringLiteral(") is invalid for this field");
}

class KeyFilters : public test::ProgramFixture {
protected:
    void SetUp() override
    {
        test::ProgramFixture::SetUp();
        // Both boxes get window as their parent and no test deletes them, as Qt destroys children
        // with their parent.
        box = new TextBox(&window, QStringLiteral("txtBox"));
        other = new TextBox(&window, QStringLiteral("txtOther"));
        other->move(0, 40);
    }
    // Shows the window with the focus in the other box, so that a refusal must bring it back.
    void focusElsewhere()
    {
        window.show();
        // A widget holds the keyboard focus only while its window is active, so hasFocus would
        // fail without this step.
        QApplication::setActiveWindow(&window);
        other->SetFocus();
        QApplication::processEvents();
    }

    QWidget window;
    TextBox* box = nullptr;
    TextBox* other = nullptr;
};

// text is what the box holds before the key arrives; expected is the key itself if it passes and 0
// if it is refused.
struct KeyCase {
    const char* text;
    int key;
    int expected;
};

} // namespace

TEST_F(KeyFilters, NumericKeyFilter_DigitsAndOnePointNoLeadingZero_Silently)
{
    // The text decides about zero and the point: '0' is refused in an empty box but passes after
    // "5", and '.' passes in an empty box but not in "12.5". A minus is refused even at the start,
    // so no negative number can be typed.
    const KeyCase cases[] = {
        {"", '0', 0},          {"", '5', '5'},       {"", '.', '.'},
        {"12.5", '.', 0},      {"12.5", '3', '3'},   {"5", '0', '0'},
        {"", '-', 0},          {"12", '-', 0},       {"12", 'a', 0},
        {"", kBackspace, kBackspace},                {"12.5", kBackspace, kBackspace},
        {"", ',', 0},          {"", ' ', 0},
    };
    for (const KeyCase& c : cases) {
        box->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(NumericKeyFilter(c.key, *box), c.expected)
            << "box \"" << c.text << "\" key " << c.key;
    }
    EXPECT_TRUE(host.prompts.empty());
    EXPECT_EQ(host.beeps, 0);
}

TEST_F(KeyFilters, DigitKeyFilter_DigitsAndBackspaceOnly)
{
    for (int key : {int('0'), int('7'), int('9'), kBackspace})
        EXPECT_EQ(DigitKeyFilter(key), key) << key;
    // 13 is the Enter key, which is swallowed too. This filter takes no box, so it judges the key
    // alone.
    for (int key : {int('.'), int('-'), int('a'), int(' '), 13})
        EXPECT_EQ(DigitKeyFilter(key), 0) << key;
}

TEST_F(KeyFilters, PunctuationKeyFilter_RefusesTheSevenWithBeepAndMessageWhileTextIsNoNumber)
{
    focusElsewhere();
    int expectedBeeps = 0;
    // Neither text reads as a number, so the seven characters are refused for both: 14 messages
    // and 14 beeps in all.
    for (const char* text : {"", "abc"}) {
        for (QChar c : QStringLiteral(",&.\\*/?")) {
            box->setText(QString::fromUtf8(text));
            // The previous refusal left the focus in box. Without moving it away again, the focus
            // check below would pass even if the filter did nothing.
            other->SetFocus();
            host.expectMessage(refusal(c), kInvalidTitle);
            EXPECT_EQ(PunctuationKeyFilter(c.unicode(), *box), 0) << text << " " << c.toLatin1();
            EXPECT_EQ(host.beeps, ++expectedBeeps);
            EXPECT_TRUE(box->editor()->hasFocus()) << "the focus goes back to the box";
        }
    }
    EXPECT_TRUE(host.scriptDone());
    // Stops the test here if nothing was recorded, since back() on an empty list is undefined.
    ASSERT_FALSE(host.prompts.empty());
    EXPECT_EQ(host.prompts.back().buttons, MsgButtons::OK);
}

TEST_F(KeyFilters, PunctuationKeyFilter_PassesEverythingElse)
{
    // Comma, point and slash pass once the text reads as a number, and group commas or a dollar
    // sign do not spoil that. With "abc" the minus and the quote pass because they are not among
    // the seven.
    const KeyCase cases[] = {
        {"123", ',', ','},   {"1,234.50", '.', '.'}, {"$12", '/', '/'},
        {"", 'a', 'a'},      {"abc", '-', '-'},      {"abc", '"', '"'},
        {"", kBackspace, kBackspace},
    };
    for (const KeyCase& c : cases) {
        box->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(PunctuationKeyFilter(c.key, *box), c.expected)
            << "box \"" << c.text << "\" key " << c.key;
    }
    EXPECT_TRUE(host.prompts.empty());
    EXPECT_EQ(host.beeps, 0);
}

TEST_F(KeyFilters, QuoteKeyFilter_RefusesOnlyTheDoubleQuote)
{
    focusElsewhere();
    host.expectMessage(refusal(QLatin1Char('"')), kInvalidTitle);
    EXPECT_EQ(QuoteKeyFilter('"', *box), 0);
    EXPECT_EQ(host.beeps, 1);
    EXPECT_TRUE(box->editor()->hasFocus());
    EXPECT_TRUE(host.scriptDone());

    for (int key : {int('\''), int(','), int('a'), int('?'), kBackspace})
        EXPECT_EQ(QuoteKeyFilter(key, *box), key) << key;
    EXPECT_EQ(host.prompts.size(), 1u);
}

// A box never holds what its filter refuses, however the text arrives.
TEST_F(KeyFilters, PastedTextIsJudgedByTheFilter_ARefusedCharacterRefusesThePasteWhole)
{
    // The handler gets the key by reference and writes the filter's answer back, so a 0 cancels
    // the character.
    box->KeyPress = [this](int& key) { key = NumericKeyFilter(key, *box); };
    box->setText(QStringLiteral("7"));
    // Puts the caret behind the 7, so that an accepted paste is appended: "7" and "1.25" make
    // "71.25".
    box->setSelStart(1);
    box->pasteText(QStringLiteral("1a2"));
    EXPECT_EQ(box->Text(), "7");
    // Each point alone would suit a box holding "7". The second is refused only if the characters
    // before it in the same paste are counted as well.
    box->pasteText(QStringLiteral("1.2.3"));
    EXPECT_EQ(box->Text(), "7") << "a second point is refused inside one paste too";
    box->pasteText(QStringLiteral("1.25"));
    EXPECT_EQ(box->Text(), "71.25");
    EXPECT_TRUE(host.prompts.empty());

    other->KeyPress = [this](int& key) { key = QuoteKeyFilter(key, *other); };
    host.expectMessage(refusal(QLatin1Char('"')), kInvalidTitle);
    // The text holds two quotes but may cause one message, so judging has to stop at the first
    // refusal.
    other->pasteText(QStringLiteral("say \"hi\""));
    EXPECT_EQ(other->Text(), "");
    EXPECT_EQ(host.prompts.size(), 1u) << "one refusal, one message";
    EXPECT_TRUE(host.scriptDone());
}

TEST_F(KeyFilters, FormatCurrencyBox_ShowsANumberAsCurrency_EmptiesAnythingElse)
{
    struct Case {
        const char* text;
        bool number;
        const char* shown;
    };
    // The whole text must be a number: "12abc" is emptied and not cut to 12, and "19,99" fails
    // where "1,999.00" passes. "$3.10" comes back unchanged, so formatting a box twice does no
    // harm. 0.125 lies exactly halfway between two cents and goes up to $0.13.
    const Case cases[] = {
        {"12.5", true, "$12.50"},      {"1234.5", true, "$1,234.50"},
        {" 7 ", true, "$7.00"},        {"$3.10", true, "$3.10"},
        {"0.125", true, "$0.13"},
        {"abc", false, ""},            {"", false, ""},
        {"12abc", false, ""},          {"1.2.3", false, ""},
        {"1,999.00", true, "$1,999.00"}, {"19,99", false, ""},
    };
    int beeps = 0;
    for (const Case& c : cases) {
        box->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(FormatCurrencyBox(*box), c.number) << c.text;
        EXPECT_EQ(box->Text(), QString::fromUtf8(c.shown)) << c.text;
        // One beep for each text that is no number; the running sum also proves that a valid one
        // stays silent.
        beeps += c.number ? 0 : 1;
        EXPECT_EQ(host.beeps, beeps) << c.text;
    }
    EXPECT_TRUE(host.prompts.empty());
}

TEST_F(KeyFilters, RateKeyFilter_DigitsAndOnePoint_EverythingElseRefusedWithTheMessage)
{
    auto* rate = new ComboBox(&window, QStringLiteral("cboRate"), ComboBox::DropdownCombo);
    // Unlike NumericKeyFilter, this filter accepts a zero in an empty box. "5,0" shows that it
    // judges the new key and not a comma already in the text.
    const struct {
        const char* text;
        int key;
        int expected;
    } passing[] = {
        {"", '0', '0'}, {"", '7', '7'}, {"7", '.', '.'}, {"7.5", '5', '5'},
        {"7.5", kBackspace, kBackspace}, {"5,0", '1', '1'},
    };
    for (const auto& c : passing) {
        rate->setText(QString::fromLatin1(c.text));
        EXPECT_EQ(RateKeyFilter(c.key, *rate), c.expected) << c.text << " " << char(c.key);
    }
    EXPECT_TRUE(host.prompts.empty());

    int beeps = 0;
    for (const char key : {'a', '%', ',', '-', ' ', '.'}) {
        // With "7.5" in the box even the point is refused, because there is one already; with "7"
        // it passed above.
        rate->setText(QStringLiteral("7.5"));
        host.expectMessage(refusal(QChar(key)), kInvalidTitle);
        EXPECT_EQ(RateKeyFilter(key, *rate), 0) << key;
        EXPECT_EQ(host.beeps, ++beeps);
    }
    EXPECT_TRUE(host.scriptDone());
}

TEST(BuildPersonName, TrimsEachPartAndLeavesOutTheEmptyOnes)
{
    struct Case {
        const char* title;
        const char* first;
        const char* middle;
        const char* last;
        const char* name;
    };
    // Title, first and middle name each bring their own space behind them, and the middle one also
    // a point. Without a last name that space remains, as in "Mr J. " and "Ann ". A part made of
    // blanks counts as empty.
    const Case cases[] = {
        {"Dr", "Ann", "B", "Cole", "Dr Ann B. Cole"},
        {"", "Ann", "", "Cole", "Ann Cole"},
        {"Mr", "", "J", "", "Mr J. "},
        {"  Ms ", " Ann  ", "  ", " Cole ", "Ms Ann Cole"},
        {"", "", "", "Cole", "Cole"},
        {"", "Ann", "", "", "Ann "},
        {" ", "", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyFilters::BuildPersonName(c.title, c.first, c.middle, c.last),
                  QString::fromUtf8(c.name))
            << c.title << "|" << c.first << "|" << c.middle << "|" << c.last;
    }
}
