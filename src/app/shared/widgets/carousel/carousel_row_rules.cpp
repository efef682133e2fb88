/*
 * Works out sizes, scroll offsets, key handling and focus changes for a rail as pure functions of
 * their arguments. Nothing is remembered between calls: the caller holds the offset, the focused
 * index and the last request. A focused index below 0 means that no entry has the focus.
 */
#include "shared/widgets/carousel/carousel_row_rules.h"

#include <QtCore/qnamespace.h>

#include <algorithm>

CarouselRowRules *CarouselRowRules::create(QQmlEngine *, QJSEngine *)
{
    return new CarouselRowRules;
}

double CarouselRowRules::gutter(DeviceType type)
{
    return ResponsiveDimens::itemGapOf(type);
}

double CarouselRowRules::cacheExtent(DeviceType type, bool isTV, double itemWidth)
{
    // `isTV` counts only when the type is neither mobile nor tablet.
    double factor = 4;
    if (type == DeviceType::mobile)
        factor = 2;
    else if (type == DeviceType::tablet)
        factor = 3;
    else if (isTV)
        factor = 5;
    return std::clamp((itemWidth + gutter(type)) * factor, 320.0, 1200.0);
}

double CarouselRowRules::titleFontSize(DeviceType type, bool compact)
{
    double size = 24;
    if (type == DeviceType::mobile)
        size = 18;
    else if (type == DeviceType::tablet)
        size = 22;
    // `compact` matters on desktop only: 24 becomes 21.12 there instead of 23.52.
    return size * (compact && type == DeviceType::desktop ? 0.88 : 0.98);
}

double CarouselRowRules::centredOffset(int index, double itemWidth, double gutter, double padding,
                                       double viewportWidth, double maxExtent)
{
    // With padding 20, gutter 10, items 100 wide and a viewport of 500, entry 5 starts at 570 and
    // scrolls to 370; entry 0 would need -180 and stays at 0.
    const double target = padding + index * (gutter + itemWidth) - (viewportWidth - itemWidth) / 2;
    return std::clamp(target, 0.0, std::max(0.0, maxExtent));
}

bool CarouselRowRules::keepsKey(int key, int focusedIndex, int lastFocusableIndex)
{
    if (focusedIndex < 0)
        return false;
    return (key == Qt::Key_Left && focusedIndex == 0) || (key == Qt::Key_Right && focusedIndex == lastFocusableIndex);
}

double CarouselRowRules::arrowTarget(double offset, double amount, double maxExtent)
{
    // The inner max keeps the upper bound from falling below 0, as std::clamp requires ordered
    // bounds.
    return std::clamp(offset + amount, 0.0, std::max(0.0, maxExtent));
}

CarouselRowRules::BackAction CarouselRowRules::backAction(int focusedIndex, bool hasBackAtStart)
{
    if (focusedIndex < 0)
        return BackNotHandled;
    if (focusedIndex > 0)
        return BackToFirstItem;
    return hasBackAtStart ? BackAtStart : BackMovesLeft;
}

int CarouselRowRules::focusedIndexAfterChange(int focusedIndex, int totalCount)
{
    // With 5 entries left, index 5 becomes -1, which backAction and keepsKey treat as no focus.
    return focusedIndex >= totalCount ? -1 : focusedIndex;
}

bool CarouselRowRules::isNewFocusRequest(const QVariant &request, const QVariant &lastHandled)
{
    if (!request.isValid() || request.isNull())
        return false;
    return !lastHandled.isValid() || lastHandled.isNull() || request != lastHandled;
}

std::pair<double, double> CarouselRowRules::shimmerEdges(double v)
{
    return {std::clamp(v - 0.3, 0.0, 1.0), std::clamp(v + 0.3, 0.0, 1.0)};
}
