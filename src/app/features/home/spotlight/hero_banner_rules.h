#pragma once

// The sizing and colour rules of the hero views (the banner, the spotlight overlay and backdrop), kept
// where a unit test reaches them.
#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class HeroBannerRules final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Form { Phone = 0, Compact = 1, Full = 2 };
    Q_ENUM(Form)

    static constexpr double kFullMinWidth = 1280;
    static constexpr double kFullMinHeight = 760;

    // Phone off the desktop; compact on a desktop screen lower than 760 or narrower than 1280.
    Q_INVOKABLE static int form(bool isDesktop, double screenWidth, double screenHeight);
    // 52 % of a screen at least 900 wide, within 520..640; below that 560 on a native tablet, else
    // unbounded (infinite).
    Q_INVOKABLE static double phoneBlockMaxWidth(bool isNativeTablet, double screenWidth);
    // Index into the eight fallback hues: a ×31 hash of the UTF-16 code units, kept to 31 bits.
    Q_INVOKABLE static int seedIndex(const QString &title);
    Q_INVOKABLE static QColor seedColor(const QString &title);

    // The spotlight overlay's block: 860 wide on a window of at least 1600, else 780; its description
    // panel of `lines` lines at size 15 and line height 1.46, padded.
    Q_INVOKABLE static double overlayBlockWidth(double windowWidth);
    Q_INVOKABLE static int overlayDescriptionHeight(int lines);
    Q_INVOKABLE static int overlayBlockHeight();

    // The phone home's status-bar veil: clear at the top of the page, at full strength (0.96) from 48
    // pixels of scroll.
    Q_INVOKABLE static double statusBarVeilOpacity(double scrollOffset);

    // The identity of a full-page backdrop view: two views of one identity never cross-fade.
    Q_INVOKABLE static QString backdropViewKey(const QString &presentationKey, const QString &url);
};
