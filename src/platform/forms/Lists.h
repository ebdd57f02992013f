#pragma once

#include "platform/forms/Control.h"
#include "platform/forms/KeyRelay.h"

#include <QComboBox>
#include <QListWidget>

namespace orvane {

// Shared by the lists: entries added to a sorted list go to their place without regard to
// case; an equal entry goes after those already there.
int sortedInsertPosition(const QStringList& entries, const QString& text);

// The combo box. Adding, removing and clearing entries never selects one and runs no
// handler; setting ListIndex from code runs Click when it changes, as the user's choice does.
// A person's choice of an entry from the drop-down runs Click even when that entry was
// already the current one (chosen silently by typing, for instance).
// Change runs for typed text and for Text set from code, not for a choice from the list.
class ComboBox : public Control<QComboBox>, public KeyEvents {
    Q_OBJECT
public:
    enum Style { DropdownCombo = 0, DropdownList = 2 };

    explicit ComboBox(QWidget* parent, const QString& name = {}, Style style = DropdownList);

    std::function<void()> Click;
    std::function<void()> Change;

    Style ComboStyle() const { return m_style; }
    bool Sorted() const { return m_sorted; }
    void setSorted(bool on) { m_sorted = on; }
    bool Locked() const { return m_locked; }
    void setLocked(bool on);

    // index -1: at the end, or in order for a sorted list.
    void AddItem(const QString& text, int index = -1);
    // Adds many entries in one model operation, as AddItem would one by one: at the end, or
    // each in its place for a sorted list (equal entries keep the given order), each with
    // its item data (0 where itemData is shorter). NewIndex is where the last given entry went.
    void AddItems(QStringList texts, const QList<int>& itemData = {});
    void RemoveItem(int index);
    void Clear();
    int ListCount() const { return count(); }
    QString List(int index) const { return itemText(index); }
    void setList(int index, const QString& text) { setItemText(index, text); }
    int ItemData(int index) const;
    void setItemData(int index, int value);
    // The position of the entry added last.
    int NewIndex() const { return m_newIndex; }
    int ListIndex() const { return currentIndex(); }
    void setListIndex(int index);

    // The typed text of an editable combo, else the chosen entry's text.
    QString Text() const;
    // An editable combo takes any text; a list chooses the entry with that text.
    void setText(const QString& text);
    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);

    // The first entry, from the top, that begins with prefix regardless of case; -1 if none.
    int FindPrefix(const QString& prefix) const;
    // The first entry equal to text regardless of case; -1 if none.
    int FindExact(const QString& text) const;

    void showPopup() override;
    void hidePopup() override;

private:
    void textEdited(const QString& text);
    void selectSilently(int index);

    Style m_style;
    bool m_sorted = false;
    bool m_locked = false;
    bool m_filling = false;
    // True from the drop-down's opening until its choice, unless the current entry changed
    // meanwhile (whose change has run Click already).
    bool m_pickUnchanged = false;
    // The drop-down's list has been readied for its first showing.
    bool m_listPrepared = false;
    int m_newIndex = -1;
    KeyRelay* m_keys = nullptr;
};

// The list box, optionally with a check box per entry (Selected(i) is then its tick).
// A person's click on an entry runs Click, also on the entry that was already current.
class ListBox : public Control<QListWidget>, public KeyEvents {
    Q_OBJECT
public:
    enum Style { Standard = 0, Checkbox = 1 };

    explicit ListBox(QWidget* parent, const QString& name = {}, Style style = Standard);

    std::function<void()> Click;
    std::function<void()> DblClick;
    std::function<void(int Index)> ItemCheck;

    bool Sorted() const { return m_sorted; }
    void setSorted(bool on) { m_sorted = on; }
    void AddItem(const QString& text, int index = -1);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const { return count(); }
    QString List(int index) const;
    int ItemData(int index) const;
    void setItemData(int index, int value);
    int NewIndex() const { return m_newIndex; }
    int ListIndex() const { return currentRow(); }
    void setListIndex(int index);
    QString Text() const { return List(currentRow()); }
    bool Selected(int index) const;
    void setSelected(int index, bool on);

protected:
    ListBox(QWidget* parent, const QString& name, Style style, bool sorted);
    void mousePressEvent(QMouseEvent* event) override;

private:
    Style m_style;
    bool m_sorted = false;
    bool m_filling = false;
    int m_newIndex = -1;
};

// The file list box: the names of the files in Path that match Pattern ("*.txt", several
// separated by ";"; "*.*" takes every file), matched and sorted without regard to case.
class FileListBox : public ListBox {
    Q_OBJECT
public:
    explicit FileListBox(QWidget* parent, const QString& name = {});

    const QString& Path() const { return m_path; }
    void setPath(const QString& path);
    const QString& Pattern() const { return m_pattern; }
    void setPattern(const QString& pattern);
    // The chosen file's name, empty when none is chosen.
    QString FileName() const { return ListIndex() >= 0 ? List(ListIndex()) : QString(); }
    void Refresh();

private:
    QString m_path;
    QString m_pattern = QStringLiteral("*.*");
};

// The names in folder that match pattern as the file list box matches them, sorted; names
// that cannot be one file name of the folder (isSafeFileName) are left out.
QStringList matchingFiles(const QString& folder, const QString& pattern);

} // namespace orvane
