/*
 * Carries the program's requests to the user through Qt's dialogs, parented to the active window,
 * and turns a dismissed one into nullopt, false or closedAnswer(). Two windows outlast the call
 * that makes them: the help browser, built on first need and reused while it is open, and the
 * progress dialog, kept from the first showProgress() until hideProgress(). openUrl() tries the
 * desktop first and falls back to the help browser for local files.
 */
#include "platform/host/QtHost.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <algorithm>
#include <utility>
#include <vector>

namespace orvane {

namespace {

// The dialogs belong to the window the user is working in.
QWidget* dialogParent()
{
    return QApplication::activeWindow();
}

// Pairs each Qt button with the answer it stands for. The order matters, as messageBox() makes the
// first pair the default button, and so the list must not be empty; the last return keeps that
// true for a value outside the enum.
std::vector<std::pair<QMessageBox::StandardButton, MsgAnswer>> buttonsOf(MsgButtons buttons)
{
    using B = QMessageBox;
    switch (buttons) {
    case MsgButtons::OK: return {{B::Ok, MsgAnswer::OK}};
    case MsgButtons::OKCancel: return {{B::Ok, MsgAnswer::OK}, {B::Cancel, MsgAnswer::Cancel}};
    case MsgButtons::AbortRetryIgnore:
        return {{B::Abort, MsgAnswer::Abort}, {B::Retry, MsgAnswer::Retry},
                {B::Ignore, MsgAnswer::Ignore}};
    case MsgButtons::YesNoCancel:
        return {{B::Yes, MsgAnswer::Yes}, {B::No, MsgAnswer::No}, {B::Cancel, MsgAnswer::Cancel}};
    case MsgButtons::YesNo: return {{B::Yes, MsgAnswer::Yes}, {B::No, MsgAnswer::No}};
    case MsgButtons::RetryCancel:
        return {{B::Retry, MsgAnswer::Retry}, {B::Cancel, MsgAnswer::Cancel}};
    }
    return {{B::Ok, MsgAnswer::OK}};
}

QMessageBox::Icon iconOf(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

QtHost::QtHost()
{
    m_clock.start();
}

// The help window is created without a parent, so no other widget deletes it; if it is still
// there, it goes here.
QtHost::~QtHost()
{
    // A window outlives no application.
    if (m_help && QCoreApplication::instance())
        delete m_help.data();
}

MsgAnswer QtHost::messageBox(const MessageRequest& request)
{
    QMessageBox box(iconOf(request.icon), request.title, request.prompt, QMessageBox::NoButton,
                    dialogParent());
    const auto buttons = buttonsOf(request.buttons);
    // Keeps the created buttons, because clickedButton() reports a pointer and not a standard
    // button.
    std::vector<std::pair<QAbstractButton*, MsgAnswer>> answers;
    for (const auto& [standard, answer] : buttons)
        answers.emplace_back(box.addButton(standard), answer);
    box.setDefaultButton(static_cast<QPushButton*>(answers.front().first));
    box.exec();
    // No match means that the box was closed without one of these buttons being reported as
    // clicked.
    for (const auto& [button, answer] : answers) {
        if (box.clickedButton() == button)
            return answer;
    }
    return closedAnswer(request.buttons);
}

std::optional<QString> QtHost::inputBox(const QString& prompt, const QString& title,
                                        const QString& defaultText)
{
    bool ok = false;
    const QString text = QInputDialog::getText(dialogParent(), title, prompt, QLineEdit::Normal,
                                               defaultText, &ok);
    // The flag tells Cancel from an empty text that was accepted, which is returned as an empty
    // string.
    if (!ok)
        return std::nullopt;
    return text;
}

void QtHost::beep()
{
    QApplication::beep();
}

bool QtHost::printDialog(PrintRequest& request)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!request.printerName.isEmpty())
        printer.setPrinterName(request.printerName);
    printer.setDocName(request.documentName);
    // The file proposed is a new one: accepting it writes over no earlier document.
    const QString proposed =
        request.proposedFile.isEmpty() ? request.outputFile : request.proposedFile;
    // A remembered outputFile only switches the dialog to PDF; the name offered is the proposed
    // one. With outputFile a.pdf and proposedFile b.pdf, the dialog opens on b.pdf.
    if (!request.outputFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(proposed);
    }
    // A count of zero or less is taken as one copy.
    printer.setCopyCount(std::max(1, request.copies));
    printer.setPageOrientation(request.landscape ? QPageLayout::Landscape
                                                 : QPageLayout::Portrait);
    printer.setCollateCopies(request.collate);
    QPrintDialog dialog(&printer, dialogParent());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, request.offerPageRange);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    // With a printer chosen, the file box still proposes the new file for printing to a
    // file (Qt's own proposal is print.pdf, or the document name, in the working folder).
    if (request.outputFile.isEmpty() && !proposed.isEmpty()) {
        // The box is looked up by its object name inside Qt's dialog; a dialog without such a
        // child simply opens without the proposal.
        if (auto* fileBox = dialog.findChild<QLineEdit*>(QStringLiteral("filename")))
            fileBox->setText(proposed);
    }
    // A range such as 5 to 3, or one starting at 0, is ignored and the dialog keeps its own
    // default.
    if (request.offerPageRange && request.fromPage > 0 && request.toPage >= request.fromPage) {
        dialog.setFromTo(request.fromPage, request.toPage);
        printer.setPrintRange(QPrinter::PageRange);
    }
    // The request is written only below this point, so cancelling leaves it as the caller filled
    // it.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    request.printerName = printer.printerName();
    // Choosing a printer empties outputFile, so a request used again does not start on PDF output.
    request.outputFile =
        printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    request.copies = printer.copyCount();
    // Any choice other than a page range is stored as 0 to 0, the request's form for all pages.
    if (printer.printRange() == QPrinter::PageRange) {
        request.fromPage = printer.fromPage();
        request.toPage = printer.toPage();
    } else {
        request.fromPage = 0;
        request.toPage = 0;
    }
    request.landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    return true;
}

std::optional<QColor> QtHost::pickColor(const QColor& initial)
{
    const QColor color = QColorDialog::getColor(initial, dialogParent());
    // QColorDialog reports Cancel as an invalid colour.
    if (!color.isValid())
        return std::nullopt;
    return color;
}

std::optional<QFont> QtHost::pickFont(const QFont& initial)
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, dialogParent());
    // On Cancel, getFont() still returns a usable font, the initial one, so only the flag shows
    // it.
    if (!ok)
        return std::nullopt;
    return font;
}

std::optional<QString> QtHost::pickOpenFile(const OpenFileRequest& request)
{
    const QString path = QFileDialog::getOpenFileName(dialogParent(), request.title,
                                                      request.initialFolder, request.filter);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

bool QtHost::openUrl(const QString& url)
{
    const QUrl address(url);
    if (desktopOpens(address))
        return true;
    // Only an existing local file can be shown in the help browser; a web address that the desktop
    // refused ends here with false.
    if (!address.isLocalFile() || !QFileInfo(address.toLocalFile()).isFile())
        return false;
    showHelp(address);
    return true;
}

QTextBrowser* QtHost::helpWindow() const
{
    return m_help;
}

bool QtHost::desktopOpens(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

void QtHost::showHelp(const QUrl& page)
{
    // Closing the window deletes it, so the next call builds, sizes and centres a new one; an open
    // window keeps the place and size the user gave it.
    if (!m_help) {
        m_help = new QTextBrowser;
        m_help->setObjectName(QStringLiteral("helpWindow"));
        m_help->setAttribute(Qt::WA_DeleteOnClose);
        m_help->setOpenExternalLinks(true);
        const QScreen* screen = dialogParent() ? dialogParent()->screen()
                                               : QGuiApplication::primaryScreen();
        const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
        // Four fifths of the usable screen, but at most 900 wide: 1920 by 1040 gives 900 by 832,
        // while a width of 1000 gives 800.
        m_help->resize(std::min(900, area.width() * 4 / 5), area.height() * 4 / 5);
        m_help->move(area.center() - m_help->rect().center());
    }
    m_help->setSource(page);
    // Read after setSource(), since the title comes from the loaded page; a page without one shows
    // its file name.
    const QString title = m_help->documentTitle();
    m_help->setWindowTitle(title.isEmpty() ? QFileInfo(page.toLocalFile()).fileName() : title);
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
}

QDateTime QtHost::now()
{
    return QDateTime::currentDateTime();
}

qint64 QtHost::monotonicMs()
{
    return m_clock.elapsed();
}

void QtHost::processEvents()
{
    QCoreApplication::processEvents();
}

void QtHost::showProgress(const QString& text, int value, int maximum)
{
    if (!m_progress) {
        m_progress = std::make_unique<QProgressDialog>();
        m_progress->setWindowTitle(QApplication::applicationName());
        m_progress->setCancelButton(nullptr);   // the work must end before anything goes on
        m_progress->setWindowModality(Qt::ApplicationModal);
        // Zero shows the dialog without Qt's usual delay.
        m_progress->setMinimumDuration(0);
        // Otherwise reaching the maximum would reset and hide the dialog, while it is meant to
        // stay until hideProgress().
        m_progress->setAutoClose(false);
        m_progress->setAutoReset(false);
    }
    m_progress->setLabelText(text);
    // The maximum goes first so that the value is judged against the new range and not the
    // previous call's.
    m_progress->setMaximum(maximum);
    // A modal progress dialog lets the events run that paint it.
    m_progress->setValue(value);
}

// Destroys the dialog, so the next showProgress() starts with a fresh one; with none open this
// does nothing.
void QtHost::hideProgress() { m_progress.reset(); }

} // namespace orvane
