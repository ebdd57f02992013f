#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace orvane {

// The names of the catalogue's inventoried and custom items: the list the item sales report
// offers, and through which posting decides which invoice lines become sold-item records.
// It is built from the catalogue files, so posting can read it without the report window.
class ProductNames {
public:
    // Reads the trimmed descriptions of OIInventoriedItems.txt, then of CustomItems.txt, in
    // file order, one entry per record (duplicates kept). A file that cannot be read raises
    // its error and leaves the list as it was.
    void rebuild();

    const QStringList& names() const { return m_names; }
    // Whether a description cell names an item exactly (case counts, the cell untrimmed).
    bool contains(const QString& description) const { return m_lookup.contains(description); }

private:
    QStringList m_names;
    QSet<QString> m_lookup;
};

} // namespace orvane
