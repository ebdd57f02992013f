// Combo, list and file-list boxes: filling runs no handler, a selection from code runs Click
// once, sorted lists ignore case.
#include "platform/RuntimeError.h"
#include "platform/forms/Lists.h"

#include <QFile>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace orvane {
namespace {

QStringList entries(const ComboBox& box)
{
    QStringList list;
    for (int i = 0; i < box.ListCount(); ++i)
        list << box.List(i);
    return list;
}

class ComboBoxTest : public ::testing::Test {
protected:
    QWidget window;
    ComboBox list{&window, QStringLiteral("cboTerms"), ComboBox::DropdownList};
    ComboBox combo{&window, QStringLiteral("cboCity"), ComboBox::DropdownCombo};
    int clicks = 0;
    int changes = 0;

    void SetUp() override
    {
        for (ComboBox* box : {&list, &combo}) {
            box->Click = [this] { ++clicks; };
            box->Change = [this] { ++changes; };
        }
    }
};

TEST_F(ComboBoxTest, FillingSelectsNothingAndRunsNoHandler)
{
    for (ComboBox* box : {&list, &combo}) {
        box->AddItem(QStringLiteral("Net 30"));
        box->AddItem(QStringLiteral("Net 10"), 0);
        EXPECT_EQ(box->ListIndex(), -1);
        EXPECT_EQ(box->Text(), QString());
    }
    combo.setText(QStringLiteral("typed"));
    combo.AddItem(QStringLiteral("another"));
    EXPECT_EQ(combo.Text(), QStringLiteral("typed")) << "adding keeps the typed text";
    changes = 0;

    list.setListIndex(1);
    list.RemoveItem(1);
    EXPECT_EQ(list.ListIndex(), -1) << "removing the chosen entry leaves none chosen";
    list.Clear();
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(clicks, 1) << "only the selection from code clicked";
    EXPECT_EQ(changes, 0);
}

TEST_F(ComboBoxTest, ListIndexFromCodeClicksOnceWhenItChanges)
{
    for (const char* text : {"a", "b", "c"})
        list.AddItem(QString::fromLatin1(text));
    list.setListIndex(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(list.Text(), QStringLiteral("b"));
    list.setListIndex(1);
    EXPECT_EQ(clicks, 1);
    list.setListIndex(-1);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(list.Text(), QString());

    list.setText(QStringLiteral("C"));
    EXPECT_EQ(list.ListIndex(), 2) << "a list's Text chooses the entry, regardless of case";
    EXPECT_EQ(clicks, 3);

    try {
        list.setListIndex(3);
        FAIL() << "no entry 3";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number(), RuntimeError::InvalidPropertyValue);
    }
}

// A person's choice from the drop-down: the pop-up opened, an entry clicked.
void pickFromDropDown(ComboBox& box, int index)
{
    box.showPopup();
    QAbstractItemView* view = box.view();
    ASSERT_TRUE(view->isVisible());
    const QPoint at = view->visualRect(box.model()->index(index, 0)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
}

TEST_F(ComboBoxTest, APersonsChoiceFromTheDropDownClicksOnce_AlsoOnTheCurrentEntry)
{
    window.show();
    for (ComboBox* box : {&list, &combo}) {
        for (const char* text : {"Nails", "Wood Screws", "Wood Glue"})
            box->AddItem(QString::fromLatin1(text));
    }
    struct Step {
        ComboBox* box;
        int picked;
        int clicksAfter;
    };
    // The combo's entry 1 is chosen silently, as typing its whole text does.
    combo.setText(QStringLiteral("Wood Screws"));
    ASSERT_EQ(combo.ListIndex(), 1);
    ASSERT_EQ(clicks, 0);
    const Step steps[] = {
        {&combo, 1, 1},   // the entry already current: one Click all the same
        {&combo, 1, 2},   // and again
        {&combo, 2, 3},   // another entry: its change clicks, and only once
        {&list, 0, 4},
        {&list, 0, 5},
    };
    for (const Step& s : steps) {
        pickFromDropDown(*s.box, s.picked);
        EXPECT_EQ(s.box->ListIndex(), s.picked) << s.box->objectName().toStdString();
        EXPECT_EQ(clicks, s.clicksAfter) << s.box->objectName().toStdString() << " " << s.picked;
    }

    // A drop-down closed without a choice leaves nothing behind: the keyboard's change
    // that follows clicks once.
    list.showPopup();
    list.hidePopup();
    QCoreApplication::processEvents();
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_EQ(clicks, 6);
}

TEST_F(ComboBoxTest, SortedIgnoresCaseAndItemDataFollowsTheEntry)
{
    combo.setSorted(true);
    const QStringList added{"banana", "Apple", "cherry", "apple"};
    for (int i = 0; i < added.size(); ++i) {
        combo.AddItem(added.at(i));
        combo.setItemData(combo.NewIndex(), i);
    }
    EXPECT_EQ(entries(combo), (QStringList{"Apple", "apple", "banana", "cherry"}));
    EXPECT_EQ(combo.ItemData(1), 3);
    EXPECT_EQ(combo.ItemData(3), 2);
    EXPECT_EQ(combo.FindPrefix(QStringLiteral("BAN")), 2);
    EXPECT_EQ(combo.FindPrefix(QStringLiteral("z")), -1);
}

TEST_F(ComboBoxTest, AddItemsOfALongListSortsAsAddItemDoes)
{
    // Many entries sharing long prefixes, in mixed case, with duplicates, prefixes of one
    // another and accented letters: the bulk fill must give what one AddItem per entry does.
    QStringList texts;
    for (int n = 0; n < 400; ++n) {
        const int k = (n * 37) % 101;
        switch (n % 5) {
        case 0: texts << QStringLiteral("Company %1 Supply").arg(k); break;
        case 1: texts << QStringLiteral("company %1").arg(k); break;
        case 2: texts << QStringLiteral("COMPANY"); break;
        case 3: texts << QStringLiteral("\u00c9cole %1").arg(k % 7); break;
        default: texts << QStringLiteral("Smith, J%1").arg(k % 13);
        }
    }
    texts << QString() << QStringLiteral("Company");
    ComboBox oneByOne(&window);
    oneByOne.setSorted(true);
    QList<int> data;
    for (int i = 0; i < texts.size(); ++i) {
        oneByOne.AddItem(texts[i]);
        oneByOne.setItemData(oneByOne.NewIndex(), i);
        data << i;
    }
    combo.setSorted(true);
    combo.AddItems(texts, data);
    ASSERT_EQ(combo.ListCount(), oneByOne.ListCount());
    for (int i = 0; i < combo.ListCount(); ++i) {
        ASSERT_EQ(combo.List(i), oneByOne.List(i)) << i;
        ASSERT_EQ(combo.ItemData(i), oneByOne.ItemData(i)) << i << " keeps the given order";
    }
}

TEST_F(ComboBoxTest, FillingAnEmptyBoxNeverShowsItsFirstEntry)
{
    // Qt would choose the first entry of an empty list that gets entries; the box keeps
    // what was typed all along, so no fill sets and lays out the text of an entry.
    QStringList shown;
    QObject::connect(combo.lineEdit(), &QLineEdit::textChanged,
                     [&](const QString& text) { shown << text; });
    combo.AddItems({"Oslo", "Bergen"});
    combo.Clear();
    combo.AddItem(QStringLiteral("Tromsø"));
    combo.Clear();
    list.AddItems({"Net 30"});
    EXPECT_EQ(shown, QStringList());
    EXPECT_EQ(combo.Text(), QString());
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(list.Text(), QString());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(changes, 0);
}

TEST_F(ComboBoxTest, AddItemsFillsAsAddItemWouldOneByOne)
{
    // A sorted list with entries already in it: the new ones go to their places, equal
    // entries after those there and in the given order; item data follows each entry.
    combo.setSorted(true);
    combo.AddItem(QStringLiteral("banana"));
    combo.setItemData(0, 100);
    combo.setText(QStringLiteral("typed"));
    changes = 0;
    combo.AddItems({"cherry", "Banana", "apple", "BANANA", "date"}, {1, 2, 3, 4});
    EXPECT_EQ(entries(combo), (QStringList{"apple", "banana", "Banana", "BANANA", "cherry", "date"}));
    EXPECT_EQ(combo.ItemData(0), 3);
    EXPECT_EQ(combo.ItemData(1), 100);
    EXPECT_EQ(combo.ItemData(2), 2);
    EXPECT_EQ(combo.ItemData(3), 4);
    EXPECT_EQ(combo.ItemData(5), 0) << "no data given: 0, as AddItem leaves it";
    EXPECT_EQ(combo.NewIndex(), 5);
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_EQ(combo.Text(), QStringLiteral("typed"));

    // An unsorted list appends in order, into an empty list too.
    list.AddItems({"b", "a"}, {7, 8});
    list.AddItems({"c"});
    EXPECT_EQ(entries(list), (QStringList{"b", "a", "c"}));
    EXPECT_EQ(list.ItemData(1), 8);
    EXPECT_EQ(list.NewIndex(), 2);
    EXPECT_EQ(list.ListIndex(), -1) << "filling an empty list chooses nothing";
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(changes, 0);
}

TEST_F(ComboBoxTest, FillingLeavesWhatIsBeingTypedAlone)
{
    // The pick lists are refilled while a person may be typing in their boxes: the text,
    // the caret and the selection stay as they were, and nothing is written into the box.
    combo.setText(QStringLiteral("Wood Scr"));
    QLineEdit* edit = combo.lineEdit();
    edit->setSelection(5, 3);
    QStringList shown;
    QObject::connect(edit, &QLineEdit::textChanged, [&](const QString& text) { shown << text; });
    changes = 0;
    combo.AddItems({"Wood Screws", "Nails"});
    combo.AddItem(QStringLiteral("Wood Glue"));
    combo.setSorted(true);
    combo.AddItems({"Bolts"});
    EXPECT_EQ(combo.Text(), QStringLiteral("Wood Scr"));
    EXPECT_EQ(edit->selectionStart(), 5);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("Scr"));
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_EQ(shown, QStringList());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(changes, 0);
}

// The list of a box to type in is built on its first drop-down, and then scrolls as an
// editable combo's list does: a long list shows its scroll bar, a drop-down list's does not.
TEST_F(ComboBoxTest, DropDownListOfABoxToTypeInScrollsAsNeeded)
{
    window.show();
    for (ComboBox* box : {&list, &combo}) {
        for (int i = 0; i < 40; ++i)
            box->AddItem(QStringLiteral("Entry %1").arg(i));
    }
    ASSERT_TRUE(combo.isEditable());
    QComboBox reference;
    reference.setEditable(true);
    QComboBox plain;
    for (QComboBox* box : std::initializer_list<QComboBox*>{&combo, &list}) {
        box->showPopup();
        box->hidePopup();
    }
    EXPECT_EQ(combo.view()->verticalScrollBarPolicy(), reference.view()->verticalScrollBarPolicy());
    EXPECT_EQ(list.view()->verticalScrollBarPolicy(), plain.view()->verticalScrollBarPolicy());
    EXPECT_EQ(combo.completer(), nullptr);
}

TEST_F(ComboBoxTest, TypingRunsChangeAndLeavesNoEntryChosen)
{
    combo.AddItem(QStringLiteral("Boston"));
    combo.AddItem(QStringLiteral("Denver"));
    combo.setListIndex(1);
    EXPECT_EQ(changes, 0) << "a choice from the list is a Click, not a Change";
    EXPECT_EQ(combo.Text(), QStringLiteral("Denver"));

    QTest::keyClick(&combo, Qt::Key_Backspace);
    EXPECT_EQ(combo.Text(), QStringLiteral("Denve"));
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(clicks, 1);

    combo.setText(QStringLiteral("Austin"));
    EXPECT_EQ(changes, 2);
    QTest::keyClick(&combo, Qt::Key_Return);
    EXPECT_EQ(combo.ListCount(), 2) << "Enter adds no entry";

    // What is typed stands as typed: nothing completes it from the list.
    combo.setText(QString());
    QTest::keyClicks(&combo, QStringLiteral("Bo"));
    EXPECT_EQ(combo.Text(), QStringLiteral("Bo"));
    EXPECT_EQ(combo.ListIndex(), -1);
}

TEST_F(ComboBoxTest, KeyPressFiltersTheTypingOfAnEditableCombo)
{
    combo.KeyPress = [](int& KeyAscii) {
        if (KeyAscii == '"')
            KeyAscii = 0;
    };
    QTest::keyClicks(&combo, QStringLiteral("a\"b"));
    EXPECT_EQ(combo.Text(), QStringLiteral("ab"));
}

TEST(ListBoxTest, SelectionFromCodeClicksOnce_CheckboxStyleTicks)
{
    QWidget window;
    ListBox box(&window, QStringLiteral("lstCategories"), ListBox::Checkbox);
    int clicks = 0;
    std::vector<int> checked;
    box.Click = [&] { ++clicks; };
    box.ItemCheck = [&](int index) { checked.push_back(index); };
    box.setSorted(true);
    for (const char* text : {"Tools", "paint", "Hardware"})
        box.AddItem(QString::fromLatin1(text));
    EXPECT_EQ(box.List(0), QStringLiteral("Hardware"));
    EXPECT_EQ(box.ListIndex(), -1);
    EXPECT_EQ(clicks, 0);

    box.setListIndex(2);
    box.setListIndex(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(box.Text(), QStringLiteral("Tools"));

    box.setSelected(1, true);
    EXPECT_TRUE(box.Selected(1));
    EXPECT_FALSE(box.Selected(0));
    EXPECT_EQ(checked, std::vector<int>{1});
}

TEST(ListBoxTest, APersonsClickOnAnEntryClicksOnce_AlsoOnTheCurrentOne)
{
    QWidget window;
    ListBox box(&window, QStringLiteral("lstCategories"));
    int clicks = 0;
    box.Click = [&] { ++clicks; };
    for (const char* text : {"All", "Tools", "Paint"})
        box.AddItem(QString::fromLatin1(text));
    window.show();
    const auto clickOn = [&](int row) {
        QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, box.visualItemRect(box.item(row)).center());
    };
    const struct {
        int row;
        int clicksAfter;
    } steps[] = {{1, 1}, {1, 2}, {2, 3}, {2, 4}};
    for (const auto& s : steps) {
        clickOn(s.row);
        EXPECT_EQ(box.ListIndex(), s.row);
        EXPECT_EQ(clicks, s.clicksAfter) << s.row;
    }
    // A click below the last entry is no click on an entry.
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, QPoint(5, box.viewport()->height() - 2));
    EXPECT_EQ(clicks, 4);
}

TEST(FileListBoxTest, ListsMatchingFilesSortedWithoutRegardToCase)
{
    QTemporaryDir dir;
    for (const char* name : {"b.TXT", "a.txt", "C.txt", "noext", "d.doc"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QDir(dir.path()).mkdir(QStringLiteral("folder.txt"));

    QWidget window;
    FileListBox box(&window, QStringLiteral("flstInvoiceTemplates"));
    box.setPattern(QStringLiteral("*.txt"));
    box.setPath(dir.path());
    QStringList names;
    for (int i = 0; i < box.ListCount(); ++i)
        names << box.List(i);
    EXPECT_EQ(names, (QStringList{"a.txt", "b.TXT", "C.txt"}));
    EXPECT_EQ(box.FileName(), QString());

    const struct {
        const char* pattern;
        QStringList names;
    } cases[] = {
        {"*.*", {"a.txt", "b.TXT", "C.txt", "d.doc", "noext"}},
        {"*.doc;*.TXT", {"a.txt", "b.TXT", "C.txt", "d.doc"}},
        {"?.txt", {"a.txt", "b.TXT", "C.txt"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(matchingFiles(dir.path(), QString::fromLatin1(c.pattern)), c.names) << c.pattern;

    QFile(dir.filePath(QStringLiteral("0.txt"))).open(QIODevice::WriteOnly);
    box.setListIndex(0);
    box.Refresh();
    EXPECT_EQ(box.List(0), QStringLiteral("0.txt"));
    EXPECT_EQ(box.ListIndex(), -1);
}

} // namespace
} // namespace orvane
