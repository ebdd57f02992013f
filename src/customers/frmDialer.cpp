/*
 * Dials a telephone number through a modem on a serial port and keeps a list of speed dial
 * entries. Activation opens the port named in the setup window and loads the list. The Dial button
 * sends the dial command, and a timer then calls dialTick until the modem answers, the user
 * cancels or the time runs out. m_dialing marks this wait, m_cancel asks for its end, and m_asking
 * holds the ticks off while certain messages are open. Cancelling, timing out and disconnecting
 * all end in hangUp, which closes the port and unloads the window.
 */
#include "customers/frmDialer.h"

#include "platform/files/FileTable.h"
#include "settings/PhoneSettings.h"
#include "settings/frmSetup.h"
#include "shell/AppIdentity.h"
#include "shell/CommonDiskRoutines.h"
#include "shell/OrvaneMasterModule.h"
#include "shell/Program.h"
#include "shell/VerifyDataRoutines.h"
#include "shell/DataContext.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orvane {

namespace {

const QString kSpeedNumbers = QStringLiteral("/SpeedNumbers.txt");
const QString kLayoutKey = QStringLiteral("OrvaneProposal");
const QString kReadyToDial = QStringLiteral("Ready to Dial......");
const QString kShowHelp = QStringLiteral("Show Help");
const QString kHideHelp = QStringLiteral("Hide Help");

// Besides digits: what a modem's dial string knows (pauses, tone and pulse, flash).
const QString kDialingCharacters = QStringLiteral(" *#,-()WPT!");

// The port the dialer opens is whatever the setup window's box says now.
QString modemPortText()
{
    return program().frmSetup().txtModemPort().Text();
}

// A port number of the serial control, or 0 when the text is none.
int portNumberIn(const QString& text)
{
    // " 07 " gives 7, while "COM3" and "123" give 0 for their length alone. The limit of two
    // characters also keeps toInt far from overflowing.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > 2)
        return 0;
    // Compared with 0 to 9 directly, because QChar::isDigit would also accept the digits of other
    // scripts.
    for (const QChar c : trimmed) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    }
    const int number = trimmed.toInt();
    return number >= SerialDeviceMap::FirstPort && number <= SerialDeviceMap::LastPort ? number
                                                                                       : 0;
}

// One value per line: a line break inside a name would shift every later pair.
QString oneLine(QString text)
{
    // Each character is replaced on its own, so "Ann\r\nLee" becomes "Ann  Lee" with two blanks.
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// The button of a slot shows its name; a caption would read & as a shortcut mark.
void showSlot(CommandButton& button, int slot, QString name)
{
    // Must come before the caption, because replace changes name in place. "A & B" in slot 0 is
    // announced as "Speed dial 1, A & B" and captioned "A && B".
    button.setAccessibleName(name.isEmpty() ? QStringLiteral("Speed dial %1, empty").arg(slot + 1)
                                            : QStringLiteral("Speed dial %1, %2").arg(slot + 1).arg(name));
    button.setCaption(name.replace(QLatin1Char('&'), QLatin1String("&&")));
}

// Holds a flag true for the life of a scope, also when the scope is left by a return or an
// exception. It puts back the earlier value and not simply false, so that an inner scope does not
// end an outer one.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : m_flag(flag), m_was(flag) { m_flag = true; }
    ~FlagScope() { m_flag = m_was; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    // A reference, so the flag must outlive the scope object.
    bool& m_flag;
    bool m_was;
};

} // namespace

frmDialer::frmDialer(FormRegistry& registry, Host& host)
    : ProgramWindow(QStringLiteral("frmDialer"), registry, host)
{
}

frmDialer::~frmDialer() = default;

// ---- Controls -------------------------------------------------------------------------

void frmDialer::createControls(QWidget* client)
{
    setCaption(QStringLiteral("Call ..............."));
    // m_port owns the port and c().MSComm1 only points at it. The pointer is good until
    // dropControls resets m_port.
    m_port = std::make_unique<CommPort>(program().options().serialDevices);
    c().MSComm1 = m_port.get();
    // 9600 baud, no parity, eight data bits and one stop bit.
    c().MSComm1->setSettings(QStringLiteral("9600,N,8,1"));
    c().MSComm1->setHandshaking(CommPort::Handshaking::None);
    c().MSComm1->setInBufferSize(1024);
    c().MSComm1->setOutBufferSize(512);
    c().MSComm1->setInputLen(0);

    c().tmrDial = new TimerControl(client, QStringLiteral("tmrDial"));
    // The timer runs only during a wait: cmdNewDial_Click starts it and stopWaiting stops it.
    c().tmrDial->setEnabled(false);
    c().tmrDial->setInterval(DialPollMs);
    c().tmrDial->Timer = [this] { dialTick(); };

    // Port and timer are made at once, outside this callback; the controls the user sees are made
    // inside it. The callback keeps client, which must still exist when it runs.
    buildWhenNeeded([this, client] {
        auto* page = new QVBoxLayout(client);
        page->setContentsMargins(16, 16, 16, 16);
        page->setSpacing(12);
        auto* columns = new QHBoxLayout;
        columns->setSpacing(24);
        auto* left = new QVBoxLayout;
        auto* right = new QVBoxLayout;
        columns->addLayout(left, 1);
        columns->addLayout(right, 1);
        page->addLayout(columns);
        buildCallPanel(client, left);
        buildSpeedDialPanel(client, right, page);
        // Under the call controls, so that help and the speed-dial entry open together
        // still fit a screen 768 pixels high.
        buildHelpPanel(client, left);
        page->addStretch(1);
        client->setMinimumWidth(760);
    });
}

void frmDialer::buildCallPanel(QWidget* client, QVBoxLayout* column)
{
    c().lblName = new Label(client, QStringLiteral("lblName"));
    c().lblName->setToolTipText(QStringLiteral("Customer that you are Calling"));
    QFont big = c().lblName->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    c().lblName->setFont(big);
    c().lblName->setWordWrap(true);
    column->addWidget(c().lblName);

    c().lblNumber = new Label(client, QStringLiteral("lblNumber"));
    // The number reuses the enlarged font of the name, only without the bold.
    big.setBold(false);
    c().lblNumber->setFont(big);
    c().lblNumber->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(c().lblNumber);

    c().lblStatus = new Label(client, QStringLiteral("lblStatus"), kReadyToDial);
    c().lblStatus->setToolTipText(QStringLiteral("Dailing Status"));
    c().lblStatus->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    c().lblStatus->setMargin(6);
    c().lblStatus->setWordWrap(true);
    // Room for three lines of text plus the margin of 6 above and below: a line height of 16 gives
    // 60. Long texts from refuseDialing then need not push the buttons down.
    c().lblStatus->setMinimumHeight(c().lblStatus->fontMetrics().height() * 3 + 12);
    c().lblStatus->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    column->addWidget(c().lblStatus);

    c().cmdNewDial = new CommandButton(client, QStringLiteral("cmdNewDial"), QStringLiteral("&Dial"));
    c().cmdNewDial->setDefault(true);
    c().cmdNewDial->Click = [this] { cmdNewDial_Click(); };
    column->addWidget(c().cmdNewDial);

    c().cmdCancel = new CommandButton(client, QStringLiteral("cmdCancel"),
                                    QStringLiteral("Pick up the receiver then &Click to Talk"));
    c().cmdCancel->setToolTipText(QStringLiteral("Disconnect the Call"));
    // showTalkState brings this button up once the modem has answered, and ResetDialer hides it
    // again.
    c().cmdCancel->setVisible(false);
    c().cmdCancel->Click = [this] { cmdCancel_Click(); };
    column->addWidget(c().cmdCancel);

    c().cmdHangup = new CommandButton(client, QStringLiteral("cmdHangup"),
                                    QStringLiteral("D&isconnect/Cancel"));
    c().cmdHangup->setToolTipText(QStringLiteral("Return to previous Screen"));
    c().cmdHangup->Click = [this] { cmdHangup_Click(); };
    column->addWidget(c().cmdHangup);

    c().ckDial1 = new CheckBox(client, QStringLiteral("ckDial1"), QStringLiteral("Dial a Prefix  1-"));
    c().ckDial1->setToolTipText(QStringLiteral("Click for Long Distance Calls"));
    c().ckDial1->Click = [this] { ckDial1_Click(); };
    column->addWidget(c().ckDial1);
    column->addStretch(1);
}

void frmDialer::buildHelpPanel(QWidget* client, QVBoxLayout* column)
{
    auto* row = new QHBoxLayout;
    c().cmdHelp = new CommandButton(client, QStringLiteral("cmdHelp"), kShowHelp);
    c().cmdHelp->Click = [this] { cmdHelp_Click(); };
    row->addWidget(c().cmdHelp);
    row->addStretch(1);
    column->addLayout(row);

    c().fraHelp = new Frame(client, QStringLiteral("fraHelp"), QStringLiteral("Help!"));
    auto* help = new QVBoxLayout(c().fraHelp);
    // Broken by hand to the width of the column: a wrapping label would not get its height.
    const QStringList hints = {
        QStringLiteral("Click Dial to call the number shown."),
        QStringLiteral("When the status reads \"Pickup Receiver - Then Click\n"
                       "Hangup\", pick up your telephone, then click the talk\n"
                       "button: the modem lets go of the line and the call is yours."),
        QStringLiteral("Disconnect/Cancel hangs up and returns to the previous\nscreen."),
        QStringLiteral("Tick Dial a Prefix 1- for long distance calls."),
    };
    for (const QString& hint : hints)
        help->addWidget(new Label(c().fraHelp, {}, hint));
    auto* port = new QHBoxLayout;
    // Index 3 is the label into which openModemPort writes the number of the port it opened.
    port->addWidget(&c().Label2.add(3, new Label(c().fraHelp, {}, QStringLiteral("COM Port #"))));
    port->addWidget(new Label(c().fraHelp, {}, QStringLiteral("(Used to auto-dial Players)")), 1);
    help->addLayout(port);
    c().Text1 = new TextBox(c().fraHelp, QStringLiteral("Text1"));
    c().Text1->setLocked(true);
    c().Text1->setAccessibleName(QStringLiteral("Modem status"));
    help->addWidget(c().Text1);
    c().fraHelp->setVisible(false);
    column->addWidget(c().fraHelp);
}

void frmDialer::buildSpeedDialPanel(QWidget* client, QVBoxLayout* column, QVBoxLayout* page)
{
    auto* heading = new Label(client, {}, QStringLiteral("Speed Dialing"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    column->addWidget(heading);
    auto* hints = new QHBoxLayout;
    hints->addWidget(new Label(client, {}, QStringLiteral("Click to Select and Dial")));
    hints->addStretch(1);
    hints->addWidget(new Label(client, {}, QStringLiteral("Click Empty Column to Add")));
    column->addLayout(hints);

    auto* grid = new QGridLayout;
    // Every slot starts as the same empty button: one of them is measured for them all.
    int slotHeight = 0;
    // i % 5 is the row and i / 5 the column, so slot 7 stands in row 2 of column 1. The click
    // handler keeps its own copy of i.
    for (int i = 0; i < SpeedDialSlots; ++i) {
        CommandButton& button = c().cmdDialer.add(i, new CommandButton(client));
        if (i == 0)
            slotHeight = button.sizeHint().height();
        button.setMinimumHeight(slotHeight);
        showSlot(button, i, {});
        button.Click = [this, i] { cmdDialer_Click(i); };
        // Down the first column, then the second, as the tab order goes.
        grid->addWidget(&button, i % 5, i / 5);
    }
    column->addLayout(grid);

    // Makes one button of cmdSpeedDialer. The index chooses the case in cmdSpeedDialer_Click, so
    // the two must be changed together. The handler copies the index, since it runs long after
    // this function has returned.
    auto addAction = [&](int index, const QString& caption, const QString& tip, QWidget* parent) {
        CommandButton& button = c().cmdSpeedDialer.add(index, new CommandButton(parent, {}, caption));
        if (!tip.isEmpty())
            button.setToolTipText(tip);
        button.Click = [this, index] { cmdSpeedDialer_Click(index); };
        return &button;
    };
    column->addWidget(addAction(2, QStringLiteral("Delete Selected Speed Dial &No"), {}, client));
    column->addWidget(addAction(3, QStringLiteral("&Restore Original Call Recipient"), {}, client));
    column->addStretch(1);

    c().fraSpeedDial = new Frame(client, QStringLiteral("fraSpeedDial"),
                               QStringLiteral("Add Speed Dial Name and No."));
    auto* frame = new QVBoxLayout(c().fraSpeedDial);
    auto* boxes = new QFormLayout;
    const QString captions[] = {QStringLiteral("Name"), QStringLiteral("Number")};
    for (int i = 0; i < 2; ++i) {
        TextBox& box = c().txtDialer.add(i, new TextBox(c().fraSpeedDial));
        auto* label = new Label(c().fraSpeedDial, {}, captions[i]);
        label->setBuddy(&box);
        boxes->addRow(label, &box);
    }
    frame->addLayout(boxes);
    frame->addWidget(new Label(c().fraSpeedDial, {},
                               QStringLiteral("Enter a Speed Dial Name and Number Click Save")));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addAction(0, QStringLiteral("&Save"),
                                 QStringLiteral("Saves this Data to the selected Speed dial"),
                                 c().fraSpeedDial));
    buttons->addWidget(addAction(1, QStringLiteral("Ca&ncel"), {}, c().fraSpeedDial));
    buttons->addWidget(addAction(4, QStringLiteral("&Load Current Player"),
                                 QStringLiteral("Load Current Player to Above"), c().fraSpeedDial));
    buttons->addStretch(1);
    frame->addLayout(buttons);
    c().fraSpeedDial->setVisible(false);
    page->addWidget(c().fraSpeedDial);
}

void frmDialer::dropControls()
{
    // Unloading the window closes its port, as the control went with the window.
    m_dialing = false;
    m_port.reset();
}

// ---- Window events --------------------------------------------------------------------

void frmDialer::Form_Load()
{
    // The window object can be loaded again after an unload, so what the last use left in these
    // members is cleared here.
    m_selectedSlot = 0;
    m_earlierRecipient.reset();
    m_cancel = false;
    m_reply.clear();
    if (!restoreLayout(kLayoutKey))
        centreOnScreen();
}

void frmDialer::Form_Activate()
{
    // Coming back to a window whose dial is waiting leaves the wait alone.
    if (m_dialing)
        return;
    // The port to open is the one the modem search settles on.
    ApplicationRoutines::WaitForModemSearch();
    // Comes before openModemPort because it writes the ready text into the status. The other way
    // round it would wipe out the reason that refuseDialing has just put there.
    ResetDialer();
    openModemPort();
    LoadSpeedDial();
}

void frmDialer::Form_QueryUnload(int&, UnloadMode UnloadMode)
{
    // Only closing by the control menu ends the program; the Unload in hangUp closes just this
    // window.
    if (UnloadMode == UnloadMode::FormControlMenu)
        OrvaneMasterModule::ExitProgram();
}

void frmDialer::Form_Unload(int&)
{
    // Leaving while the modem still dials (the program's exit): it must not stay off-hook.
    if (m_dialing) {
        // The wait ends first, so that no later tick works on a window that is going away. After
        // hangUp this branch is skipped, as m_dialing is already false and the hang-up command has
        // been sent.
        stopWaiting();
        // A port that fails now must not hold up the unload, so the error goes no further.
        try {
            if (c().MSComm1->portOpen())
                c().MSComm1->output(QStringLiteral("ATH\r"));
        } catch (const RuntimeError&) {
        }
    }
    saveLayout(kLayoutKey);
}

// ---- Procedures -----------------------------------------------------------------------

void frmDialer::LoadSpeedDial()
{
    // All slots are emptied first. Without this, entries from an earlier load would stay behind a
    // shorter or missing file.
    for (int i = 0; i < SpeedDialSlots; ++i) {
        SpeedDialNames[i].clear();
        SpeedDialNumbers[i].clear();
        showSlot(cmdDialer()(i), i, {});
    }
    if (!CommonDiskRoutines::FileExists(kSpeedNumbers))
        return;
    FileTable& files = program().files();
    try {
        VerifyDataRoutines::OpenForInput(kSpeedNumbers);
        // OpenForInput returns no number here; the one to read from is taken from the data context
        // right after the call.
        const int n = dataContext().FileNumber;
        // The file holds pairs of lines, name then number, and pair k goes into slot k counted
        // from 0. Pairs beyond the last slot are not read.
        for (int slot = 0; slot < SpeedDialSlots && !files.eof(n); ++slot) {
            SpeedDialNames[slot] = files.lineInput(n);
            // A file that ends after a name leaves that entry with an empty number.
            if (!files.eof(n))
                SpeedDialNumbers[slot] = files.lineInput(n);
            showSlot(cmdDialer()(slot), slot, SpeedDialNames[slot]);
        }
    } catch (const RuntimeError&) {
        // What could be read stays; the rest of the list is empty.
    }
    // Reached after a failed read as well. It closes everything open in the shared file table, so
    // no other file may be in use across this call.
    files.closeAll();
}

// Writes the whole list anew each time. The failure is reported here and not passed on, so callers
// carry on either way.
void frmDialer::SaveSpeedDial()
{
    try {
        CommonDiskRoutines::ReplaceDataFile(
            kSpeedNumbers,
            [this](int n) {
                for (int i = 0; i < SpeedDialSlots; ++i) {
                    // Empty slots leave no gap in the file. With "Ann" in slot 0 and "Bob" in slot
                    // 2 it holds two pairs, and the next load puts "Bob" into slot 1.
                    if (SpeedDialNames[i].isEmpty())
                        continue;
                    program().files().print(n, oneLine(SpeedDialNames[i]));
                    program().files().print(n, oneLine(SpeedDialNumbers[i]));
                }
            },
            CommonDiskRoutines::BackupCopy::Keep);
    } catch (const RuntimeError& e) {
        // While the message is open, dialTick does nothing, so a running dial cannot unload the
        // window beneath it.
        FlagScope asking(m_asking);
        host().message(QStringLiteral("The speed dial list could not be saved.\n") + e.description(),
                       programTitle(), MsgButtons::OK, MsgIcon::Exclamation);
    }
}

// Returns buttons and status to the state before a call. It does not enable the Dial button; that
// is left to openModemPort, which knows whether there is a port.
void frmDialer::ResetDialer()
{
    cmdSpeedDialer()(2).setEnabled(false);
    cmdNewDial().setVisible(true);
    cmdCancel().setVisible(false);
    lblStatus().setCaption(kReadyToDial);
    m_cancel = false;
}

// hangUp comes last because it unloads the window, while ResetDialer still needs the controls.
void frmDialer::EndDialing()
{
    m_cancel = false;
    ResetDialer();
    hangUp();
}

// ---- Dialling -------------------------------------------------------------------------

void frmDialer::cmdNewDial_Click()
{
    // The tick timer lets other events in during a wait, so a second dial has to be kept out here.
    if (m_dialing)
        return;
    CommPort& port = MSComm1();
    if (!port.portOpen()) {
        refuseDialing(QStringLiteral("The modem's port is not open, so no call can be dialed."));
        return;
    }
    const QString number = lblNumber().Caption();
    // Checked before anything is sent, since the caption goes into the modem command as it stands.
    const QString problem = numberProblem(number);
    if (!problem.isEmpty()) {
        FlagScope asking(m_asking);
        host().message(problem, programTitle(), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }

    cmdNewDial().setVisible(false);
    lblStatus().setCaption(QStringLiteral("Dialing..... ") + number);
    // A reply still waiting from before (the search's "OK") must not end this wait.
    m_reply.clear();
    try {
        // Clears what the port itself still holds; m_reply is only the part already gathered. A
        // failure here does not stop the call.
        port.setInBufferCount(0);
    } catch (const RuntimeError&) {
    }
    try {
        // ATDT dials by tone. The semicolon makes the modem return to command mode after dialing
        // and answer "OK" without waiting for a carrier, and that is the reply dialTick looks for.
        port.output(QStringLiteral("ATDT") + number + QStringLiteral(";\r"));
    } catch (const RuntimeError&) {
    }
    // Set even when the output failed: no answer comes then, and the call ends through the time
    // limit like one the modem ignored.
    m_dialing = true;
    m_timedOut = false;
    // A monotonic clock, so setting the system time during a call neither shortens nor lengthens
    // the wait.
    m_dialStartedMs = host().monotonicMs();
    tmrDial().setEnabled(true);
}

// One pass of the wait for the modem's answer.
void frmDialer::dialTick()
{
    // A message may be open while the timer goes on. Ticks are skipped until it is closed, but the
    // time limit keeps running.
    if (!m_dialing || m_asking)
        return;
    gatherReply();
    // Tested before the cancel flag and the time limit, so an answer that is already there wins
    // over a time limit reached in the same pass. The test runs on the gathered text, and "O" and
    // "K" read in separate passes still match.
    if (m_reply.contains(QLatin1String("OK"))) {
        stopWaiting();
        showTalkState();
        return;
    }
    if (m_cancel) {
        // Copied before EndDialing, which unloads the window. The message comes after the hang-up,
        // so the line is not held while the user reads it.
        const bool timedOut = m_timedOut;
        stopWaiting();
        EndDialing();
        if (timedOut)
            host().message(QStringLiteral("The modem did not answer the call within %1 seconds.\n"
                                          "The call has been hung up.")
                               .arg(DialTimeoutMs / 1000),
                           programTitle(), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    // The limit only raises the flags; the next tick acts on them. That tick gathers the reply
    // once more first, so an "OK" arriving in between still counts.
    if (host().monotonicMs() - m_dialStartedMs >= DialTimeoutMs) {
        m_timedOut = true;
        m_cancel = true;
    }
}

// The reply may come in pieces: each read adds to what came before.
void frmDialer::gatherReply()
{
    // A read error is passed over and the wait goes on; if no answer can be read, the time limit
    // ends it.
    try {
        if (c().MSComm1->portOpen() && c().MSComm1->inBufferCount() > 0)
            m_reply += c().MSComm1->input();
    } catch (const RuntimeError&) {
    }
}

void frmDialer::showTalkState()
{
    lblStatus().setCaption(QStringLiteral("Pickup Receiver - Then Click Hangup"));
    cmdCancel().setVisible(true);
    cmdCancel().SetFocus();
}

// Ends the wait but sends nothing to the modem and leaves the port open, so after an "OK" the call
// stays up until the user clicks.
void frmDialer::stopWaiting()
{
    m_dialing = false;
    if (c().tmrDial)
        c().tmrDial->setEnabled(false);
}

// Sends the hang-up command, closes the port and unloads the window, in that order. The command
// needs the port open, and callers must not count on the controls afterwards.
void frmDialer::hangUp()
{
    stopWaiting();
    CommPort& port = MSComm1();
    try {
        if (port.portOpen())
            port.output(QStringLiteral("ATH\r"));
    } catch (const RuntimeError&) {
    }
    // A try of its own, so that a hang-up command that failed does not keep the port from being
    // closed.
    try {
        if (port.portOpen())
            port.setPortOpen(false);
    } catch (const RuntimeError&) {
    }
    Unload();
}

// The button appears only after the wait is over, so no tick is left to act on m_cancel and the
// call is ended directly.
void frmDialer::cmdCancel_Click()
{
    m_cancel = true;
    EndDialing();
}

// During a wait only the flag is set, and the next dialTick hangs up. With no wait running there
// is no tick to do it, so hangUp is called at once.
void frmDialer::cmdHangup_Click()
{
    if (m_dialing)
        m_cancel = true;
    else
        hangUp();
}

// Returns the text to show the user, or an empty string when the number can be dialed. "(555)
// 123-4567" passes; "555.1234" and "+1 555" do not.
QString frmDialer::numberProblem(const QString& number)
{
    if (number.trimmed().isEmpty())
        return QStringLiteral("There is no telephone number to dial.");
    for (const QChar c : number) {
        // The letters are matched by case: "W" passes and "w" is refused. A carriage return is
        // refused too, which would otherwise end the dial command in the middle of the number.
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!digit && !kDialingCharacters.contains(c))
            return QStringLiteral("This number cannot be dialed.\n"
                                  "A telephone number may hold only digits, blanks and the "
                                  "dialing characters * # , - ( ) W P T !");
    }
    return {};
}

void frmDialer::openModemPort()
{
    CommPort& port = MSComm1();
    // On a return to the window with its port still open, the port is kept and only the Dial
    // button is enabled again. A new number in the setup window counts once the port has been
    // closed.
    if (!port.portOpen()) {
        const int number = portNumberIn(modemPortText());
        if (number == 0) {
            refuseDialing(QStringLiteral("The Modem Port in Setup holds no port number from 1 to "
                                         "16, so no call can be dialed."));
            return;
        }
        try {
            // The port number has to be set before the port is opened. An error in either step
            // ends in the same refusal, with the port and the error text in it.
            port.setCommPort(number);
            port.setPortOpen(true);
        } catch (const RuntimeError& e) {
            refuseDialing(QStringLiteral("COM Port # %1 cannot be opened (%2), so no call can "
                                         "be dialed.")
                              .arg(number)
                              .arg(e.description()));
            return;
        }
        Label2()(3).setCaption(QStringLiteral("COM Port # ") + QString::number(number));
    }
    // Undoes an earlier refuseDialing, whose reason would otherwise stay in the tooltip.
    cmdNewDial().setEnabled(true);
    cmdNewDial().setToolTipText({});
}

// Shows the reason in the tooltip and the status, as a disabled button alone would not explain
// itself. The button stays off until openModemPort succeeds at a later activation.
void frmDialer::refuseDialing(const QString& reason)
{
    cmdNewDial().setEnabled(false);
    cmdNewDial().setToolTipText(reason);
    lblStatus().setCaption(reason);
}

// ---- Prefix, speed dial, help ---------------------------------------------------------

void frmDialer::ckDial1_Click()
{
    // The prefix is part of the caption, which is what gets dialed: "555-1234" becomes
    // "1-555-1234" and back. A number put there meanwhile without the prefix is left as it is when
    // the box is unticked.
    const QString number = lblNumber().Caption();
    if (ckDial1().Value() == 1)
        lblNumber().setCaption(QStringLiteral("1-") + number);
    else if (number.startsWith(QLatin1String("1-")))
        lblNumber().setCaption(number.mid(2));
}

void frmDialer::cmdDialer_Click(int Index)
{
    m_selectedSlot = Index;
    // Taken before the labels change, so that the restore button can bring back the name and
    // number shown until now.
    m_earlierRecipient.emplace(lblName().Caption(), lblNumber().Caption());
    // Deleting is allowed only for a slot that holds a name, so the button goes off first and
    // comes on again in the filled branch.
    cmdSpeedDialer()(2).setEnabled(false);
    if (!SpeedDialNames[Index].isEmpty()) {
        // A filled slot only puts its name and number into the labels; the call itself still needs
        // the Dial button.
        lblName().setCaption(SpeedDialNames[Index]);
        lblNumber().setCaption(SpeedDialNumbers[Index]);
        cmdSpeedDialer()(2).setEnabled(true);
    } else {
        fraSpeedDial().setVisible(true);
        txtDialer()(0).SetFocus();
    }
}

void frmDialer::cmdSpeedDialer_Click(int Index)
{
    switch (Index) {
    case 0:
        // Storing reads the text boxes, so it has to come before they are cleared; case 4 keeps
        // the same order.
        storeSelectedSlot();
        clearSpeedDialBoxes();
        break;
    case 1:
        clearSpeedDialBoxes();
        break;
    case 2: {
        MsgAnswer answer;
        {
            // The scope ends with the answer, so the ticks resume before the entry is deleted.
            FlagScope asking(m_asking);
            answer = host().message(QStringLiteral("This will delete SpeedDial entry  ")
                                        + SpeedDialNames[m_selectedSlot]
                                        + QStringLiteral("\nAre you Sure"),
                                    QStringLiteral("Delete Speed Dial"), MsgButtons::YesNo,
                                    MsgIcon::Question);
        }
        // The window may have been unloaded while the question was open, and then its controls
        // must not be touched.
        if (!isLoaded())
            return;
        cmdSpeedDialer()(2).setEnabled(false);
        if (answer != MsgAnswer::Yes)
            return;
        SpeedDialNames[m_selectedSlot].clear();
        SpeedDialNumbers[m_selectedSlot].clear();
        SaveSpeedDial();
        // Read back from the file, where the deleted entry has left no gap, so the later entries
        // move up by one slot at once.
        LoadSpeedDial();
        break;
    }
    case 3:
        // Empty until a slot has been clicked since the window was loaded; the button then does
        // nothing.
        if (m_earlierRecipient) {
            lblName().setCaption(m_earlierRecipient->first);
            lblNumber().setCaption(m_earlierRecipient->second);
        }
        break;
    case 4:
        // Takes the recipient shown through the text boxes, so that storeSelectedSlot can save it
        // like an entry typed by hand.
        txtDialer()(0).setText(lblName().Caption());
        txtDialer()(1).setText(lblNumber().Caption());
        storeSelectedSlot();
        clearSpeedDialBoxes();
        break;
    default:
        break;
    }
}

// Writes the text boxes into the slot clicked last, whatever it held before. An empty name leaves
// the slot empty, and SaveSpeedDial then leaves its number out of the file.
void frmDialer::storeSelectedSlot()
{
    const QString name = txtDialer()(0).Text();
    SpeedDialNames[m_selectedSlot] = name;
    SpeedDialNumbers[m_selectedSlot] = txtDialer()(1).Text();
    showSlot(cmdDialer()(m_selectedSlot), m_selectedSlot, name);
    SaveSpeedDial();
}

void frmDialer::clearSpeedDialBoxes()
{
    txtDialer()(0).setText({});
    txtDialer()(1).setText({});
    fraSpeedDial().setVisible(false);
}

void frmDialer::cmdHelp_Click()
{
    // Taken from the frame itself and not from a separate flag, so the caption cannot get out of
    // step with what is shown.
    const bool show = !fraHelp().Visible();
    fraHelp().setVisible(show);
    cmdHelp().setCaption(show ? kHideHelp : kShowHelp);
}

} // namespace orvane
