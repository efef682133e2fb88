#pragma once

// The rules of a horizontal rail of cards: gutters and how far ahead the list builds per device, when a
// see-all card ends it, where a focused item is scrolled to, which keys stay in the rail, and the state
// of its arrow buttons.
#include "shared/theme/responsive_dimens.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <utility>

class CarouselRowRules final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int loadingPlaceholderCount READ loadingPlaceholderCount CONSTANT)

public:
    static constexpr int kSeeAllFrom = 11;
    static constexpr int kLoadingPlaceholders = 6;
    static constexpr int kArrowScrollMs = 260;
    static constexpr int kFocusScrollMs = 200;
    static constexpr int kToFirstItemMs = 300;
    static constexpr double kCompactSeeAllUpTo = 90;
    static constexpr double kSeeAllCountAbove = 96;

    // What Back does on a rail: nothing (it goes on), back to the first item, the screen's handler, or
    // a focus move to the left of the rail.
    enum BackAction { BackNotHandled, BackToFirstItem, BackAtStart, BackMovesLeft };
    Q_ENUM(BackAction)

    static CarouselRowRules *create(class QQmlEngine *, class QJSEngine *);
    static int loadingPlaceholderCount() { return kLoadingPlaceholders; }

    static double gutter(DeviceType type);
    static double cacheExtent(DeviceType type, bool isTV, double itemWidth);
    static double titleFontSize(DeviceType type, bool compact);
    static bool showsSeeAll(int itemCount, bool hasSeeAll) { return hasSeeAll && itemCount >= kSeeAllFrom; }
    // The offset that centres entry `index` where the ends allow.
    static double centredOffset(int index, double itemWidth, double gutter, double padding, double viewportWidth,
                                double maxExtent);
    // Left on the first entry and Right on the last one stay in the rail.
    static bool keepsKey(int key, int focusedIndex, int lastFocusableIndex);
    static double arrowTarget(double offset, double amount, double maxExtent);
    static BackAction backAction(int focusedIndex, bool hasBackAtStart);
    // The focused index once the items changed: cleared when it no longer points at an entry.
    static int focusedIndexAfterChange(int focusedIndex, int totalCount);
    // A request number asks for focus once: only a value other than the last one handled.
    static bool isNewFocusRequest(const QVariant &request, const QVariant &lastHandled);
    static bool seeAllIsCompact(double height) { return height <= kCompactSeeAllUpTo; }
    static bool seeAllShowsCount(double height) { return height > kSeeAllCountAbove; }
    // Where the light band of a loading placeholder stands at animation value v: its two edges, clamped.
    static std::pair<double, double> shimmerEdges(double v);
    static bool canScrollLeft(double offset) { return offset > 0.5; }
    static bool canScrollRight(double offset, double maxExtent) { return offset < maxExtent - 0.5; }

    Q_INVOKABLE static double gutterFor(int deviceType) { return gutter(static_cast<DeviceType>(deviceType)); }
    Q_INVOKABLE static double cacheExtentFor(int deviceType, bool isTV, double itemWidth)
    {
        return cacheExtent(static_cast<DeviceType>(deviceType), isTV, itemWidth);
    }
    Q_INVOKABLE static double titleSizeFor(int deviceType, bool compact)
    {
        return titleFontSize(static_cast<DeviceType>(deviceType), compact);
    }
    Q_INVOKABLE static bool seeAllShown(int itemCount, bool hasSeeAll) { return showsSeeAll(itemCount, hasSeeAll); }
    Q_INVOKABLE static double centreOn(int index, double itemWidth, double gutter, double padding,
                                       double viewportWidth, double maxExtent)
    {
        return centredOffset(index, itemWidth, gutter, padding, viewportWidth, maxExtent);
    }
    Q_INVOKABLE static bool keyStays(int key, int focusedIndex, int lastFocusableIndex)
    {
        return keepsKey(key, focusedIndex, lastFocusableIndex);
    }
    Q_INVOKABLE static double scrollTarget(double offset, double amount, double maxExtent)
    {
        return arrowTarget(offset, amount, maxExtent);
    }
    Q_INVOKABLE static bool leftEnabled(double offset) { return canScrollLeft(offset); }
    Q_INVOKABLE static bool rightEnabled(double offset, double maxExtent) { return canScrollRight(offset, maxExtent); }
    Q_INVOKABLE static int backActionFor(int focusedIndex, bool hasBackAtStart)
    {
        return backAction(focusedIndex, hasBackAtStart);
    }
    Q_INVOKABLE static int focusedAfterChange(int focusedIndex, int totalCount)
    {
        return focusedIndexAfterChange(focusedIndex, totalCount);
    }
    Q_INVOKABLE static bool newFocusRequest(const QVariant &request, const QVariant &lastHandled)
    {
        return isNewFocusRequest(request, lastHandled);
    }
    Q_INVOKABLE static bool compactSeeAll(double height) { return seeAllIsCompact(height); }
    Q_INVOKABLE static bool seeAllCount(double height) { return seeAllShowsCount(height); }
    Q_INVOKABLE static double shimmerStart(double v) { return shimmerEdges(v).first; }
    Q_INVOKABLE static double shimmerEnd(double v) { return shimmerEdges(v).second; }

private:
    CarouselRowRules() = default;
};
