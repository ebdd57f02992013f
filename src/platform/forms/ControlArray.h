#pragma once

#include "platform/RuntimeError.h"

#include <QString>
#include <map>

namespace orvane {

// A control array: controls of one kind sharing a name and their event procedures, reached
// by index. Indexes need not be contiguous. Each element's objectName is "name(index)".
// The array does not own its controls (their parent widget does).
template <class T>
class ControlArray {
public:
    explicit ControlArray(QString name) : m_name(std::move(name)) {}

    const QString& name() const { return m_name; }

    // Adds control as element index and names it.
    T& add(int index, T* control)
    {
        control->setObjectName(elementName(index));
        m_elements[index] = control;
        return *control;
    }

    // The element; run-time error 340 when there is none with this index.
    T& operator()(int index) const
    {
        const auto at = m_elements.find(index);
        if (at == m_elements.end())
            throw RuntimeError(340, QStringLiteral("Control array element '%1' doesn't exist")
                                        .arg(index));
        return *at->second;
    }
    bool contains(int index) const { return m_elements.count(index) != 0; }
    int Count() const { return int(m_elements.size()); }
    int LBound() const { return m_elements.empty() ? 0 : m_elements.begin()->first; }
    int UBound() const { return m_elements.empty() ? -1 : m_elements.rbegin()->first; }
    // The index of a control of this array, -1 when it is not one.
    int indexOf(const T* control) const
    {
        for (const auto& [index, element] : m_elements) {
            if (element == control)
                return index;
        }
        return -1;
    }
    // Forgets the elements (their window is being unloaded).
    void clear() { m_elements.clear(); }

    // Iterates (index, control) pairs in index order.
    auto begin() const { return m_elements.begin(); }
    auto end() const { return m_elements.end(); }

    QString elementName(int index) const
    {
        return m_name + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
    }

private:
    QString m_name;
    std::map<int, T*> m_elements;
};

} // namespace orvane
