/*
 * Computes the timeline's column count, card width and focus moves from the arguments alone, with
 * no state kept between calls.
 */
#include "features/series/presentation/episode_timeline_rules.h"

#include <QQmlEngine>

#include <algorithm>

namespace {

constexpr int kLandscapeTabletColumns = 3;
constexpr int kPortraitTabletColumns = 2;

} // namespace

EpisodeTimelineRules *EpisodeTimelineRules::create(QQmlEngine *, QJSEngine *)
{
    return new EpisodeTimelineRules;
}

int EpisodeTimelineRules::columns(bool nativeTablet, bool landscape)
{
    if (!nativeTablet)
        return 1;
    return landscape ? kLandscapeTabletColumns : kPortraitTabletColumns;
}

double EpisodeTimelineRules::cardWidth(double availableWidth, int columns, double gap)
{
    // Zero or negative columns count as one, which also avoids dividing by zero. With 1000 of
    // room, 3 columns and a gap of 10, a card gets (1000 - 20) / 3, about 326.7.
    const int shared = std::max(1, columns);
    return std::max(0.0, (availableWidth - (shared - 1) * gap) / shared);
}

int EpisodeTimelineRules::keyTarget(int index, int count, int columns, int key)
{
    const int perRow = std::max(1, columns);
    const int column = index % perRow;
    const int lastRow = (count - 1) / perRow;
    switch (key) {
    case Qt::Key_Left:
        return column > 0 ? index - 1 : kStay;
    case Qt::Key_Right:
        return column + 1 < perRow && index + 1 < count ? index + 1 : kStay;
    case Qt::Key_Up:
        return index >= perRow ? index - perRow : kLeaveUp;
    case Qt::Key_Down:
        if (index + perRow < count)
            return index + perRow;
        // With 8 cards in 3 columns, Down on index 5 finds no index 8 and lands on 7; from index
        // 6, already in the last row, it leaves.
        return index / perRow < lastRow ? count - 1 : kLeaveDown;
    default:
        return kStay;
    }
}
