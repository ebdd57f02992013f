#pragma once

#include <QRect>
#include <QString>

class QWidget;

namespace orvane {

// Where a window of this frame rectangle goes so that it lies in the area: shrunk to the
// area (never below the minimum size), then moved in from the right and bottom edges and,
// first of all, from the left and top, so that the title bar stays within reach.
QRect fitIntoArea(const QRect& frame, const QRect& area, const QSize& minimum = QSize());

// Moves, and if need be shrinks, a top-level window into the available area of the screen
// it is on (the one holding its centre); centred on that screen when asked.
void fitToScreen(QWidget* window, bool centre = false);

// Keeps each window's geometry between runs, in an INI file, under a key string and the
// window's objectName (its form name).
class LayoutKeeper {
public:
    explicit LayoutKeeper(QString iniPath) : m_path(std::move(iniPath)) {}

    const QString& path() const { return m_path; }
    // Puts the window where it was last saved under key, inside the screen as it is now;
    // false when nothing was saved.
    bool restore(QWidget* window, const QString& key) const;
    void save(const QWidget* window, const QString& key) const;

private:
    QString entry(const QWidget* window, const QString& key) const;
    QString m_path;
};

} // namespace orvane
