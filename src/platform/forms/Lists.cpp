#include "platform/forms/Lists.h"

#include "platform/RuntimeError.h"

#include <QDir>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <algorithm>
#include <numeric>

namespace orvane {

namespace {

bool lessNoCase(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

void checkIndex(int index, int count)
{
    if (index < 0 || index >= count)
        throw RuntimeError(RuntimeError::InvalidPropertyValue);
}

QStringList entriesOf(const QComboBox& box)
{
    QStringList entries;
    for (int i = 0; i < box.count(); ++i)
        entries << box.itemText(i);
    return entries;
}

QStringList entriesOf(const QListWidget& box)
{
    QStringList entries;
    for (int i = 0; i < box.count(); ++i)
        entries << box.item(i)->text();
    return entries;
}

} // namespace

int sortedInsertPosition(const QStringList& entries, const QString& text)
{
    const auto at = std::upper_bound(entries.begin(), entries.end(), text, lessNoCase);
    return int(at - entries.begin());
}

// ---- ComboBox ------------------------------------------------------------------------

ComboBox::ComboBox(QWidget* parent, const QString& name, Style style)
    : Control<QComboBox>(parent, name), m_style(style)
{
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(16);
    if (style == DropdownCombo) {
        setEditable(true);
        setCompleter(nullptr);
        connect(lineEdit(), &QLineEdit::textEdited, this,
                [this](const QString& text) { textEdited(text); });
    }
    setCurrentIndex(-1);
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            fire(this, Click);
    });
    m_keys = new KeyRelay(this, this, *this);
}

void ComboBox::selectSilently(int index)
{
    const QSignalBlocker blocker(this);
    const QString typed = m_style == DropdownCombo ? currentText() : QString();
    setCurrentIndex(index);
    if (m_style == DropdownCombo && index < 0)
        setEditText(typed);
}

void ComboBox::textEdited(const QString& text)
{
    // Typing leaves the list without a chosen entry, as the original's did.
    if (currentIndex() >= 0 && itemText(currentIndex()) != text) {
        const int caret = lineEdit()->cursorPosition();
        selectSilently(-1);
        lineEdit()->setCursorPosition(caret);
    }
    fire(this, Change);
}

void ComboBox::setLocked(bool on)
{
    m_locked = on;
    if (lineEdit())
        lineEdit()->setReadOnly(on);
}

void ComboBox::AddItem(const QString& text, int index)
{
    const int position =
        index >= 0 ? index : m_sorted ? sortedInsertPosition(entriesOf(*this), text) : count();
    if (position > count())
        throw RuntimeError(RuntimeError::InvalidPropertyValue);
    const int chosen = currentIndex();
    const QString typed = currentText();
    {
        const QSignalBlocker blocker(this);
        m_filling = true;
        insertItem(position, text, 0);
        if (chosen < 0) {
            setCurrentIndex(-1);
            if (m_style == DropdownCombo)
                setEditText(typed);
        }
        m_filling = false;
    }
    m_newIndex = position;
}

void ComboBox::AddItems(const QStringList& texts, const QList<int>& itemData)
{
    if (texts.isEmpty())
        return;
    auto* model = qobject_cast<QStandardItemModel*>(this->model());
    if (!model)
        throw RuntimeError(RuntimeError::InvalidPropertyValue);

    // The order the entries go in; a sorted list takes them sorted, stably.
    std::vector<int> order(std::size_t(texts.size()));
    std::iota(order.begin(), order.end(), 0);
    if (m_sorted) {
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return lessNoCase(texts[a], texts[b]); });
    }
    const QStringList existing = m_sorted ? entriesOf(*this) : QStringList();
    const int before = count();
    const auto item = [&](int i) {
        auto* entry = new QStandardItem(texts[i]);
        entry->setData(i < itemData.size() ? itemData[i] : 0, Qt::UserRole);
        return entry;
    };

    const int chosen = currentIndex();
    const QString typed = currentText();
    const QSignalBlocker blocker(this);
    m_filling = true;
    // Runs of entries that share a place among the existing ones go in as one block; with
    // an empty list that is a single insertion.
    int inserted = 0;
    std::size_t k = 0;
    while (k < order.size()) {
        const int place = m_sorted ? sortedInsertPosition(existing, texts[order[k]])
                                   : before;
        QList<QStandardItem*> block;
        std::size_t end = k;
        while (end < order.size()
               && (!m_sorted || sortedInsertPosition(existing, texts[order[end]]) == place)) {
            block.append(item(order[end]));
            if (order[end] == int(texts.size()) - 1)
                m_newIndex = place + inserted + int(block.size()) - 1;
            ++end;
        }
        model->invisibleRootItem()->insertRows(place + inserted, block);
        inserted += int(block.size());
        k = end;
    }
    if (chosen < 0) {
        setCurrentIndex(-1);
        if (m_style == DropdownCombo)
            setEditText(typed);
    }
    m_filling = false;
}

void ComboBox::RemoveItem(int index)
{
    checkIndex(index, count());
    const bool wasChosen = index == currentIndex();
    const QString typed = currentText();
    const QSignalBlocker blocker(this);
    m_filling = true;
    removeItem(index);
    if (wasChosen) {
        setCurrentIndex(-1);
        if (m_style == DropdownCombo)
            setEditText(typed);
    }
    m_filling = false;
}

void ComboBox::Clear()
{
    const QSignalBlocker blocker(this);
    m_filling = true;
    clear();
    m_filling = false;
    m_newIndex = -1;
}

int ComboBox::ItemData(int index) const
{
    checkIndex(index, count());
    return itemData(index).toInt();
}

void ComboBox::setItemData(int index, int value)
{
    checkIndex(index, count());
    QComboBox::setItemData(index, value);
}

void ComboBox::setListIndex(int index)
{
    if (index < -1 || index >= count())
        throw RuntimeError(RuntimeError::InvalidPropertyValue);
    if (index != currentIndex())
        setCurrentIndex(index);
}

QString ComboBox::Text() const
{
    return currentText();
}

void ComboBox::setText(const QString& text)
{
    if (m_style == DropdownList) {
        setListIndex(FindExact(text));
        return;
    }
    if (currentText() == text)
        return;
    const int exact = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (exact >= 0) {
        selectSilently(exact);
    } else {
        selectSilently(-1);
        setEditText(text);
    }
    fire(this, Change);
}

int ComboBox::SelStart() const
{
    if (!lineEdit())
        return 0;
    return lineEdit()->hasSelectedText() ? lineEdit()->selectionStart()
                                         : lineEdit()->cursorPosition();
}

void ComboBox::setSelStart(int start)
{
    if (lineEdit())
        lineEdit()->setCursorPosition(start);
}

int ComboBox::SelLength() const
{
    return lineEdit() ? int(lineEdit()->selectedText().size()) : 0;
}

void ComboBox::setSelLength(int length)
{
    if (lineEdit())
        lineEdit()->setSelection(SelStart(), length);
}

int ComboBox::FindPrefix(const QString& prefix) const
{
    for (int i = 0; i < count(); ++i) {
        if (itemText(i).startsWith(prefix, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

int ComboBox::FindExact(const QString& text) const
{
    for (int i = 0; i < count(); ++i) {
        if (QString::compare(itemText(i), text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// ---- ListBox -------------------------------------------------------------------------

ListBox::ListBox(QWidget* parent, const QString& name, Style style)
    : ListBox(parent, name, style, false)
{
}

ListBox::ListBox(QWidget* parent, const QString& name, Style style, bool sorted)
    : Control<QListWidget>(parent, name), m_style(style), m_sorted(sorted)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::currentRowChanged, this, [this] {
        if (!m_filling)
            fire(this, Click);
    });
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { fire(this, DblClick); });
    connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!m_filling && m_style == Checkbox)
            fire(this, ItemCheck, row(item));
    });
    new KeyRelay(this, this, *this);
}

void ListBox::AddItem(const QString& text, int index)
{
    const int position =
        index >= 0 ? index : m_sorted ? sortedInsertPosition(entriesOf(*this), text) : count();
    if (position > count())
        throw RuntimeError(RuntimeError::InvalidPropertyValue);
    const QSignalBlocker blocker(this);
    m_filling = true;
    auto* item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, 0);
    if (m_style == Checkbox) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    insertItem(position, item);
    m_filling = false;
    m_newIndex = position;
}

void ListBox::RemoveItem(int index)
{
    checkIndex(index, count());
    const bool wasChosen = index == currentRow();
    const QSignalBlocker blocker(this);
    m_filling = true;
    delete takeItem(index);
    if (wasChosen)
        setCurrentRow(-1);
    m_filling = false;
}

void ListBox::Clear()
{
    const QSignalBlocker blocker(this);
    m_filling = true;
    clear();
    m_filling = false;
    m_newIndex = -1;
}

QString ListBox::List(int index) const
{
    const QListWidgetItem* entry = item(index);
    return entry ? entry->text() : QString();
}

int ListBox::ItemData(int index) const
{
    checkIndex(index, count());
    return item(index)->data(Qt::UserRole).toInt();
}

void ListBox::setItemData(int index, int value)
{
    checkIndex(index, count());
    const QSignalBlocker blocker(this);
    item(index)->setData(Qt::UserRole, value);
}

void ListBox::setListIndex(int index)
{
    if (index < -1 || index >= count())
        throw RuntimeError(RuntimeError::InvalidPropertyValue);
    if (index != currentRow())
        setCurrentRow(index);
}

bool ListBox::Selected(int index) const
{
    checkIndex(index, count());
    return m_style == Checkbox ? item(index)->checkState() == Qt::Checked
                               : item(index)->isSelected();
}

void ListBox::setSelected(int index, bool on)
{
    checkIndex(index, count());
    if (m_style == Checkbox)
        item(index)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    else
        item(index)->setSelected(on);
}

// ---- FileListBox ---------------------------------------------------------------------

QStringList matchingFiles(const QString& folder, const QString& pattern)
{
    QList<QRegularExpression> matchers;
    for (QString part : pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        part = part.trimmed();
        if (part == QLatin1String("*.*"))
            part = QStringLiteral("*");
        matchers << QRegularExpression(QRegularExpression::wildcardToRegularExpression(part),
                                       QRegularExpression::CaseInsensitiveOption);
    }
    QStringList names;
    if (folder.isEmpty())
        return names;
    const QStringList all = QDir(folder).entryList(QDir::Files, QDir::NoSort);
    for (const QString& name : all) {
        const bool match = std::any_of(matchers.begin(), matchers.end(),
                                       [&](const auto& m) { return m.match(name).hasMatch(); });
        if (match)
            names << name;
    }
    std::stable_sort(names.begin(), names.end(), lessNoCase);
    return names;
}

FileListBox::FileListBox(QWidget* parent, const QString& name)
    : ListBox(parent, name, Standard, true)
{
}

void FileListBox::setPath(const QString& path)
{
    m_path = path;
    Refresh();
}

void FileListBox::setPattern(const QString& pattern)
{
    m_pattern = pattern;
    Refresh();
}

void FileListBox::Refresh()
{
    Clear();
    const QSignalBlocker blocker(this);
    for (const QString& name : matchingFiles(m_path, m_pattern))
        addItem(name);
}

} // namespace orvane
