#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace orvane {

// Makes, below one root folder, named folders that each hold the same fixed set of
// subfolders, with plain directory calls relative to the open root: a folder that is
// missing is made with its subfolders straight away (a folder just made holds nothing yet);
// one that is there is read once and gets only the subfolders it lacks. Nothing is kept
// from one folder to the next. Failures are RuntimeError as the file layer raises them.
class FolderSet {
public:
    // The subfolder names, e.g. AuxFile0 to AuxFile5.
    FolderSet(const QString& root, QList<QByteArray> subfolders);
    ~FolderSet();
    FolderSet(const FolderSet&) = delete;
    FolderSet& operator=(const FolderSet&) = delete;

    enum class Outcome { Made, Completed, Present, NotAFolder };
    // name is one path component, encoded as the file system wants it. A file standing at
    // the name counts as there and gets nothing. A missing folder is made only when
    // mayMake() (asked only then) says so.
    template <typename MayMake> Outcome ensure(QByteArrayView name, MayMake&& mayMake)
    {
        const Outcome found = complete(name);
        if (found != Outcome::Made || !mayMake())
            return found == Outcome::Made ? Outcome::Present : found;
        make(name);
        return Outcome::Made;
    }
    Outcome ensure(QByteArrayView name) { return ensure(name, [] { return true; }); }

private:
    // Made means missing here: nothing was done yet.
    Outcome complete(QByteArrayView name);
    void make(QByteArrayView name);
    void setName(QByteArrayView name);
    QByteArray pathOf(QByteArrayView name, const QByteArray& sub = {}) const;

    QString m_root;
    QList<QByteArray> m_subfolders;
    int m_rootFd = -1;
    QByteArray m_name;   // the name being worked on, NUL-terminated, reused
};

} // namespace orvane
