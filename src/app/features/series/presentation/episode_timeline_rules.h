#pragma once

// How the episode timeline of the scrolling series page lays its cards out: one under the other, or on a
// native tablet in three columns in landscape and two in portrait; and where the arrow keys move the
// focus among them.
#include "shared/theme/responsive_dimens.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class EpisodeTimelineRules final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int leaveUp READ leaveUp CONSTANT)
    Q_PROPERTY(int leaveDown READ leaveDown CONSTANT)

public:
    // Between the rows of cards, and below the last one.
    static constexpr double kRowGap = 10;
    // What an arrow key does when no card lies that way: leave the timeline upwards or downwards, or
    // keep the focus where it is.
    static constexpr int kLeaveUp = -1;
    static constexpr int kLeaveDown = -2;
    static constexpr int kStay = -3;

    static EpisodeTimelineRules *create(class QQmlEngine *, class QJSEngine *);

    static int seasonEpisodeColumns(const ResponsiveDimens &dimens) { return columns(dimens.isNativeTablet(), dimens.isLandscape()); }
    Q_INVOKABLE static int columns(bool nativeTablet, bool landscape);
    // The width of one card of a row: the room less the gaps between the columns, shared out.
    Q_INVOKABLE static double cardWidth(double availableWidth, int columns, double gap);
    // The card that an arrow key on the card at `index` of `count` focuses, or one of the moves above.
    // Down from a row above a shorter last row lands on the last card.
    Q_INVOKABLE static int keyTarget(int index, int count, int columns, int key);
    Q_INVOKABLE static double rowGap() { return kRowGap; }
    int leaveUp() const { return kLeaveUp; }
    int leaveDown() const { return kLeaveDown; }

private:
    EpisodeTimelineRules() = default;
};
