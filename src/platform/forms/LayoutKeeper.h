#pragma once

#include <QString>

class QWidget;

namespace orvane {

// Keeps each window's geometry between runs, in an INI file, under a key string and the
// window's objectName (its form name).
class LayoutKeeper {
public:
    explicit LayoutKeeper(QString iniPath) : m_path(std::move(iniPath)) {}

    const QString& path() const { return m_path; }
    // Puts the window where it was last saved under key; false when nothing was saved.
    bool restore(QWidget* window, const QString& key) const;
    void save(const QWidget* window, const QString& key) const;

private:
    QString entry(const QWidget* window, const QString& key) const;
    QString m_path;
};

} // namespace orvane
