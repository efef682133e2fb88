#pragma once

// The rules of a horizontal rail of cards: gutters and how far ahead the list builds per device, when a
// see-all card ends it, where a focused item is scrolled to, which keys stay in the rail, and the state
// of its arrow buttons.
#include "shared/theme/responsive_dimens.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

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

private:
    CarouselRowRules() = default;
};
