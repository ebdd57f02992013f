#include "platform/forms/LayoutKeeper.h"

#include <QSettings>
#include <QWidget>

namespace orvane {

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
    return !geometry.isEmpty() && window->restoreGeometry(geometry);
}

void LayoutKeeper::save(const QWidget* window, const QString& key) const
{
    if (!window)
        return;
    QSettings settings(m_path, QSettings::IniFormat);
    settings.setValue(entry(window, key), window->saveGeometry());
    settings.sync();
}

} // namespace orvane
