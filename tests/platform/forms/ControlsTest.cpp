// Check and option buttons, control arrays, labels, pictures, menus, the timer, the common
// dialog and the layout keeper.
#include "platform/RuntimeError.h"
#include "platform/forms/Controls.h"
#include "platform/forms/LayoutKeeper.h"
#include "platform/forms/TabControl.h"
#include "support/TestHost.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace orvane {
namespace {

// Returns the number of the RuntimeError the action throws, or 0 when it returns normally.
// Exceptions of other types pass through and fail the test.
int errorNumber(const std::function<void()>& action)
{
    try {
        action();
    } catch (const RuntimeError& error) {
        return error.number();
    }
    return 0;
}

TEST(ControlTest, VisibleAndEnabledAreTheControlsOwnSettings)
{
    QWidget window;
    // Controls on the stack are declared after their parent, so they are destroyed first and leave
    // its child list. In the other order the parent would delete an object that is not on the
    // heap.
    Frame panel(&window, QStringLiteral("fraWelcome"), QStringLiteral("Welcome"));
    CommandButton button(&panel, QStringLiteral("cmdContinue"), QStringLiteral("Continue"));
    // QWidget::isVisible() is false until the ancestors are shown, and isEnabled() is false under
    // a disabled parent. Visible() and Enabled() must not follow them, but report what was set on
    // the control itself.
    EXPECT_TRUE(button.Visible()) << "on a window not shown yet";
    panel.setEnabled(false);
    EXPECT_TRUE(button.Enabled()) << "in a disabled frame";

    button.setVisible(false);
    button.setTabStop(false);
    EXPECT_FALSE(button.Visible());
    EXPECT_FALSE(button.TabStop());
    button.setTabStop(true);
    // StrongFocus takes the focus by Tab and by mouse click, so turning TabStop on again restores
    // both.
    EXPECT_EQ(button.focusPolicy(), Qt::StrongFocus);
}

TEST(CheckBoxTest, ValueFromCodeClicksWhenItChanges)
{
    QWidget window;
    CheckBox box(&window, QStringLiteral("ckColor"), QStringLiteral("Print"));
    int clicks = 0;
    box.Click = [&] { ++clicks; };
    box.setValue(1);
    // The value is already 1, so this call must not run Click.
    box.setValue(1);
    EXPECT_EQ(clicks, 1);
    // 2 is the greyed state, which code can set but a user's click cannot.
    box.setValue(2);
    EXPECT_EQ(box.Value(), 2);
    EXPECT_EQ(clicks, 2);

    box.click();
    EXPECT_EQ(box.Value(), 1) << "the user's click ticks a greyed box";
    box.click();
    EXPECT_EQ(box.Value(), 0) << "and never greys one";
    // Two value changes from code and two user clicks make four.
    EXPECT_EQ(clicks, 4);
}

TEST(OptionButtonTest, ValueTrueFromCodeClicksOnceAndClearsTheOthersOfTheContainer)
{
    QWidget window;
    // A plain QWidget is enough to form a group of its own; the buttons need no special container.
    QWidget panel(&window);
    OptionButton plain(&window, QStringLiteral("optPlain"));
    OptionButton slip(&window, QStringLiteral("optReturn"));
    OptionButton elsewhere(&panel, QStringLiteral("optOther"));
    elsewhere.setValue(true);
    std::vector<std::string> clicks;
    plain.Click = [&] { clicks.push_back("plain"); };
    slip.Click = [&] { clicks.push_back("slip"); };

    plain.setValue(true);
    slip.setValue(true);
    slip.setValue(true);
    // Setting slip a second time adds no entry, and neither does plain being cleared when slip is
    // set.
    EXPECT_EQ(clicks, (std::vector<std::string>{"plain", "slip"}));
    EXPECT_FALSE(plain.Value());
    EXPECT_TRUE(elsewhere.Value()) << "another container is another group";

    // From code a group may be left with no button set. Qt's own exclusive buttons ignore
    // setChecked(false) on the checked one, so OptionButton cannot lean on that mode alone.
    slip.setValue(false);
    EXPECT_FALSE(slip.Value());

    // A button laid out into the panel joins the panel's group.
    auto* layout = new QVBoxLayout(&panel);
    // addWidget makes the panel the parent of plain. The group must therefore follow the present
    // parent, not the one given to the constructor.
    layout->addWidget(&plain);
    plain.setValue(true);
    EXPECT_FALSE(elsewhere.Value());
}

TEST(ControlArrayTest, ElementsAreNamedAndReachedByIndex)
{
    QWidget window;
    ControlArray<CommandButton> cmdLogo(QStringLiteral("cmdLogo"));
    cmdLogo.add(0, new CommandButton(&window));
    // Indexes may have gaps: with elements 0 and 5, Count is 2 and UBound is 5, and asking for 3
    // raises an error instead of giving a null control.
    CommandButton& store = cmdLogo.add(5, new CommandButton(&window));
    EXPECT_EQ(store.objectName(), QStringLiteral("cmdLogo(5)"));
    EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("cmdLogo(5)")), &store);
    EXPECT_EQ(cmdLogo.Count(), 2);
    EXPECT_EQ(cmdLogo.UBound(), 5);
    EXPECT_EQ(cmdLogo.indexOf(&store), 5);
    EXPECT_EQ(errorNumber([&] { cmdLogo(3); }), 340);

    std::vector<int> indexes;
    // Iteration yields pairs of index and element, and passes over the gap between 0 and 5.
    for (const auto& [index, button] : cmdLogo)
        indexes.push_back(index);
    EXPECT_EQ(indexes, (std::vector<int>{0, 5}));
}

TEST(LabelTest, CaptionNamesItsBuddyAndShowsNoShortcutMarkWithoutOne)
{
    QWidget window;
    TextBox box(&window, QStringLiteral("txtHours"));
    Label label(&window, QStringLiteral("lblHours"), QStringLiteral("&Hours"));
    // With no buddy there is nothing for the shortcut to focus, so the & is taken out of the shown
    // text.
    EXPECT_EQ(label.text(), QStringLiteral("Hours"));
    label.setBuddy(&box);
    // The name goes to the inner editor, since that is the widget which holds the focus.
    EXPECT_EQ(box.editor()->accessibleName(), QStringLiteral("Hours"));
    // A doubled & stands for a literal one and a single & is dropped.
    EXPECT_EQ(captionText(QStringLiteral("Save && &Return")), QStringLiteral("Save & Return"));
}

TEST(LabelTest, AValueDisplayKeepsItsFieldsNameAndReadsOutItsText)
{
    QWidget window;
    Label type(&window, QStringLiteral("lbLType"), QStringLiteral("Individual"));
    // An accessible name of its own makes the label a value display: the name stays and the
    // caption becomes the value. The heading has none, so its caption serves as the name and its
    // value is empty.
    type.setAccessibleName(QStringLiteral("Account Type"));
    Label heading(&window, QStringLiteral("lblHeading"), QStringLiteral("&Existing"));

    QAccessibleInterface* value = QAccessible::queryAccessibleInterface(&type);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->text(QAccessible::Name), QStringLiteral("Account Type"));
    EXPECT_EQ(value->text(QAccessible::Value), QStringLiteral("Individual"));
    // The interface was fetched before this change and must report the new caption without being
    // queried again.
    type.setCaption(QStringLiteral("Business"));
    EXPECT_EQ(value->text(QAccessible::Value), QStringLiteral("Business"));
    EXPECT_EQ(value->text(QAccessible::Description), QStringLiteral("Business"));
    EXPECT_EQ(value->role(), QAccessible::StaticText);

    QAccessibleInterface* plain = QAccessible::queryAccessibleInterface(&heading);
    EXPECT_EQ(plain->text(QAccessible::Name), QStringLiteral("Existing"));
    EXPECT_EQ(plain->text(QAccessible::Value), QString()) << "a caption is no value";
}

TEST(ImageBoxTest, AClickablePictureIsAButtonToTheKeyboard_APlainOneTakesNoFocus)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new TextBox(&window, QStringLiteral("txtBefore"));
    auto* logo = new ImageBox(&window, QStringLiteral("Image1"));
    auto* picture = new ImageBox(&window, QStringLiteral("Image2"));
    logo->setToolTipText(QStringLiteral("Advances Main Tab"));
    logo->setFixedSize(32, 32);
    int clicks = 0;
    // The Click handler is what makes a picture act as a button. The second picture gets none and
    // so stays out of the tab order.
    logo->Click = [&] { ++clicks; };
    for (QWidget* w : {static_cast<QWidget*>(before), static_cast<QWidget*>(logo),
                       static_cast<QWidget*>(picture)})
        layout->addWidget(w);
    window.show();
    // A widget has the focus only while its window is the active one; without this the hasFocus()
    // checks below would fail.
    QApplication::setActiveWindow(&window);
    before->SetFocus();

    // The key goes to the inner editor because SetFocus on the text box puts the focus there.
    QTest::keyClick(before->editor(), Qt::Key_Tab);
    EXPECT_TRUE(logo->hasFocus()) << "the clickable picture is next in tab order";
    QTest::keyClick(logo, Qt::Key_Space);
    EXPECT_EQ(clicks, 1);
    // Enter is the window's (its default button's), as on a command button.
    QTest::keyClick(logo, Qt::Key_Return);
    QTest::keyClick(logo, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(picture->focusPolicy(), Qt::NoFocus);

    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(logo);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->role(), QAccessible::Button);
    // A picture has no text, so its tool tip supplies the accessible name.
    EXPECT_EQ(button->text(QAccessible::Name), QStringLiteral("Advances Main Tab"));
    // A press through the accessibility interface must reach the same Click handler as the space
    // key.
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(picture)->role(), QAccessible::Graphic);

    // The focus frame is drawn over the picture.
    const QImage focused = logo->grab().toImage();
    logo->clearFocus();
    EXPECT_NE(logo->grab().toImage(), focused);
}

TEST(ImageBoxTest, APictureGivenTheFocusByCodeShowsItsFocusFrame)
{
    // A window where the keyboard has never moved the focus: styles draw no focus frame
    // there unless asked to.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new TextBox(&window, QStringLiteral("txtName"));
    auto* logo = new ImageBox(&window, QStringLiteral("Image1"));
    logo->setFixedSize(48, 48);
    // An empty handler is enough to make the picture focusable.
    logo->Click = [] {};
    layout->addWidget(box);
    layout->addWidget(logo);
    window.show();
    QApplication::setActiveWindow(&window);
    box->SetFocus();
    // Guards the premise of the test: were this attribute set, the style might draw the frame
    // unasked and the comparison below would prove nothing.
    ASSERT_FALSE(window.testAttribute(Qt::WA_KeyboardFocusChange));
    ASSERT_FALSE(logo->hasFocus());
    const QImage unfocused = logo->grab().toImage();
    logo->SetFocus();
    ASSERT_TRUE(logo->hasFocus());
    EXPECT_NE(logo->grab().toImage(), unfocused);
}

// A hidden widget cannot hold the focus, so SetFocus has to turn the pages that enclose it first.
// The text box lies two levels deep, on page 1 of the inner control, which itself sits on page 1
// of the outer one. Both controls start on page 0, as adding pages does not turn to them.
TEST(TabControlFocus, FocusGivenToAControlOnAHiddenPageShowsThatPageAndThePageAroundIt)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* outer = new TabControl(&window);
    layout->addWidget(outer);
    outer->addPage(QStringLiteral("Business Info"));
    QWidget* options = outer->addPage(QStringLiteral("Options"));
    auto* inner = new TabControl(options);
    (new QVBoxLayout(options))->addWidget(inner);
    inner->addPage(QStringLiteral("Printing"));
    QWidget* taxation = inner->addPage(QStringLiteral("Taxation"));
    auto* rate = new TextBox(taxation, QStringLiteral("txtRate"));
    (new QVBoxLayout(taxation))->addWidget(rate);
    int changes = 0;
    outer->Click = [&](int) { ++changes; };
    window.show();
    QApplication::setActiveWindow(&window);

    rate->SetFocus();
    EXPECT_EQ(outer->Tab(), 1);
    EXPECT_EQ(inner->Tab(), 1);
    EXPECT_EQ(changes, 1) << "the page change runs the tab control's Click as any other";
    EXPECT_TRUE(rate->editor()->hasFocus());
}

TEST(ImageBoxTest, PictureFromAFileAndItsErrors)
{
    QTemporaryDir dir;
    const QString logo = dir.filePath(QStringLiteral("logo.png"));
    QPixmap pixmap(4, 3);
    pixmap.fill(Qt::red);
    ASSERT_TRUE(pixmap.save(logo));
    QFile junk(dir.filePath(QStringLiteral("junk.jpg")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // The file exists but cannot be decoded, which must give a different error from a missing
    // file.
    junk.write("not a picture");
    junk.close();

    QWidget window;
    ImageBox image(&window, QStringLiteral("Image2"));
    image.setPicture(logo);
    EXPECT_EQ(image.Picture().size(), QSize(4, 3));
    EXPECT_EQ(errorNumber([&] { image.setPicture(dir.filePath(QStringLiteral("none.png"))); }),
              RuntimeError::FileNotFound);
    EXPECT_EQ(errorNumber([&] { image.setPicture(junk.fileName()); }), 481);
    // An empty path clears the picture and is not treated as a missing file.
    image.setPicture(QString());
    EXPECT_TRUE(image.Picture().isNull());
}

TEST(ImageBoxTest, AStandardPictureIsTakenWhenTheBoxIsFirstShownOrRead)
{
    QWidget window;
    ImageBox shown(&window, QStringLiteral("Image1"));
    ImageBox read(&window, QStringLiteral("Image4"));
    ImageBox replaced(&window, QStringLiteral("Image5"));
    shown.setStandardPicture(QStyle::SP_ArrowForward);
    read.setStandardPicture(QStyle::SP_BrowserReload);
    replaced.setStandardPicture(QStyle::SP_DialogResetButton);
    QPixmap own(5, 5);
    own.fill(Qt::blue);
    // Setting a picture must cancel the pending standard one; otherwise showing the window would
    // put a 32 by 32 icon over this 5 by 5 picture.
    replaced.setPicture(own);
    // pixmap() gives what the label holds at the moment, without causing the lookup that Picture()
    // does.
    EXPECT_TRUE(shown.pixmap().isNull()) << "nothing is looked up before it is needed";

    // Reading is enough to fetch the icon, as the window has not been shown yet.
    EXPECT_EQ(read.Picture().size(), QSize(32, 32));
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(shown.pixmap().size(), QSize(32, 32));
    // Equal cache keys mean the same pixmap data, so Picture() hands out what is displayed and
    // does not fetch a second copy.
    EXPECT_EQ(shown.Picture().cacheKey(), shown.pixmap().cacheKey());
    EXPECT_EQ(replaced.Picture().size(), QSize(5, 5)) << "a picture set later stands";
}

TEST(MenuTest, EntriesClickAndKeepTheirState)
{
    QWidget window;
    QMenuBar bar(&window);
    Menu files(&bar, QStringLiteral("mnuFiles"), QStringLiteral("&Files"));
    Menu exit(files, QStringLiteral("mnuExit"), QStringLiteral("E&xit"));
    int exits = 0;
    exit.Click = [&] { ++exits; };
    // trigger() does what choosing the entry would do, without opening the menu.
    exit.action()->trigger();
    EXPECT_EQ(exits, 1);

    exit.setEnabled(false);
    exit.setChecked(true);
    exit.setCaption(QStringLiteral("Quit"));
    EXPECT_FALSE(exit.Enabled());
    EXPECT_TRUE(exit.Checked());
    // The caption changes on the existing action, so the menu shows it without being rebuilt.
    EXPECT_EQ(files.menu()->actions().front()->text(), QStringLiteral("Quit"));
    // Finding the action from the bar requires that it carries the control's name and descends
    // from the bar in the object tree.
    EXPECT_EQ(bar.findChild<QAction*>(QStringLiteral("mnuExit")), exit.action());
}

TEST(TimerTest, RunsWhileEnabledWithAnInterval)
{
    QWidget window;
    TimerControl timer(&window, QStringLiteral("Timer1"));
    int ticks = 0;
    timer.Timer = [&] { ++ticks; };
    // Nothing here enables the timer, so an interval above zero must be enough to start it.
    timer.setInterval(5);
    QElapsedTimer clock;
    clock.start();
    // Ends at the second tick, and allows up to two seconds so that a slow machine does not fail
    // the test.
    while (ticks < 2 && clock.elapsed() < 2000)
        QTest::qWait(5);
    EXPECT_GE(ticks, 2);

    timer.setEnabled(false);
    const int stopped = ticks;
    // 30 ms would have room for several 5 ms intervals if the timer were still running.
    QTest::qWait(30);
    EXPECT_EQ(ticks, stopped);
}

// The host stands in for the user: an expect call sets the outcome of a coming dialog, so it has
// to precede the matching Show call. Host and owner are declared before the dialog because its
// constructor is given both.
class CommonDialogTest : public ::testing::Test {
protected:
    test::TestHost host;
    QObject owner;
    CommonDialog dlgPrint{host, &owner, QStringLiteral("dlgPrint")};
};

TEST_F(CommonDialogTest, CancelRaisesCancelErrorOnlyWhenAsked_AndKeepsTheProperties)
{
    dlgPrint.setCopies(2);
    host.expectPrintDialog(false);
    // With CancelError off, which is the initial state, cancelling is silent and the caller sees
    // no error.
    EXPECT_EQ(errorNumber([&] { dlgPrint.ShowPrinter(); }), 0);
    EXPECT_EQ(dlgPrint.Copies(), 2);

    dlgPrint.setCancelError(true);
    host.expectPrintDialog(false);
    // An empty optional plays a cancelled dialog, as false does for the printer dialog.
    host.expectColor(std::nullopt);
    host.expectFont(std::nullopt);
    host.expectOpenFile(std::nullopt);
    EXPECT_EQ(errorNumber([&] { dlgPrint.ShowPrinter(); }), RuntimeError::CancelError);
    EXPECT_EQ(errorNumber([&] { dlgPrint.ShowColor(); }), RuntimeError::CancelError);
    EXPECT_EQ(errorNumber([&] { dlgPrint.ShowFont(); }), RuntimeError::CancelError);
    EXPECT_EQ(errorNumber([&] { dlgPrint.ShowOpen(); }), RuntimeError::CancelError);
    EXPECT_EQ(dlgPrint.Copies(), 2);
}

TEST_F(CommonDialogTest, ThePrinterDialogProposesANewFileNamedAfterTheDocument_InTheLastFolder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The earlier output file supplies the folder of the next proposal, and the document name
    // supplies the file name.
    dlgPrint.setOutputFile(folder.filePath(QStringLiteral("earlier.pdf")));
    QStringList proposed;
    // Plays the user: it checks what the dialog would offer, then accepts the proposed file by
    // making it the output file.
    const auto accept = [&](PrintRequest& request) {
        EXPECT_EQ(request.outputFile, dlgPrint.OutputFile()) << "printing to a file comes first";
        proposed << QFileInfo(request.proposedFile).fileName();
        EXPECT_EQ(QFileInfo(request.proposedFile).absolutePath(), folder.path());
        request.outputFile = request.proposedFile;
    };
    dlgPrint.setDocumentName(QStringLiteral("Invoice 20260001"));
    host.expectPrintDialog(true, accept);
    dlgPrint.ShowPrinter();
    EXPECT_EQ(dlgPrint.OutputFile(), folder.filePath(QStringLiteral("Invoice 20260001.pdf")));
    // ShowPrinter chooses a file but does not create it. Once the file exists, the next proposal
    // has to avoid it, which leads to the name with (2).
    QFile(dlgPrint.OutputFile()).open(QIODevice::WriteOnly);   // printed there
    host.expectPrintDialog(true, accept);
    dlgPrint.ShowPrinter();
    EXPECT_EQ(proposed, (QStringList{"Invoice 20260001.pdf", "Invoice 20260001 (2).pdf"}));
}

TEST_F(CommonDialogTest, ChoicesAreKeptInTheProperties)
{
    // The request arrives filled from the properties, here the default of one copy, and what the
    // callback writes into it comes back to them after acceptance.
    host.expectPrintDialog(true, [](PrintRequest& request) {
        EXPECT_EQ(request.copies, 1);
        request.printerName = QStringLiteral("Office");
        request.copies = 3;
        request.fromPage = 2;
        request.toPage = 4;
    });
    dlgPrint.ShowPrinter();
    EXPECT_EQ(dlgPrint.PrinterName(), QStringLiteral("Office"));
    EXPECT_EQ(dlgPrint.Copies(), 3);
    EXPECT_EQ(dlgPrint.FromPage(), 2);
    EXPECT_EQ(dlgPrint.ToPage(), 4);

    host.expectColor(QColor(Qt::blue));
    dlgPrint.ShowColor();
    EXPECT_EQ(dlgPrint.Color(), QColor(Qt::blue));

    QFont font(QStringLiteral("Serif"), 14);
    font.setBold(true);
    host.expectFont(font);
    dlgPrint.ShowFont();
    EXPECT_EQ(dlgPrint.FontName(), font.family());
    EXPECT_EQ(dlgPrint.FontSize(), 14);
    EXPECT_TRUE(dlgPrint.FontBold());
    EXPECT_FALSE(dlgPrint.FontItalic());

    host.expectOpenFile(QStringLiteral("/pictures/logo.bmp"));
    dlgPrint.setFilter(QStringLiteral("Pictures|*.bmp;*.jpg"));
    dlgPrint.ShowOpen();
    EXPECT_EQ(dlgPrint.FileName(), QStringLiteral("/pictures/logo.bmp"));
}

TEST(CommonDialogFilterTest, OriginalFiltersBecomeQtFilters)
{
    // The original form alternates description and patterns, divided by |. Qt wants the patterns
    // in brackets, parted by blanks instead of semicolons, with ;; between the pairs. *.* becomes
    // *, which also covers names without a dot. An empty filter stays empty.
    const struct {
        const char* original;
        const char* qt;
    } cases[] = {
        {"Pictures|*.bmp;*.jpg", "Pictures (*.bmp *.jpg)"},
        {"Text|*.txt|All Files|*.*", "Text (*.txt);;All Files (*)"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommonDialog::qtFilter(QString::fromLatin1(c.original)), QString::fromLatin1(c.qt))
            << c.original;
}

TEST(LayoutKeeperTest, GeometryIsKeptPerKeyAndWindowName)
{
    QTemporaryDir dir;
    const LayoutKeeper keeper(dir.filePath(QStringLiteral("WindowLayouts.ini")));
    QWidget window;
    window.setObjectName(QStringLiteral("frmInvoice"));
    // With nothing kept yet, restore reports false, so a caller can fall back on its own
    // placement.
    EXPECT_FALSE(keeper.restore(&window, QStringLiteral("OrvaneInvoicer")));

    window.setGeometry(40, 50, 320, 240);
    keeper.save(&window, QStringLiteral("OrvaneInvoicer"));
    // Moves the window off the kept size, so that the size check below can pass only through a
    // real restore.
    window.setGeometry(10, 10, 100, 100);
    EXPECT_FALSE(keeper.restore(&window, QStringLiteral("OrvaneReports")));
    EXPECT_TRUE(keeper.restore(&window, QStringLiteral("OrvaneInvoicer")));
    EXPECT_EQ(window.size(), QSize(320, 240));

    const QSettings ini(keeper.path(), QSettings::IniFormat);
    // This path is how kept layouts are found again; with another one, files already written would
    // no longer be understood.
    EXPECT_TRUE(ini.contains(QStringLiteral("OrvaneInvoicer/frmInvoice/geometry")));
}

TEST(LayoutKeeperTest, AWindowLeftWhereItWasKeptRewritesNothing_AMovedOneIsKept)
{
    QTemporaryDir dir;
    const LayoutKeeper keeper(dir.filePath(QStringLiteral("WindowLayouts.ini")));
    QWidget window;
    window.setObjectName(QStringLiteral("frmReprint"));
    window.setGeometry(40, 50, 320, 240);
    keeper.save(&window, QStringLiteral("OrvaneInvoicer"));
    // A file of the same bytes, but not the one the keeper wrote: a rewrite would show.
    QFile file(keeper.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    file.close();
    const QByteArray marked = written + "\n";
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(marked);
    // Closing flushes the marked bytes to the file before the keeper looks at it.
    file.close();

    // The geometry equals the kept one, so the extra newline must survive.
    keeper.save(&window, QStringLiteral("OrvaneInvoicer"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), marked);
    file.close();

    window.setGeometry(60, 70, 400, 300);
    keeper.save(&window, QStringLiteral("OrvaneInvoicer"));
    window.setGeometry(10, 10, 100, 100);
    EXPECT_TRUE(keeper.restore(&window, QStringLiteral("OrvaneInvoicer")));
    EXPECT_EQ(window.size(), QSize(400, 300));
}

TEST(LayoutKeeperTest, AWindowIsFittedIntoTheScreenArea)
{
    const QRect area(0, 0, 1366, 728);   // 1366x768 less a 40-pixel panel
    // The size is settled first: the smaller of frame and area, but at least the minimum. Then the
    // frame is pushed in from the right and bottom, and last from the left and top. {700, 323,
    // 800, 542} moves to x = 1366 - 800 = 566 and y = 728 - 542 = 186. With a minimum height of
    // 800 the bottom cannot fit: 728 - 800 = -72 is raised to 0, so the title bar stays reachable.
    // An empty minimum is an invalid QSize and sets no lower bound.
    const struct {
        QRect frame;
        QSize minimum;
        QRect fitted;
    } cases[] = {
        {{100, 100, 800, 500}, {}, {100, 100, 800, 500}},          // inside: left alone
        {{700, 323, 800, 542}, {}, {566, 186, 800, 542}},          // past right and bottom
        {{-50, -20, 400, 300}, {}, {0, 0, 400, 300}},              // past left and top
        {{900, 600, 2049, 1152}, {}, {0, 0, 1366, 728}},           // larger: shrunk to the area
        {{200, 100, 900, 900}, {800, 800}, {200, 0, 900, 800}},    // never below the minimum,
        {{0, 0, 1500, 900}, {1400, 800}, {0, 0, 1400, 800}},       // the top-left kept in reach
    };
    for (const auto& c : cases) {
        const QRect fitted = fitIntoArea(c.frame, area, c.minimum);
        EXPECT_EQ(fitted, c.fitted) << c.frame.x() << "," << c.frame.y() << " " << c.frame.width()
                                    << "x" << c.frame.height();
    }
}

TEST(LayoutKeeperTest, AKeptLayoutLargerThanTheScreenComesBackInsideIt)
{
    QTemporaryDir dir;
    const LayoutKeeper keeper(dir.filePath(QStringLiteral("WindowLayouts.ini")));
    QWidget window;
    window.setObjectName(QStringLiteral("frmNewCustomer"));
    // Sizes are taken from the actual screen, so the test does not depend on a fixed resolution.
    const QRect area = window.screen()->availableGeometry();
    // Starts about 100 pixels from the bottom right corner and is larger than the area both ways,
    // so position and size both need correcting.
    window.setGeometry(area.right() - 100, area.bottom() - 100, area.width() + 300,
                       area.height() + 200);
    keeper.save(&window, QStringLiteral("OrvaneInvoicer"));

    QWidget again;
    // A different window object with the same name gets the layout, since layouts are kept by
    // object name.
    again.setObjectName(QStringLiteral("frmNewCustomer"));
    ASSERT_TRUE(keeper.restore(&again, QStringLiteral("OrvaneInvoicer")));
    // The frame's borders are known only once the window is shown, so the check has to wait for
    // this.
    again.show();
    // frameGeometry() includes title bar and borders, so fitting the client area alone would not
    // be enough.
    EXPECT_TRUE(area.contains(again.frameGeometry()))
        << again.frameGeometry().x() << "," << again.frameGeometry().y() << " "
        << again.frameGeometry().width() << "x" << again.frameGeometry().height();
}

} // namespace
} // namespace orvane
