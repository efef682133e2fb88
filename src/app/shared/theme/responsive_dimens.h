#pragma once

// How every screen adapts to the window: the device type the window counts as and the metrics that
// follow from it. Pure rules over the window's logical size and the platform, so tests reach them.
#include <QString>

// In this order: several metrics compare by it.
enum class DeviceType { mobile, tablet, desktop };

QString deviceTypeName(DeviceType type);

enum class PlatformKind {
    // Windows, where the device type follows the window width.
    windows,
    // Android, Fuchsia, iOS: the shortest side decides.
    touch,
    // Any other desktop: as Windows, but the desktop viewport is limited to 1920.
    otherDesktop,
};

struct WindowInfo {
    double width = 0;
    double height = 0;
    PlatformKind platform = PlatformKind::windows;
    // The platform reports directional (D-pad) navigation.
    bool isTV = false;
};

class ResponsiveDimens {
public:
    static constexpr double kMobileBelow = 600;
    static constexpr double kDesktopFrom = 1024;
    static constexpr double kMaxDesktopViewport = 1920;

    explicit ResponsiveDimens(WindowInfo window);

    static DeviceType deviceTypeOf(const WindowInfo &window);

    DeviceType deviceType() const { return m_type; }
    const WindowInfo &window() const { return m_window; }
    bool isLandscape() const { return m_window.width > m_window.height; }
    bool isDesktop() const { return m_type == DeviceType::desktop; }
    bool isMobile() const { return m_type == DeviceType::mobile; }
    bool usesPhoneLayout() const { return m_type != DeviceType::desktop; }
    bool isTV() const { return m_window.isTV; }
    bool isNativeTablet() const;
    bool isWindowsDesktop() const { return isDesktop() && m_window.platform == PlatformKind::windows; }

    double itemGap() const { return itemGapOf(m_type); }
    // The gap between cards of a device type (rails, grids).
    static double itemGapOf(DeviceType type);
    double safePadding() const;
    double sidebarWidth() const;
    double desktopViewportWidth() const;
    double desktopInnerContentWidth() const;
    int adaptiveDesktopColumnCount(int maximum, int minimum, double targetItemWidth) const;

    int gridColumns() const;
    double posterWidth() const;
    double posterHeight() const { return posterWidth() * 1.5; }
    double posterGridCacheExtent() const;
    double dialogWidth(double desktopWidth, double phoneFraction) const;
    double textScaleFactor() const;
    // The application's text factor over the platform's own factor (1.0 at 100 %).
    double appTextScaleFactor(double platformFactor) const;
    double tvScaleFactor() const;

    double heroBannerHeight() const;
    double carouselPosterWidth() const;
    double carouselPosterHeight() const { return carouselPosterWidth() * 1.5; }
    double immersiveCardWidth() const;
    double immersiveCardHeight() const { return immersiveCardWidth() * 0.5625; }
    int gridColumnsWide() const;
    double channelCardWidth() const;
    double channelCardHeight() const { return channelCardWidth() * 0.5625 + 44; }

private:
    double phoneAvailableWidth() const { return m_window.width - 2 * safePadding(); }

    WindowInfo m_window;
    DeviceType m_type;
};
