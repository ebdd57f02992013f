// The invoice window as a person meets it: the mnemonics of what shows at one time, the
// narrative box against the printed narrative line, a catalogue entry picked by clicking it.
#include "invoice/frmInvoice.h"

#include "platform/forms/Menu.h"
#include "platform/printer/QtPrinter.h"
#include "printing/InvoiceForm.h"
#include "settings/frmSetup.h"
#include "support/ProgramFixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <functional>

namespace orvane::test {
namespace {


// Each letter that two or more captions answer to, with the captions.
QStringList clashes(const QStringList& captions)
{
    QMap<QChar, QStringList> byLetter;
    for (const QString& caption : captions) {
        if (const QChar letter = mnemonicOf(caption); !letter.isNull())
            byLetter[letter] << caption;
    }
    QStringList found;
    for (auto it = byLetter.cbegin(); it != byLetter.cend(); ++it) {
        if (it.value().size() > 1)
            found << QStringLiteral("%1: %2").arg(it.key(), it.value().join(QStringLiteral(" / ")));
    }
    return found;
}

class InvoiceLayout : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        for (const char* file : {"/Services.txt", "/OIInventoriedItems.txt", "/CustomItems.txt"})
            writeBytes(QString::fromLatin1(file), {});
        win().Customer = QStringLiteral("Acme");
        win().AcctNo = QStringLiteral("1001");
        win().Show();
    }
    frmInvoice& win() { return prog->frmInvoice(); }
    QMainWindow& window() { return *qobject_cast<QMainWindow*>(win().fgInvoice().window()); }

    // The captions that answer to Alt on the window as it shows now: the menu bar's and
    // those of every control that is shown.
    QStringList shownCaptions()
    {
        QStringList captions;
        for (QAction* menu : window().menuBar()->actions()) {
            if (menu->isVisible())
                captions << menu->text();
        }
        for (QWidget* w : window().findChildren<QWidget*>()) {
            if (!w->isVisibleTo(&window()))
                continue;
            if (auto* button = qobject_cast<QAbstractButton*>(w))
                captions << button->text();
            else if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy())
                captions << label->text();
            else if (auto* frame = qobject_cast<QGroupBox*>(w))
                captions << frame->title();
        }
        return captions;
    }
};

TEST_F(InvoiceLayout, NoTwoCaptionsShownTogetherAnswerToTheSameLetter)
{
    const std::pair<const char*, std::function<void()>> surfaces[] = {
        {"set-up panel, new invoice", [&] { win().mnuSetup_Click(); }},
        {"set-up panel, resumed invoice",
         [&] {
             win().cmdInvoice()(0).setCaption(QStringLiteral("Add &To......."));
             win().mnuSetup_Click();
         }},
        {"creation surface", [&] { win().mnuCreate_Click(); }},
        {"print set-up", [&] { win().mnuPrint_Click(); }},
        {"print set-up with its shipping window", [&] {
             win().mnuPrint_Click();
             win().cmdInvoice()(6).click();
         }},
        {"inventoried items", [&] { win().mnuItems_Click(); }},
        {"services", [&] { win().mnuServices_Click(); }},
        {"custom items", [&] { win().mnuCItems_Click(); }},
        {"labour",
         [&] {
             win().HideAllPanels();
             win().ShowInstructions(8);
             win().fraLabor().setVisible(true);
         }},
        {"manual item", [&] { win().mnuManual_Click(); }},
        {"memo", [&] { win().mnuMemo_Click(); }},
        {"narrative", [&] { win().mnuNarrative_Click(); }},
    };
    // The set-up panel's continue button is captioned by the kind of invoice; the team's
    // "&Add To......." of a resumed invoice is checked on its own surface above.
    for (const auto& [name, show] : surfaces) {
        show();
        EXPECT_EQ(clashes(shownCaptions()).join(QStringLiteral("; ")).toStdString(), "") << name;
    }
    for (QAction* menu : window().menuBar()->actions()) {
        QStringList entries;
        for (QAction* entry : menu->menu()->actions())
            entries << entry->text();
        EXPECT_EQ(clashes(entries).join(QStringLiteral("; ")).toStdString(), "") << menu->text().toStdString();
    }
}

TEST_F(InvoiceLayout, TheNarrativeBoxWrapsWhereThePrintedNarrativeLineDoes)
{
    window().resize(1366, 740);
    win().mnuNarrative_Click();
    QCoreApplication::processEvents();
    TextBox& box = win().txtNarrative();
    auto* edit = qobject_cast<QPlainTextEdit*>(box.editor());
    ASSERT_NE(edit, nullptr);
    // 7.5 inches less the wrap margin, at the screen's resolution, is where a line wraps:
    // the width the text layout gives the lines of the box.
    const double inches = (OIPrint::NarrativeLineWidth - 20) / 1440.0;
    const int expected = qRound(inches * window().logicalDpiX());
    box.setText(QStringLiteral("x"));
    QCoreApplication::processEvents();
    EXPECT_NEAR(edit->document()->firstBlock().layout()->lineAt(0).width(), expected, 1.5);
    EXPECT_EQ(box.editor()->font().family(),
              printingFamily(prog->frmSetup().lblFont().Caption()));
    EXPECT_EQ(box.editor()->font().pointSize(), OIPrint::NarrativePointSize);
    // The whole box stands inside the window that a 1366-pixel screen shows.
    EXPECT_TRUE(box.isVisibleTo(&window()));
    const QRect inWindow(box.mapTo(&window(), QPoint(0, 0)), box.size());
    EXPECT_LT(inWindow.right(), window().width()) << "the narrative box is cut off at the window's edge";
    EXPECT_LE(window().width(), 1366);

    // Two short lines stay two lines.
    box.setText(QStringLiteral("Replaced the pump seal and the drive belt.\r\nTested under load for an hour."));
    QCoreApplication::processEvents();
    int lines = 0;
    for (QTextBlock b = edit->document()->firstBlock(); b.isValid(); b = b.next())
        lines += b.layout()->lineCount();
    EXPECT_EQ(lines, 2);
}

TEST_F(InvoiceLayout, ClickingTheHighlightedEntryAfterTypingPicksItsPrice)
{
    win().cboDescription()(1).AddItems({QStringLiteral("Nails"), QStringLiteral("Wood Screws #8")});
    win().cboPrice()(1).AddItems({QStringLiteral("$3.00"), QStringLiteral("$6.49")});
    win().mnuItems_Click();
    QApplication::setActiveWindow(&window());
    ComboBox& list = win().cboDescription()(1);
    QTest::keyClicks(&list, QStringLiteral("Wood"));
    QCoreApplication::processEvents();
    ASSERT_EQ(list.Text(), QStringLiteral("Wood Screws #8"));
    ASSERT_EQ(win().cboPrice()(1).Text(), QString()) << "typing leaves the price empty";

    list.showPopup();
    QAbstractItemView* view = list.view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(list.model()->index(1, 0)).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_EQ(win().cboPrice()(1).Text(), QStringLiteral("$6.49"));

    // With its price, the entry posts.
    win().txtUnits().setText(QStringLiteral("2"));
    win().cmdPost()(1).click();
    EXPECT_EQ(win().LineCount, 1);
    EXPECT_EQ(win().fgInvoice().TextMatrix(1, 4), QStringLiteral("$12.98"));
}

} // namespace
} // namespace orvane::test
