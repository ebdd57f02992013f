// The program's style takes a standard icon from the platform's style only when the icon is
// drawn or asked about, and then the same icon.
#include "platform/forms/ProgramStyle.h"

#include <QApplication>
#include <QCommonStyle>
#include <QImage>
#include <QStyleFactory>
#include <gtest/gtest.h>

namespace orvane {
namespace {

// The platform's style, counting the standard icons looked up in it.
class CountingStyle : public QProxyStyle {
public:
    CountingStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override
    {
        ++lookups;
        return QProxyStyle::standardIcon(which, option, widget);
    }
    mutable int lookups = 0;
};

TEST(ProgramStyle, StandardIconIsLookedUpWhenFirstDrawn_AndIsThePlatformsIcon)
{
    auto* platform = new CountingStyle;
    ProgramStyle style;
    style.setBaseStyle(platform);   // the program's style owns it from here

    const QIcon icon = style.standardIcon(QStyle::SP_ArrowForward);
    const QIcon copy = icon;
    EXPECT_EQ(platform->lookups, 0);

    const QImage drawn = copy.pixmap(32, 32).toImage();
    EXPECT_EQ(platform->lookups, 1);
    EXPECT_FALSE(icon.isNull());
    EXPECT_EQ(icon.pixmap(32, 32).toImage(), drawn);   // made once, shared by the copies
    EXPECT_EQ(platform->lookups, 1);

    const int before = platform->lookups;
    const QImage expected = platform->standardIcon(QStyle::SP_ArrowForward, nullptr, nullptr)
                                .pixmap(32, 32)
                                .toImage();
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(platform->lookups, before + 1);
}

} // namespace
} // namespace orvane
