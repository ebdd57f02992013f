#include "platform/forms/LayoutKeeper.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include <algorithm>

namespace orvane {

QRect fitIntoArea(const QRect& frame, const QRect& area, const QSize& minimum)
{
    QRect fitted = frame;
    fitted.setWidth(std::max(std::min(frame.width(), area.width()), minimum.width()));
    fitted.setHeight(std::max(std::min(frame.height(), area.height()), minimum.height()));
    if (fitted.right() > area.right())
        fitted.moveRight(area.right());
    if (fitted.bottom() > area.bottom())
        fitted.moveBottom(area.bottom());
    if (fitted.left() < area.left())
        fitted.moveLeft(area.left());
    if (fitted.top() < area.top())
        fitted.moveTop(area.top());
    return fitted;
}

void fitToScreen(QWidget* window, bool centre)
{
    if (!window)
        return;
    const QScreen* screen = QGuiApplication::screenAt(window->geometry().center());
    if (!screen)
        screen = window->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();

    // The window manager's frame is known once the window has been on the screen; before
    // that, room is kept for a title bar.
    QMargins frame(window->geometry().left() - window->frameGeometry().left(),
                   window->geometry().top() - window->frameGeometry().top(),
                   window->frameGeometry().right() - window->geometry().right(),
                   window->frameGeometry().bottom() - window->geometry().bottom());
    if (frame.isNull())
        frame = QMargins(2, 30, 2, 2);

    QRect outer = window->geometry().marginsAdded(frame);
    if (centre)
        outer.moveCenter(area.center());
    const QSize minimum = window->minimumSize().expandedTo(window->minimumSizeHint())
                              .grownBy(frame);
    const QRect inner = fitIntoArea(outer, area, minimum).marginsRemoved(frame);
    if (inner != window->geometry())
        window->setGeometry(inner);
}

QString LayoutKeeper::entry(const QWidget* window, const QString& key) const
{
    return key + QLatin1Char('/') + window->objectName() + QLatin1String("/geometry");
}

bool LayoutKeeper::restore(QWidget* window, const QString& key) const
{
    if (!window)
        return false;
    const QSettings settings(m_path, QSettings::IniFormat);
    const QByteArray geometry = settings.value(entry(window, key)).toByteArray();
    if (geometry.isEmpty() || !window->restoreGeometry(geometry))
        return false;
    // Kept on another screen, at another scale, or before its window grew.
    fitToScreen(window);
    return true;
}

void LayoutKeeper::save(const QWidget* window, const QString& key) const
{
    if (!window)
        return;
    QSettings settings(m_path, QSettings::IniFormat);
    // A window left where it was kept writes nothing: rewriting the file is the dearer
    // part of leaving a window that is opened and left often.
    const QByteArray geometry = window->saveGeometry();
    if (settings.value(entry(window, key)).toByteArray() == geometry)
        return;
    settings.setValue(entry(window, key), geometry);
    settings.sync();
}

} // namespace orvane
