/*
 * Sorts a window into a device type once, at construction, and derives each metric from that type
 * and the window's size. On a desktop the widths build on each other: sidebar and padding give the
 * inner content width, that gives the column count, and the cards then share what the gaps leave.
 * Phones and tablets start from the width less its padding instead. Nothing is changed after
 * construction, so the calls may come in any order.
 */
#include "shared/theme/responsive_dimens.h"

#include <algorithm>
#include <cmath>

QString deviceTypeName(DeviceType type)
{
    switch (type) {
    case DeviceType::mobile:
        return QStringLiteral("DeviceType.mobile");
    case DeviceType::tablet:
        return QStringLiteral("DeviceType.tablet");
    case DeviceType::desktop:
        break;
    }
    return QStringLiteral("DeviceType.desktop");
}

ResponsiveDimens::ResponsiveDimens(WindowInfo window) : m_window(window), m_type(deviceTypeOf(window)) {}

DeviceType ResponsiveDimens::deviceTypeOf(const WindowInfo &window)
{
    // On touch the shorter side makes the type independent of rotation: 1180 x 820 and 820 x 1180
    // are both tablets, while a Windows window 1180 wide is a desktop.
    const double measure =
        window.platform == PlatformKind::touch ? std::min(window.width, window.height) : window.width;
    // The lower limits are inclusive: exactly 600 is a tablet and exactly 1024 a desktop.
    if (measure < kMobileBelow)
        return DeviceType::mobile;
    if (measure >= kDesktopFrom)
        return DeviceType::desktop;
    return DeviceType::tablet;
}

bool ResponsiveDimens::isNativeTablet() const
{
    const double shortest = std::min(m_window.width, m_window.height);
    return m_window.platform == PlatformKind::touch && !m_window.isTV && shortest >= kMobileBelow &&
           shortest < kDesktopFrom;
}

double ResponsiveDimens::itemGapOf(DeviceType type)
{
    switch (type) {
    case DeviceType::mobile:
        return 12;
    case DeviceType::tablet:
        return 20;
    // The desktop case leaves the switch for the return below, so the function returns a value on
    // every path.
    case DeviceType::desktop:
        break;
    }
    return 24;
}

double ResponsiveDimens::safePadding() const
{
    switch (m_type) {
    case DeviceType::mobile:
        return 16;
    case DeviceType::tablet:
        return 32;
    case DeviceType::desktop:
        break;
    }
    if (m_window.width < 600 || m_window.height < 400)
        return 16;
    // A wide but low desktop window gets less padding too: 1280 x 500 gives 24, 1280 x 720 gives
    // 48.
    if (m_window.width < 960 || m_window.height < 600)
        return 24;
    return 48;
}

double ResponsiveDimens::sidebarWidth() const
{
    return m_window.width >= 960 ? 104 : 88;
}

double ResponsiveDimens::desktopViewportWidth() const
{
    // At 2560 wide a Windows desktop uses all of it, other desktops 1920.
    return isWindowsDesktop() ? m_window.width : std::min(m_window.width, kMaxDesktopViewport);
}

double ResponsiveDimens::desktopInnerContentWidth() const
{
    // For 1280 x 720 this is 1280 - 104 - 2 * 48 = 1080. The floor of 0 keeps tiny windows from
    // giving a negative width.
    return std::max(0.0, desktopViewportWidth() - sidebarWidth() - 2 * safePadding());
}

int ResponsiveDimens::adaptiveDesktopColumnCount(int maximum, int minimum, double targetItemWidth) const
{
    const double gap = itemGap();
    // n items have n - 1 gaps, so one gap is added to the width to give each item its own. With
    // 1080 inside, a gap of 24 and a target of 220: 1104 / 244 = 4.5, so 4 columns.
    const int columns = static_cast<int>(std::floor((desktopInnerContentWidth() + gap) / (targetItemWidth + gap)));
    // std::clamp requires minimum <= maximum.
    return std::clamp(columns, minimum, maximum);
}

int ResponsiveDimens::gridColumns() const
{
    if (m_type == DeviceType::mobile)
        return isLandscape() ? 4 : 3;
    if (m_type == DeviceType::tablet)
        return isLandscape() ? 6 : 4;
    if (isWindowsDesktop())
        return adaptiveDesktopColumnCount(12, 3, 220);
    // These steps go by the whole window width, not the inner one: 1366 gives 5 columns.
    const double width = std::min(m_window.width, kMaxDesktopViewport);
    if (width >= 1400)
        return 6;
    if (width >= 900)
        return 5;
    if (width >= 600)
        return 4;
    return 3;
}

double ResponsiveDimens::posterWidth() const
{
    const double available = isDesktop() ? desktopInnerContentWidth() : phoneAvailableWidth();
    const int columns = gridColumns();
    // The posters fill the row exactly, so they may exceed the target width: (1080 - 3 * 24) / 4 =
    // 252.
    return (available - (columns - 1) * itemGap()) / columns;
}

double ResponsiveDimens::posterGridCacheExtent() const
{
    double factor = 2;
    if (m_type == DeviceType::mobile)
        factor = 1.5;
    else if (isDesktop() && isTV())
        factor = 2.5;
    // A poster 252 wide on a desktop gives (415.8 + 24) * 2 = 879.6. A 400 x 800 phone gets about
    // 302, raised to 360.
    return std::clamp((posterWidth() * 1.65 + itemGap()) * factor, 360.0, 1200.0);
}

double ResponsiveDimens::dialogWidth(double desktopWidth, double phoneFraction) const
{
    // A touch tablet gets the fixed width, but a Windows window of tablet size gets the fraction:
    // 800 * 0.9 = 720.
    if (isDesktop() || isNativeTablet())
        return desktopWidth;
    return m_window.width * phoneFraction;
}

double ResponsiveDimens::textScaleFactor() const
{
    if (m_type == DeviceType::mobile)
        return 1.0;
    if (m_type == DeviceType::tablet)
        return 0.95;
    const double width = m_window.width;
    if (width < 600)
        return 0.5;
    if (width < 960)
        return 0.65;
    if (width < 1280)
        return 0.75;
    if (width < 1440)
        return 0.85;
    return 1.0;
}

double ResponsiveDimens::appTextScaleFactor(double platformFactor) const
{
    constexpr double kPhoneCap = 1.3;
    // Phones and touch tablets follow the platform's factor alone, with only an upper limit: 1.5
    // becomes 1.3, 0.8 stays.
    if (m_type == DeviceType::mobile || isNativeTablet())
        return std::min(platformFactor, kPhoneCap);
    // On a desktop 1280 wide a platform factor of 1.5 gives 0.85 * 1.5 = 1.275.
    return std::clamp(textScaleFactor() * platformFactor, 0.5, 2.0);
}

double ResponsiveDimens::tvScaleFactor() const
{
    const double width = m_window.width;
    if (width >= 1920)
        return 1.0;
    if (width >= 1280)
        return 0.85;
    if (width >= 960)
        return 0.65;
    return 0.5;
}

double ResponsiveDimens::heroBannerHeight() const
{
    const double height = m_window.height;
    switch (m_type) {
    case DeviceType::mobile:
        return height * (isLandscape() ? 0.82 : 0.48);
    case DeviceType::tablet:
        return height * (isLandscape() ? 0.62 : 0.5);
    case DeviceType::desktop:
        break;
    }
    return height * 0.52;
}

double ResponsiveDimens::carouselPosterWidth() const
{
    const double gap = itemGap();
    switch (m_type) {
    case DeviceType::mobile:
        // Three posters, three gaps and a fifth of the next poster fill the row: 400 wide in
        // portrait gives (368 - 36) / 3.2 = 103.75.
        return std::clamp((phoneAvailableWidth() - 36) / 3.2, 96.0, 200.0);
    case DeviceType::tablet:
        if (isNativeTablet()) {
            const int visible = isLandscape() ? 6 : 4;
            // The extra 0.4 leaves part of the next poster in view. For 820 x 1180 this is (756 -
            // 4 * 20) / 4.4, about 153.6.
            return (phoneAvailableWidth() - visible * gap) / (visible + 0.4);
        }
        return std::clamp((phoneAvailableWidth() - 4 * gap) / 5, 175.0, 280.0);
    case DeviceType::desktop:
        break;
    }
    // Five posters and four gaps fill the width unless a limit applies: (1080 - 96) / 5 = 196.8.
    return std::clamp((desktopInnerContentWidth() - 4 * gap) / 5, 175.0, 280.0);
}

double ResponsiveDimens::immersiveCardWidth() const
{
    const double gap = itemGap();
    switch (m_type) {
    case DeviceType::mobile:
        return posterWidth();
    case DeviceType::tablet:
        return std::clamp((phoneAvailableWidth() - 4 * gap) / 5, 120.0, 380.0);
    case DeviceType::desktop:
        break;
    }
    return std::clamp((desktopInnerContentWidth() - 4 * gap) / 5, 120.0, 380.0);
}

int ResponsiveDimens::gridColumnsWide() const
{
    if (m_type == DeviceType::mobile)
        return isLandscape() ? 2 : 1;
    if (m_type == DeviceType::tablet)
        return isLandscape() ? 3 : 2;
    if (isWindowsDesktop())
        return adaptiveDesktopColumnCount(10, 2, 300);
    const double width = std::min(m_window.width, kMaxDesktopViewport);
    if (width >= 1400)
        return 5;
    if (width >= 900)
        return 4;
    if (width >= 600)
        return 3;
    return 2;
}

double ResponsiveDimens::channelCardWidth() const
{
    switch (m_type) {
    case DeviceType::mobile:
        return (phoneAvailableWidth() - 12) / 1.8;
    case DeviceType::tablet:
        return 220;
    case DeviceType::desktop:
        break;
    }
    const int columns = gridColumnsWide();
    // The 24 equals the desktop gap in itemGapOf(); if the two differ, the cards no longer fill
    // the row. Three columns in 1080 give 344.
    return (desktopInnerContentWidth() - (columns - 1) * 24) / columns;
}
