#pragma once

#include "platform/files/FileSystem.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QMultiHash>
#include <QSet>
#include <QString>
#include <map>
#include <optional>

namespace orvane {

// An invoice number as the files are compared by: blanks trimmed and, when it is all
// digits, its leading zeros dropped, so that "0020260004" and "20260004" are one number.
QByteArray invoiceNumberKey(QByteArrayView text);
// The key of a number as the program holds it, in the files' encoding.
QByteArray invoiceNumberKey(const QString& text);

// A set of invoice numbers by their keys: numbers kept as integers, any other text as it is.
class InvoiceNumberSet {
public:
    void insert(QByteArrayView key);
    bool contains(QByteArrayView key) const;

private:
    static std::optional<qint64> asInteger(QByteArrayView key);
    QSet<qint64> m_numbers;
    QSet<QByteArray> m_texts;
};

// The invoice numbers that a posting or a partial invoice has reached, and where: the
// completed and partial files by their names ("<number>.txt"), the sales journal and the
// sold-item records by the number field of their whole records.
//
// Each file and folder is read once and what it held is kept while it stands as it was
// read, so that checking a number does not read every record and list every invoice file
// again. What was read from a file or folder that changed within two seconds before the
// read is not kept, since a change in the same tick of the file system's clock would leave
// its stamp as it was. The records and invoice files a posting writes are taken in as they
// are written.
class NumbersInUse {
    struct Kept {
        fs::FileStamp stamp;
        bool trusted = false;   // an unchanged stamp means unchanged contents
    };
    struct KeptRecords : Kept {
        InvoiceNumberSet numbers;
    };
    struct KeptFolder : Kept {
        QString name;                            // the folder's data-file name
        QHash<QByteArray, QString> first;        // each number's first file, by its name
        QMultiHash<QByteArray, QString> others;  // any further file of that number
    };

public:
    struct RecordFile {
        QString name;   // the data-file name, "\SoldItems.txt"
        int length;     // of a record
        int offset;     // of the invoice-number field in a record
        int width;      // of that field
    };
    static const RecordFile SalesJournal;
    static const RecordFile SoldItems;

    // The numbers in use as the files stand now, the partial file `ownPartialFile` (a
    // data-file name) left out. Valid until this object next reads or takes in a change.
    class Look {
    public:
        // The first file found to hold the number: the completed files, the sales journal,
        // the sold-item records, the partial files.
        std::optional<QString> holder(QByteArrayView key) const;

    private:
        friend class NumbersInUse;
        static std::optional<QString> holderIn(const KeptFolder* folder, QByteArrayView key,
                                               const QString& leaveOut);
        const KeptFolder* completed = nullptr;
        const InvoiceNumberSet* journal = nullptr;
        const InvoiceNumberSet* soldItems = nullptr;
        const KeptFolder* partial = nullptr;
        QString leaveOut;
    };
    Look look(const QString& ownPartialFile);

    // A file or folder as it stands before this program changes it; give it to the call
    // that takes the change in.
    struct Before {
        QString path;
        std::optional<fs::FileStamp> stamp;
    };
    static Before before(const QString& dataFileName);
    // `records` were just appended after the whole records of `file`.
    void appended(const RecordFile& file, const Before& before, QByteArrayView records);
    // The file `dataFileName` was just written into `folder` (one change of that folder).
    void written(const QString& folder, const Before& before, const QString& dataFileName);

private:
    const InvoiceNumberSet* records(const RecordFile& file);
    const KeptFolder* folder(const QString& name);
    // Whether `kept` still holds what the file or folder holds; false drops it.
    template <typename K> static K* current(std::map<QString, K>& kept, const QString& path,
                                            const std::optional<fs::FileStamp>& stamp);
    static bool trustworthy(const fs::FileStamp& stamp, qint64 readFromNs);
    static void addNumbers(const RecordFile& file, QByteArrayView records, InvoiceNumberSet& into);

    // By full path; maps, so that what is kept of one stays where it is while another is read.
    std::map<QString, KeptRecords> m_records;
    std::map<QString, KeptFolder> m_folders;
};

} // namespace orvane
