#include "shell/ProgramLogo.h"

#include <QFont>
#include <QIcon>
#include <QPainter>

#include <map>

namespace orvane {

namespace {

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
    // The windows' sizes are scaled down from one picture (each size drawn anew would load
    // the lettering's font at that size); larger ones are drawn at their size.
    constexpr int kWindowSize = 128;
    static std::map<int, QPixmap> made;
    auto it = made.find(size);
    if (it == made.end()) {
        const QPixmap picture = size < kWindowSize
                                    ? programLogo(kWindowSize).scaled(size, size, Qt::KeepAspectRatio,
                                                                      Qt::SmoothTransformation)
                                    : drawLogo(size);
        it = made.emplace(size, picture).first;
    }
    return it->second;
}

QIcon programIcon()
{
    // The window system is handed every picture of a window's icon as each window opens:
    // the sizes of title bars and task switchers, not the desktop entry's large one.
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128})
        icon.addPixmap(programLogo(size));
    return icon;
}

} // namespace orvane
