// The customer window's auxiliary data: headings, the six data files of an account, RETAIN,
// the large editor.
#include "customers/frmNewCustomer.h"

#include "platform/files/SafeName.h"
#include "shell/AppIdentity.h"
#include "customers/CustomerFixture.h"
#include "support/ProgramFixture.h"

#include <QCoreApplication>
#include <QScreen>

namespace orvane::test {
namespace {

// Builds the path from the account number as it stands, without checking it. Boxes count from 0:
// account 1001 and box 2 give /AuxFiles/1001/AuxFile2/Data.txt.
QString dataFile(const QString& account, int box)
{
    return QStringLiteral("/AuxFiles/%1/AuxFile%2/Data.txt").arg(account).arg(box);
}

class CustomerAuxTest : public ProgramFixture {
protected:
    frmNewCustomer& win() { return prog->frmNewCustomer(); }
    TextBox& aux(int index) { return win().txtAux()(index); }

    // Account 1001 "Acme" and 1002 "Bolt Works".
    void showTwo()
    {
        // The file has to be there before Show, because a window opened without customers starts
        // with a message instead.
        writeBytes(kFile, business(QStringLiteral("1001"), QStringLiteral("Acme")).encode()
                              + business(QStringLiteral("1002"), QStringLiteral("Bolt Works")).encode());
        win().Show();
    }
    // Moves straight to a record, counted from 1. The number is set first because ShowCustomer
    // takes the record to show from CurrentRecord.
    void showRecord(qint32 record)
    {
        win().CurrentRecord = record;
        win().ShowCustomer();
    }
};

TEST_F(CustomerAuxTest, NotesReadBackByteForByteThroughSaveAndReloadCycles)
{
    showTwo();
    // Each text is a case that line-wise reading could spoil: double blanks and indents, commas
    // and quotes, an empty box, a break at the end, nothing but breaks, and characters outside
    // ASCII.
    const QString notes[6] = {
        QStringLiteral("Gate code 4411, ring twice,  then wait\r\n   indented line\r\nthird, last"),
        QStringLiteral("  leading blanks, and \"quotes\", kept"),
        QString(),
        QStringLiteral("ends with a line break\r\n"),
        QStringLiteral("\r\n\r\n"),
        QStringLiteral("caf\u00e9 5\u20ac"),
    };
    for (int i = 0; i < 6; ++i)
        aux(i).setText(notes[i]);
    // Saving adds one line break to each text and reloading must take exactly one away. A break
    // too many or too few would build up from cycle to cycle.
    for (int cycle = 1; cycle <= 3; ++cycle) {
        SCOPED_TRACE(cycle);
        win().cmdSaveAux_Click(1);
        // The boxes are overwritten between saving (1) and reloading (3), so the notes can only
        // come back from the files.
        for (int i = 0; i < 6; ++i)
            aux(i).setText(QStringLiteral("edited"));
        win().cmdSaveAux_Click(3);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(aux(i).Text(), notes[i]) << "box " << i;
    }
    EXPECT_EQ(readBytes(dataFile("1001", 0)),
              "Gate code 4411, ring twice,  then wait\r\n   indented line\r\nthird, last\r\n");
    // An empty box still gets a file, which holds just the added line break.
    EXPECT_EQ(readBytes(dataFile("1001", 2)), "\r\n");
    // The text is stored with one byte for each character, as in Windows-1252: the accented letter
    // is E9 and the euro sign 80.
    EXPECT_EQ(readBytes(dataFile("1001", 5)), "caf\xe9 5\x80\r\n");

    // Account 1002 has no files yet. If the boxes were not emptied, the notes of 1001 would stand
    // under its name.
    showRecord(2);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(aux(i).Text(), "") << "an account without files shows blank boxes";
    showRecord(1);
    EXPECT_EQ(aux(0).Text(), notes[0]) << "showing a record loads its notes";
}

TEST_F(CustomerAuxTest, HeadingsLoadWhatTheFileHas_SaveWritesSixLines)
{
    writeBytes(QStringLiteral("/AuxHeadings.txt"), "Gate code\r\nContact, office\r\n  Terms\r\n");
    showTwo();
    // Each line is taken whole, with its comma or leading blanks. The three lines the file lacks
    // are filled with numbered default headings.
    const QStringList expected{"Gate code", "Contact, office", "  Terms", "Heading #4",
                               "Heading #5", "Heading #6"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(win().txtHeading()(i).Text(), expected[i]);

    // A double click empties the heading. It is saved as an empty line, so the headings after it
    // keep their places.
    win().txtHeading_DblClick(1);
    EXPECT_EQ(win().txtHeading()(1).Text(), "");
    win().txtHeading()(4).setText(QStringLiteral("Parking"));
    win().cmdSaveAux_Click(0);
    EXPECT_EQ(readBytes(QStringLiteral("/AuxHeadings.txt")),
              "Gate code\r\n\r\n  Terms\r\nHeading #4\r\nParking\r\nHeading #6\r\n");

    win().Unload();
    win().Show();
    EXPECT_EQ(win().txtHeading()(4).Text(), "Parking") << "read again at activation";
}

TEST_F(CustomerAuxTest, RetainKeepsTheTextsForTheNextAccount_AndSavesThemUnderItsNumber)
{
    showTwo();
    aux(0).setText(QStringLiteral("shared note"));
    win().ckSaveAux().setValue(1);
    // With RETAIN ticked, moving to another record leaves the boxes as they are, even though 1002
    // has no data of its own.
    showRecord(2);
    EXPECT_EQ(aux(0).Text(), "shared note");
    aux(0).setText(QStringLiteral("edited"));
    win().cmdSaveAux_Click(3);
    EXPECT_EQ(aux(0).Text(), "edited") << "Reload changes nothing while RETAIN is ticked";

    win().cmdSaveAux_Click(1);
    // The texts go to the account shown at the time of saving. 1001 gets no file, since nothing
    // was saved while it was shown.
    EXPECT_EQ(readBytes(dataFile("1002", 0)), "edited\r\n");
    EXPECT_FALSE(exists(dataFile("1001", 0)));
}

TEST_F(CustomerAuxTest, ANewAccountGetsItsFoldersWhenItsDataIsFirstSaved)
{
    showTwo();
    win().mnuAdd_Click();
    win().txtCustomer()(0).setText(QStringLiteral("N-77"));
    win().txtCustomer()(1).setText(QStringLiteral("New Co"));
    // The account is stored first; its data is saved afterwards under the number in the first box.
    win().SaveCustomer();
    aux(3).setText(QStringLiteral("first visit"));
    win().cmdSaveAux_Click(1);
    // A save writes the files of all six boxes, including the five left empty.
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(exists(dataFile("N-77", i))) << i;
    EXPECT_EQ(readBytes(dataFile("N-77", 3)), "first visit\r\n");
}

TEST_F(CustomerAuxTest, AnAccountNumberThatIsNoSafeNameNamesNoFolder)
{
    writeBytes(QStringLiteral("/AuxFiles/x/AuxFile0/Data.txt"), "outside the account\r\n");
    showTwo();
    // The names try the parent folder, a path separator, a colon and no name at all.
    for (const char* bad : {"../x", "..", "a/b", "a:b", ""}) {
        SCOPED_TRACE(bad);
        win().txtCustomer()(0).setText(QString::fromLatin1(bad));
        aux(0).setText(QStringLiteral("note"));
        // One message is scripted for the pair of clicks below, a save and a reload under the same
        // bad number.
        host.expectMessage(unsafeFileNameMessage(QStringLiteral("account number")), programTitle());
        win().cmdSaveAux_Click(1);
        win().cmdSaveAux_Click(3);
        // The box held a note before the reload, so an empty box shows that the reload cleared it.
        EXPECT_EQ(aux(0).Text(), "") << "nothing is read through it";
    }
    EXPECT_EQ(readBytes(QStringLiteral("/AuxFiles/x/AuxFile0/Data.txt")), "outside the account\r\n");
    EXPECT_FALSE(exists(QStringLiteral("/AuxFiles/a")));
    EXPECT_TRUE(host.scriptDone());
}

TEST_F(CustomerAuxTest, LargeEditor_OopsReloadsTheBox_HideHandsTheTextBackUnsaved)
{
    showTwo();
    aux(2).setText(QStringLiteral("before"));
    win().cmdSaveAux_Click(1);
    // The large editor takes the text of box index 2; its label counts from 1 and therefore says
    // 3.
    win().txtAux_DblClick(2);
    EXPECT_TRUE(win().fraBig().Visible());
    EXPECT_EQ(win().lblEditing().Caption(), "Editing Data Box # 3");
    EXPECT_EQ(win().txtBig().Text(), "before");

    win().txtBig().setText(QStringLiteral("mistake"));
    // Button 6 brings back the text from before the edit, and button 5 empties the editor.
    win().cmdSaveAux_Click(6);
    EXPECT_EQ(win().txtBig().Text(), "before");
    win().cmdSaveAux_Click(5);
    EXPECT_EQ(win().txtBig().Text(), "");
    win().txtBig().setText(QStringLiteral("line one\r\nline two"));
    // Hide copies the editor's text into the box it came from. The file keeps the older text until
    // button 1 saves it.
    win().cmdSaveAux_Click(4);
    EXPECT_FALSE(win().fraBig().Visible());
    EXPECT_EQ(aux(2).Text(), "line one\r\nline two");
    EXPECT_EQ(readBytes(dataFile("1001", 2)), "before\r\n") << "nothing stored by Hide";
}

TEST_F(CustomerAuxTest, PanelNamesTheAccount_AndCoversTheAccountPanel)
{
    const CustomerRecord individual = person(QStringLiteral("2001"), QStringLiteral("Ms"),
                                             QStringLiteral("Ann"), QStringLiteral("Q"), QStringLiteral("Lee"));
    writeBytes(kFile, business(QStringLiteral("1001"), QStringLiteral("Acme")).encode()
                          + individual.encode());
    win().Show();
    win().mnuAux_Click();
    EXPECT_TRUE(win().fraAux().Visible());
    EXPECT_EQ(win().lblAccount().Caption(), "Acme");
    EXPECT_EQ(win().fraAux().Caption(), "Data for Acme");
    EXPECT_FALSE(win().fraCustomer().isEnabled()) << "the covered panel takes no keys";

    // The panel stays open while button 7 moves on, so both captions must follow the new account.
    win().cmdSaveAux_Click(7);   // Show Next Account
    EXPECT_EQ(win().CurrentRecord, 2);
    EXPECT_EQ(win().lblAccount().Caption(), "Ms Ann Lee");
    // The frame's caption carries the middle initial with a point, while the account label leaves
    // it out.
    EXPECT_EQ(win().fraAux().Caption(), "Data for Ms Ann Q. Lee");

    // Closing the panel has to enable the account panel again, or it would be visible but take no
    // input.
    win().cmdSaveAux_Click(2);
    EXPECT_FALSE(win().fraAux().Visible());
    EXPECT_TRUE(win().fraCustomer().isEnabled());
}

TEST_F(CustomerAuxTest, TheOpenPanelKeepsCloseScreenOnTheScreen)
{
    showTwo();
    QWidget* window = win().window();
    // The available area leaves out the parts of the screen the system keeps for itself, such as a
    // task bar.
    const QRect area = window->screen()->availableGeometry();
    // Where a window left low on the screen would have put it.
    window->move(area.left() + 40, area.bottom() - window->height() / 2);
    win().mnuAux_Click();
    for (int i = 0; i < 5; ++i)   // the growth is settled after the layouts have run
        QCoreApplication::processEvents();

    CommandButton& close = win().cmdSaveAux()(2);
    // The caption is checked first so that the positions below are known to be those of the right
    // button.
    ASSERT_EQ(close.Caption(), "Close Screen");
    // The button's position is relative to its parent and has to be mapped to the screen before it
    // can be compared with the area.
    const QRect button(close.mapToGlobal(QPoint(0, 0)), close.size());
    // frameGeometry includes the title bar and the borders, which the plain geometry leaves out.
    const QRect frame = window->frameGeometry();
    EXPECT_GE(button.top(), area.top());
    EXPECT_LE(button.bottom(), area.bottom()) << "Close Screen is within reach";
    EXPECT_GE(frame.top(), area.top());
    EXPECT_LE(frame.bottom(), area.bottom());
    EXPECT_GE(frame.left(), area.left()) << "the title bar stays on the screen";
    // The test screen may be narrower than the controls need (they scroll sideways then);
    // where it is not, all of the button is in sight.
    if (win().client()->minimumSizeHint().width() < area.width()) {
        EXPECT_TRUE(area.contains(button));
    }
}

} // namespace
} // namespace orvane::test
