#pragma once

#include <QColor>
#include <QObject>
#include <QString>

namespace orvane {

class Host;

// The common dialog control: printer, colour, font and file-open boxes through the Host.
// The chosen values are kept in its properties. Cancel leaves them as they were; with
// CancelError set it raises run-time error 32755 instead.
class CommonDialog : public QObject {
    Q_OBJECT
public:
    CommonDialog(Host& host, QObject* parent, const QString& name = {});

    bool CancelError() const { return m_cancelError; }
    void setCancelError(bool on) { m_cancelError = on; }
    const QString& DialogTitle() const { return m_title; }
    void setDialogTitle(const QString& title) { m_title = title; }

    // ---- Printer: copies, page range and the chosen printer (or PDF file) ----------
    // The printer dialog's flags in the original's values: 0x8 offers no page range,
    // 0x10 ticks the collate box. The hide-print-to-file flag (0x100000) is accepted and
    // not honoured: printing to a PDF file stays offered, since many machines have no
    // printer queue.
    static constexpr int PrinterNoPageNumbers = 0x8;
    static constexpr int PrinterCollate = 0x10;
    static constexpr int PrinterHidePrintToFile = 0x100000;
    int Flags() const { return m_flags; }
    void setFlags(int flags) { m_flags = flags; }
    void ShowPrinter();
    int Copies() const { return m_copies; }
    void setCopies(int copies) { m_copies = copies; }
    int FromPage() const { return m_fromPage; }
    void setFromPage(int page) { m_fromPage = page; }
    int ToPage() const { return m_toPage; }
    void setToPage(int page) { m_toPage = page; }
    const QString& PrinterName() const { return m_printerName; }
    void setPrinterName(const QString& name) { m_printerName = name; }
    const QString& OutputFile() const { return m_outputFile; }
    void setOutputFile(const QString& path) { m_outputFile = path; }
    bool Landscape() const { return m_landscape; }
    void setLandscape(bool on) { m_landscape = on; }
    // What the next print holds ("Invoice 20260001"): for printing to a file the dialog
    // proposes a new PDF file of that name in the folder the last file went to.
    const QString& DocumentName() const { return m_documentName; }
    void setDocumentName(const QString& name) { m_documentName = name; }

    // ---- Colour --------------------------------------------------------------------
    void ShowColor();
    const QColor& Color() const { return m_color; }
    void setColor(const QColor& color) { m_color = color; }

    // ---- Font ----------------------------------------------------------------------
    void ShowFont();
    const QString& FontName() const { return m_fontName; }
    void setFontName(const QString& name) { m_fontName = name; }
    double FontSize() const { return m_fontSize; }
    void setFontSize(double size) { m_fontSize = size; }
    bool FontBold() const { return m_fontBold; }
    void setFontBold(bool on) { m_fontBold = on; }
    bool FontItalic() const { return m_fontItalic; }
    void setFontItalic(bool on) { m_fontItalic = on; }
    bool FontUnderline() const { return m_fontUnderline; }
    void setFontUnderline(bool on) { m_fontUnderline = on; }
    bool FontStrikethru() const { return m_fontStrikethru; }
    void setFontStrikethru(bool on) { m_fontStrikethru = on; }

    // ---- File open -----------------------------------------------------------------
    void ShowOpen();
    // In the original's form: "Pictures|*.bmp;*.jpg|All Files|*.*".
    const QString& Filter() const { return m_filter; }
    void setFilter(const QString& filter) { m_filter = filter; }
    const QString& FileName() const { return m_fileName; }
    void setFileName(const QString& path) { m_fileName = path; }
    const QString& InitDir() const { return m_initDir; }
    void setInitDir(const QString& folder) { m_initDir = folder; }

    // The original's filter text as a Qt file-dialog filter
    // ("Pictures (*.bmp *.jpg);;All Files (*)").
    static QString qtFilter(const QString& filter);

private:
    void cancelled() const;
    // Where a proposed PDF file goes: the folder of the last one, else the user's documents.
    QString printFolder() const;

    Host& m_host;
    bool m_cancelError = false;
    int m_flags = 0;
    QString m_title;
    int m_copies = 1;
    int m_fromPage = 0;
    int m_toPage = 0;
    QString m_printerName;
    QString m_outputFile;
    bool m_landscape = false;
    QString m_documentName;
    QColor m_color = Qt::black;
    QString m_fontName;
    double m_fontSize = 0;
    bool m_fontBold = false;
    bool m_fontItalic = false;
    bool m_fontUnderline = false;
    bool m_fontStrikethru = false;
    QString m_filter;
    QString m_fileName;
    QString m_initDir;
};

} // namespace orvane
