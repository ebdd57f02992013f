#include "shell/ProgramLogo.h"

#include <QFont>
#include <QPainter>

namespace orvane {

namespace {

// Drawn once a run, at a size that scales down cleanly.
QPixmap drawLogo(int size)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1f, 0x4e, 0x79));
    painter.drawRoundedRect(QRectF(0, 0, size, size), size / 8.0, size / 8.0);
    painter.setBrush(QColor(0xf2, 0xa9, 0x00));
    painter.drawEllipse(QRectF(size * 0.18, size * 0.18, size * 0.64, size * 0.64));
    painter.setBrush(QColor(0x1f, 0x4e, 0x79));
    painter.drawEllipse(QRectF(size * 0.33, size * 0.33, size * 0.34, size * 0.34));
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(size / 7);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(0, size * 0.80, size, size * 0.2), Qt::AlignCenter,
                     QStringLiteral("INVOICER"));
    return picture;
}

} // namespace

QPixmap programLogo(int size)
{
    static const QPixmap logo = drawLogo(256);
    return logo.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace orvane
