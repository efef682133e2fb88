/*
 * Stores just a window pointer and the last known width and height. The derived metrics go through
 * dimens(), which builds a fresh ResponsiveDimens from that size, so the rules live there and no
 * result can go stale here. A size change travels from the window through updateSize() to
 * metricsChanged, the notify signal of every property but isTV.
 */
#pragma once

// The responsive metrics of the application's window, as the QML singleton Responsive. It follows the
// window's size, so every binding to a metric is read again when the window is resized.
#include "shared/theme/responsive_dimens.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// Only pointers to the window are needed here, so the Qt Quick window header stays out of this
// one.
class QQuickWindow;

// A new size-dependent metric needs a getter that forwards to dimens() and a property that names
// metricsChanged; without the signal, QML would keep the first value it read.
class Responsive final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double screenWidth READ screenWidth NOTIFY metricsChanged)
    Q_PROPERTY(double screenHeight READ screenHeight NOTIFY metricsChanged)
    Q_PROPERTY(int deviceType READ deviceType NOTIFY metricsChanged)
    Q_PROPERTY(bool isDesktop READ isDesktop NOTIFY metricsChanged)
    Q_PROPERTY(bool isMobile READ isMobile NOTIFY metricsChanged)
    Q_PROPERTY(bool usesPhoneLayout READ usesPhoneLayout NOTIFY metricsChanged)
    Q_PROPERTY(bool isLandscape READ isLandscape NOTIFY metricsChanged)
    Q_PROPERTY(bool isTV READ isTV CONSTANT)
    Q_PROPERTY(bool isNativeTablet READ isNativeTablet NOTIFY metricsChanged)
    Q_PROPERTY(bool isWindowsDesktop READ isWindowsDesktop NOTIFY metricsChanged)
    Q_PROPERTY(double safePadding READ safePadding NOTIFY metricsChanged)
    Q_PROPERTY(double itemGap READ itemGap NOTIFY metricsChanged)
    Q_PROPERTY(double sidebarWidth READ sidebarWidth NOTIFY metricsChanged)
    Q_PROPERTY(int gridColumns READ gridColumns NOTIFY metricsChanged)
    Q_PROPERTY(double posterWidth READ posterWidth NOTIFY metricsChanged)
    Q_PROPERTY(double posterHeight READ posterHeight NOTIFY metricsChanged)
    Q_PROPERTY(double posterGridCacheExtent READ posterGridCacheExtent NOTIFY metricsChanged)
    Q_PROPERTY(double textScaleFactor READ textScaleFactor NOTIFY metricsChanged)
    Q_PROPERTY(double tvScaleFactor READ tvScaleFactor NOTIFY metricsChanged)
    Q_PROPERTY(double heroBannerHeight READ heroBannerHeight NOTIFY metricsChanged)
    Q_PROPERTY(double carouselPosterWidth READ carouselPosterWidth NOTIFY metricsChanged)
    Q_PROPERTY(double carouselPosterHeight READ carouselPosterHeight NOTIFY metricsChanged)
    Q_PROPERTY(double immersiveCardWidth READ immersiveCardWidth NOTIFY metricsChanged)
    Q_PROPERTY(double immersiveCardHeight READ immersiveCardHeight NOTIFY metricsChanged)
    Q_PROPERTY(int gridColumnsWide READ gridColumnsWide NOTIFY metricsChanged)
    Q_PROPERTY(double channelCardWidth READ channelCardWidth NOTIFY metricsChanged)
    Q_PROPERTY(double channelCardHeight READ channelCardHeight NOTIFY metricsChanged)

public:
    // Created on first use and never deleted, so the reference stays valid until the process ends.
    static Responsive &instance();
    static Responsive *create(class QQmlEngine *, class QJSEngine *);

    // The platform this build runs on. The desktop stand-in hosts behave as the Windows platform.
    static PlatformKind currentPlatform();
    // The Windows platform never reports directional navigation.
    static bool platformIsTV() { return false; }

    // Follows this window; without one, the first Quick window of the application is taken.
    void trackWindow(QQuickWindow *window);

    // Returns a snapshot: a copy kept by the caller does not follow later resizes.
    ResponsiveDimens dimens() const;
    double screenWidth() const { return m_width; }
    double screenHeight() const { return m_height; }
    // An int, so QML sees the enum's position: mobile 0, tablet 1, desktop 2. Reordering
    // DeviceType would change these numbers.
    int deviceType() const { return static_cast<int>(dimens().deviceType()); }
    bool isDesktop() const { return dimens().isDesktop(); }
    bool isMobile() const { return dimens().isMobile(); }
    bool usesPhoneLayout() const { return dimens().usesPhoneLayout(); }
    bool isLandscape() const { return dimens().isLandscape(); }
    bool isTV() const { return platformIsTV(); }
    bool isNativeTablet() const { return dimens().isNativeTablet(); }
    bool isWindowsDesktop() const { return dimens().isWindowsDesktop(); }
    double safePadding() const { return dimens().safePadding(); }
    double itemGap() const { return dimens().itemGap(); }
    double sidebarWidth() const { return dimens().sidebarWidth(); }
    int gridColumns() const { return dimens().gridColumns(); }
    double posterWidth() const { return dimens().posterWidth(); }
    // At the initial 1280 x 720 a desktop build has four columns and a poster width of 252, so
    // this gives 378.
    double posterHeight() const { return dimens().posterHeight(); }
    double posterGridCacheExtent() const { return dimens().posterGridCacheExtent(); }
    double textScaleFactor() const { return dimens().textScaleFactor(); }
    double tvScaleFactor() const { return dimens().tvScaleFactor(); }
    double heroBannerHeight() const { return dimens().heroBannerHeight(); }
    double carouselPosterWidth() const { return dimens().carouselPosterWidth(); }
    double carouselPosterHeight() const { return dimens().carouselPosterHeight(); }
    double immersiveCardWidth() const { return dimens().immersiveCardWidth(); }
    double immersiveCardHeight() const { return dimens().immersiveCardHeight(); }
    int gridColumnsWide() const { return dimens().gridColumnsWide(); }
    double channelCardWidth() const { return dimens().channelCardWidth(); }
    // At 1280 x 720 a desktop build has cards 344 wide, so the height is 344 * 0.5625 + 44 =
    // 237.5.
    double channelCardHeight() const { return dimens().channelCardHeight(); }

    // A method call gives a QML binding no signal to follow, so a binding that must react to a
    // resize also has to read a property such as screenWidth.
    Q_INVOKABLE double dialogWidth(double desktopWidth, double phoneFraction) const
    {
        return dimens().dialogWidth(desktopWidth, phoneFraction);
    }

signals:
    // Emitted after both sides are stored, so a handler never sees a new width with an old height.
    void metricsChanged();

private:
    Responsive() = default;
    void findWindow();
    void updateSize();

    // Not owned. It turns null when the window is destroyed, after which create() may look for
    // another one.
    QPointer<QQuickWindow> m_window;
    // The size used until a window is tracked. At 1280 a desktop build starts with the desktop
    // device type.
    double m_width = 1280;
    double m_height = 720;
};
