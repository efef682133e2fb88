#pragma once

// The size rules of the series page's immersive bodies (the desktop one and the remote-control one):
// hero width, title and plot sizes by window width, episode card widths by rail height, the gaps that
// depend on the number of seasons, and the remote-control metrics.
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class SeriesImmersiveRules final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // From this window width on, the desktop hero uses its large title and plot.
    static constexpr double kLargeTextFromWidth = 1400;
    // The rail height taken when the layout leaves it unbounded.
    static constexpr double kUnboundedRailHeightTv = 290;
    static constexpr double kUnboundedRailHeightDesktop = 250;
    static constexpr double kTvCardRatio = 1.42;
    static constexpr double kDesktopCardRatio = 0.96;

    static SeriesImmersiveRules *create(class QQmlEngine *, class QJSEngine *);

    // 0.48 of the room, within 520..820.
    Q_INVOKABLE static double heroWidth(double availableWidth);
    // Without a logo: 48 from a window 1400 wide, else 38.
    Q_INVOKABLE static double titleFontSize(double windowWidth);
    // 17 from a window 1400 wide, else 15.
    Q_INVOKABLE static double plotFontSize(double windowWidth);
    // TV: 1.42 × the rail height within 320..420; desktop: 0.96 × it within 272..390. A height that is
    // not a positive finite number is unbounded.
    Q_INVOKABLE static double episodeCardWidth(double railHeight, bool tv);
    // The card keeps the shape of that rule in a rail taller than its widest card needs: at most its
    // width over the ratio (1.42 or 0.96), and never more than the rail.
    Q_INVOKABLE static double episodeCardHeight(double railHeight, bool tv);
    Q_INVOKABLE static double episodeCardGap(bool tv) { return tv ? 18 : 14; }
    // Pills only for more than one season; the space above the rail is 16 under pills, else 14.
    Q_INVOKABLE static bool showsSeasonPills(int seasonCount) { return seasonCount > 1; }
    Q_INVOKABLE static double railTopGap(int seasonCount) { return showsSeasonPills(seasonCount) ? 16 : 14; }
    // 20 on the desktop; on a television 22 × the TV scale within 16..22.
    Q_INVOKABLE static double railTitleSize(bool tv, double tvScaleFactor);
    // 12 on the desktop; on a television 11 × the TV scale within 10..11.
    Q_INVOKABLE static double seasonPillLabelSize(bool tv, double tvScaleFactor);
    // The remote-control body's metrics for its room (see SeriesTvLayoutMetrics).
    Q_INVOKABLE static QVariantMap tvMetrics(double maxHeight, double maxWidth);

private:
    SeriesImmersiveRules() = default;
};
