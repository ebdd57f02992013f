#include "platform/forms/Lists.h"

#include "platform/RuntimeError.h"
#include "platform/files/SafeName.h"

#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QAbstractListModel>
#include <QCompleter>
#include <QCoreApplication>
#include <QSignalBlocker>
#include <algorithm>
#include <numeric>
#include <string>
#include <string_view>
#include <utility>

namespace orvane {

namespace {

// Qt gives the box of an editable combo an inline completer of its own, with a model of its
// own over the list, unless the box already holds one. Ours type as typed, so each box is
// handed to its combo holding this stand-in, which is taken away again at once: making a
// completer only to drop it was most of the cost of making an editable combo.
QCompleter* noCompleter()
{
    static QPointer<QCompleter> standIn;
    if (!standIn)
        standIn = new QCompleter(QCoreApplication::instance());
    return standIn;
}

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

// The entries of a combo box: texts and their item data, in plain arrays so that a whole
// list goes in with one insertion (the standard item model makes an object per entry).
class ComboModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_texts.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_texts.size())
            return {};
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return m_texts[index.row()];
        if (role == Qt::UserRole)
            return m_data[index.row()];
        return {};
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!index.isValid() || index.row() >= m_texts.size())
            return false;
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            m_texts[index.row()] = value.toString();
        else if (role == Qt::UserRole)
            m_data[index.row()] = value.toInt();
        else
            return false;
        emit dataChanged(index, index, {role});
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
    }
    bool insertRows(int row, int count, const QModelIndex& parent = {}) override
    {
        if (parent.isValid() || row < 0 || row > m_texts.size() || count <= 0)
            return false;
        beginInsertRows({}, row, row + count - 1);
        m_texts.insert(row, count, QString());
        m_data.insert(row, count, 0);
        endInsertRows();
        return true;
    }
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override
    {
        if (parent.isValid() || row < 0 || count <= 0 || row + count > m_texts.size())
            return false;
        beginRemoveRows({}, row, row + count - 1);
        m_texts.remove(row, count);
        m_data.remove(row, count);
        endRemoveRows();
        return true;
    }
    // One block of entries at row.
    void insertBlock(int row, const QStringList& texts, const QList<int>& data)
    {
        if (texts.isEmpty())
            return;
        beginInsertRows({}, row, row + int(texts.size()) - 1);
        if (m_texts.isEmpty()) {
            m_texts = texts;
            m_data = data;
        } else {
            m_texts.insert(row, texts.size(), QString());
            m_data.insert(row, data.size(), 0);
            std::copy(texts.begin(), texts.end(), m_texts.begin() + row);
            std::copy(data.begin(), data.end(), m_data.begin() + row);
        }
        endInsertRows();
    }

private:
    QStringList m_texts;
    QList<int> m_data;
};

// The sort keys of a list of texts: each text with its case folded character by character,
// so that plain comparisons of keys order the texts as lessNoCase does. The keys lie one
// after another in one block, which a sort of thousands of them reads far faster than
// thousands of separate texts.
class FoldedKeys {
public:
    explicit FoldedKeys(const QStringList& texts)
    {
        qsizetype total = 0;
        for (const QString& text : texts)
            total += text.size();
        m_chars.reserve(std::size_t(total));
        m_spans.reserve(std::size_t(texts.size()));
        for (const QString& text : texts) {
            m_spans.emplace_back(m_chars.size(), std::size_t(text.size()));
            for (const QChar c : text) {
                const char16_t u = c.unicode();
                if (u < 0x80)
                    m_chars.push_back(u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u);
                else
                    m_chars.push_back(char16_t(c.toCaseFolded().unicode()));
            }
        }
    }
    std::u16string_view key(int index) const
    {
        const auto [start, length] = m_spans[std::size_t(index)];
        return std::u16string_view(m_chars.data() + start, length);
    }
    // The character at depth, -1 past the end.
    int at(int index, std::size_t depth) const
    {
        const auto [start, length] = m_spans[std::size_t(index)];
        return depth < length ? int(m_chars[start + depth]) : -1;
    }

private:
    std::vector<char16_t> m_chars;
    std::vector<std::pair<std::size_t, std::size_t>> m_spans;
};

// Orders order[lo, hi) by key from character `depth` on, equal keys by index (so the sort
// is stable). A three-way radix quicksort: a prefix that many keys share (a list of
// "Company ..." names) is looked at once per level rather than in every comparison.
void sortRange(std::vector<int>& order, const FoldedKeys& keys, std::size_t lo, std::size_t hi,
               std::size_t depth)
{
    while (hi - lo >= 2) {
        if (hi - lo < 12) {
            std::sort(order.begin() + std::ptrdiff_t(lo), order.begin() + std::ptrdiff_t(hi),
                      [&](int a, int b) {
                          const std::u16string_view ka = keys.key(a), kb = keys.key(b);
                          const int c = ka.substr(std::min(depth, ka.size()))
                                            .compare(kb.substr(std::min(depth, kb.size())));
                          return c != 0 ? c < 0 : a < b;
                      });
            return;
        }
        const int pivot = keys.at(order[lo + (hi - lo) / 2], depth);
        std::size_t lt = lo, i = lo, gt = hi;
        while (i < gt) {
            const int c = keys.at(order[i], depth);
            if (c < pivot)
                std::swap(order[lt++], order[i++]);
            else if (c > pivot)
                std::swap(order[i], order[--gt]);
            else
                ++i;
        }
        sortRange(order, keys, lo, lt, depth);
        sortRange(order, keys, gt, hi, depth);
        if (pivot < 0) {
            // Equal keys: in the order they were given.
            std::sort(order.begin() + std::ptrdiff_t(lt), order.begin() + std::ptrdiff_t(gt));
            return;
        }
        lo = lt;
        hi = gt;
        ++depth;
    }
}

// After entries went in without a choice: a list that had no chosen entry still has none,
// with its typed text. Qt chooses the first entry of a list filled from empty unless the
// box shows a placeholder; only then is there anything to undo.
void keepUnchosen(ComboBox& box, int chosen, const QString& typed)
{
    if (chosen >= 0 || box.currentIndex() < 0)
        return;
    box.setCurrentIndex(-1);
    if (box.ComboStyle() == ComboBox::DropdownCombo)
        box.setEditText(typed);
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
    setModel(new ComboModel(this));
    // Qt chooses the first entry of a list that gets its first entries, unless the box has a
    // placeholder; our lists never choose by themselves, so every box carries an invisible
    // one and a fill no longer sets, lays out and clears the first entry's text.
    setPlaceholderText(QString(QChar(0x200B)));
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(16);
    if (style == DropdownCombo) {
        // The box to type in, given straight to the combo: making it editable would also
        // build the drop-down's list at once, which waits here for the first drop-down.
        auto* box = new QLineEdit(this);
        box->setCompleter(noCompleter());
        setLineEdit(box);
        setCompleter(nullptr);
        connect(lineEdit(), &QLineEdit::textEdited, this,
                [this](const QString& text) { textEdited(text); });
    }
    setCurrentIndex(-1);
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        m_pickUnchanged = false;
        if (!m_filling)
            fire(this, Click);
    });
    // A choice from the drop-down comes as activated, after the change it made (if any).
    connect(this, &QComboBox::activated, this, [this] {
        if (std::exchange(m_pickUnchanged, false))
            fire(this, Click);
    });
    m_keys = new KeyRelay(this, this, *this);
}

void ComboBox::showPopup()
{
    if (!std::exchange(m_listPrepared, true) && lineEdit()) {
        // As an editable combo's list scrolls when the style drops it down as a pop-up.
        QStyleOptionComboBox option;
        initStyleOption(&option);
        if (style()->styleHint(QStyle::SH_ComboBox_Popup, &option, this))
            view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    m_pickUnchanged = true;
    QComboBox::showPopup();
}

void ComboBox::hidePopup()
{
    QComboBox::hidePopup();
    // The drop-down closes before it reports its choice; a drop-down closed without one
    // leaves nothing behind for a later choice made with the keyboard.
    QMetaObject::invokeMethod(this, [this] { m_pickUnchanged = false; }, Qt::QueuedConnection);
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
        keepUnchosen(*this, chosen, typed);
        m_filling = false;
    }
    m_newIndex = position;
}

void ComboBox::AddItems(QStringList texts, const QList<int>& itemData)
{
    if (texts.isEmpty())
        return;
    auto* model = static_cast<ComboModel*>(this->model());

    // The order the entries go in; a sorted list takes them sorted, equal ones as given.
    const std::size_t n = std::size_t(texts.size());
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    if (m_sorted) {
        sortRange(order, FoldedKeys(texts), 0, order.size(), 0);
    }
    const bool asGiven = !m_sorted || std::is_sorted(order.begin(), order.end());
    const QStringList existing = m_sorted ? entriesOf(*this) : QStringList();
    const int before = count();
    const auto placeOf = [&](int i) {
        return m_sorted ? sortedInsertPosition(existing, texts.at(i)) : before;
    };

    const int chosen = currentIndex();
    const QString typed = currentText();
    const QSignalBlocker blocker(this);
    m_filling = true;
    // Runs of entries that share a place among the existing ones go in as one block; with
    // an empty list that is a single insertion, of the given list itself when its order
    // stands.
    int inserted = 0;
    std::size_t k = 0;
    while (k < n) {
        const int place = placeOf(order[k]);
        std::size_t end = k + 1;
        while (end < n && placeOf(order[end]) == place)
            ++end;
        const bool whole = asGiven && k == 0 && end == n;
        QStringList blockTexts = whole ? texts : QStringList();
        QList<int> blockData;
        if (!whole)
            blockTexts.reserve(qsizetype(end - k));
        blockData.reserve(qsizetype(end - k));
        for (std::size_t j = k; j < end; ++j) {
            const int i = order[j];
            if (!whole)
                blockTexts.append(texts.at(i));
            blockData.append(i < itemData.size() ? itemData[i] : 0);
            if (i == int(n) - 1)
                m_newIndex = place + inserted + int(j - k);
        }
        model->insertBlock(place + inserted, blockTexts, blockData);
        inserted += int(blockTexts.size());
        k = end;
    }
    keepUnchosen(*this, chosen, typed);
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

void ListBox::mousePressEvent(QMouseEvent* event)
{
    const int before = currentRow();
    QListWidget::mousePressEvent(event);
    // A click on the current entry changes nothing, and so ran no Click above.
    const QListWidgetItem* entry = itemAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && entry && row(entry) == before
        && currentRow() == before && !m_filling)
        fire(this, Click);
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
        // The program reaches a listed file by its folder and name; a name that is not one
        // file name there (a "\", which data-file names read as a separator) would reach
        // another file.
        if (match && isSafeFileName(name))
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
