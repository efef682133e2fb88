#include "shared/theme/responsive_dimens.h"

#include <gtest/gtest.h>

namespace {

ResponsiveDimens windowsWindow(double width, double height)
{
    return ResponsiveDimens({width, height, PlatformKind::windows, false});
}

} // namespace

TEST(ResponsiveDimens, DeviceTypeFollowsTheWidthOnWindowsAndTheShortestSideOnTouch)
{
    struct Case {
        double width, height;
        PlatformKind platform;
        DeviceType expected;
    };
    const Case cases[] = {
        {599, 2000, PlatformKind::windows, DeviceType::mobile},
        {600, 300, PlatformKind::windows, DeviceType::tablet},
        {1023, 900, PlatformKind::windows, DeviceType::tablet},
        {1024, 200, PlatformKind::windows, DeviceType::desktop},
        {1100, 700, PlatformKind::touch, DeviceType::tablet},
        {390, 844, PlatformKind::touch, DeviceType::mobile},
        {1366, 1024, PlatformKind::touch, DeviceType::desktop},
    };
    for (const Case &c : cases) {
        const WindowInfo window{c.width, c.height, c.platform, false};
        EXPECT_EQ(ResponsiveDimens::deviceTypeOf(window), c.expected) << c.width << "x" << c.height;
    }
    EXPECT_EQ(deviceTypeName(DeviceType::tablet), QStringLiteral("DeviceType.tablet"));
}

TEST(ResponsiveDimens, SafePaddingBySizeAndType)
{
    // A window 1000 wide counts as a tablet on Windows: the desktop inset applies from 1024 on.
    EXPECT_EQ(windowsWindow(1000, 500).safePadding(), 32);
    EXPECT_EQ(windowsWindow(1024, 500).safePadding(), 24);
    EXPECT_EQ(windowsWindow(1300, 800).safePadding(), 48);
    EXPECT_EQ(windowsWindow(580, 900).safePadding(), 16);
    EXPECT_EQ(windowsWindow(800, 900).safePadding(), 32);
    EXPECT_EQ(windowsWindow(1100, 390).safePadding(), 16);
}

TEST(ResponsiveDimens, WindowsDesktopColumnsAndPostersAreNotCappedAt1920)
{
    const ResponsiveDimens fullHd = windowsWindow(1920, 1080);
    EXPECT_EQ(fullHd.desktopInnerContentWidth(), 1720);
    EXPECT_EQ(fullHd.gridColumns(), 7);
    EXPECT_NEAR(fullHd.posterWidth(), 225.14, 0.01);
    EXPECT_NEAR(fullHd.posterHeight(), 337.71, 0.01);
    EXPECT_EQ(windowsWindow(3000, 1000).gridColumns(), 11);
    EXPECT_EQ(ResponsiveDimens({3000, 1000, PlatformKind::otherDesktop, false}).gridColumns(), 6);
}

TEST(ResponsiveDimens, TinyDesktopWindowHasNoNegativeContentWidth)
{
    const ResponsiveDimens tiny = ResponsiveDimens({1024, 100, PlatformKind::windows, false});
    EXPECT_EQ(tiny.safePadding(), 16);
    const ResponsiveDimens narrowRail = windowsWindow(1024, 500);
    EXPECT_EQ(narrowRail.desktopInnerContentWidth(), 872);
    EXPECT_EQ(narrowRail.adaptiveDesktopColumnCount(12, 3, 5000), 3);
}

TEST(ResponsiveDimens, RailAndCardSizesOfA1280DesktopWindow)
{
    const ResponsiveDimens desktop = windowsWindow(1280, 720);
    EXPECT_EQ(desktop.desktopInnerContentWidth(), 1080);
    EXPECT_NEAR(desktop.carouselPosterWidth(), 196.8, 1e-9);
    EXPECT_NEAR(desktop.carouselPosterHeight(), 295.2, 1e-9);
    EXPECT_NEAR(desktop.immersiveCardWidth(), 196.8, 1e-9);
    EXPECT_NEAR(desktop.immersiveCardHeight(), 110.7, 1e-9);
    EXPECT_EQ(desktop.gridColumnsWide(), 3);
    EXPECT_NEAR(desktop.channelCardWidth(), 344, 1e-9);
    EXPECT_NEAR(desktop.channelCardHeight(), 237.5, 1e-9);
    EXPECT_NEAR(desktop.heroBannerHeight(), 374.4, 1e-9);
}

TEST(ResponsiveDimens, SmallDesktopPosterIsRaisedToItsLowerBound)
{
    const ResponsiveDimens desktop = windowsWindow(1024, 500);
    EXPECT_EQ(desktop.gridColumnsWide(), 2);
    EXPECT_EQ(desktop.carouselPosterWidth(), 175);
    EXPECT_EQ(windowsWindow(3840, 2160).gridColumnsWide(), 10);
}

TEST(ResponsiveDimens, PhoneRailAndCardSizes)
{
    const ResponsiveDimens phone = ResponsiveDimens({390, 844, PlatformKind::touch, false});
    EXPECT_NEAR(phone.carouselPosterWidth(), 100.625, 1e-9);
    EXPECT_NEAR(phone.channelCardWidth(), 192.22, 0.01);
    EXPECT_EQ(phone.gridColumns(), 3);
    EXPECT_EQ(phone.gridColumnsWide(), 1);
    EXPECT_EQ(phone.immersiveCardWidth(), phone.posterWidth());
}

TEST(ResponsiveDimens, TextScaleFollowsTheDeviceAndThePlatformFactor)
{
    EXPECT_DOUBLE_EQ(windowsWindow(1100, 800).appTextScaleFactor(1.0), 0.75);
    EXPECT_DOUBLE_EQ(windowsWindow(1100, 800).appTextScaleFactor(1.5), 1.125);
    EXPECT_DOUBLE_EQ(ResponsiveDimens({390, 844, PlatformKind::touch, false}).appTextScaleFactor(2.0), 1.3);
    EXPECT_DOUBLE_EQ(windowsWindow(800, 800).textScaleFactor(), 0.95);
    EXPECT_DOUBLE_EQ(windowsWindow(1500, 800).textScaleFactor(), 1.0);
    EXPECT_DOUBLE_EQ(windowsWindow(1280, 800).tvScaleFactor(), 0.85);
}

TEST(ResponsiveDimens, NativeTabletOnlyOnTouchPlatforms)
{
    EXPECT_TRUE(ResponsiveDimens({1000, 700, PlatformKind::touch, false}).isNativeTablet());
    EXPECT_FALSE(ResponsiveDimens({1000, 700, PlatformKind::touch, true}).isNativeTablet());
    EXPECT_FALSE(windowsWindow(800, 700).isNativeTablet());
    EXPECT_EQ(windowsWindow(800, 700).dialogWidth(480, 0.9), 720);
    EXPECT_EQ(ResponsiveDimens({1000, 700, PlatformKind::touch, false}).dialogWidth(480, 0.9), 480);
}
