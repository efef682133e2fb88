/*
 * Finds the flickable that holds an item, measures the item in the flickable's content coordinates
 * and animates contentY. reveal() puts a desktop check in front of bringIntoView(), and the
 * arithmetic sits apart in targetOffset(), which works on plain numbers and touches no item.
 */
#include "features/settings/presentation/settings_scroll.h"

#include "shared/theme/responsive.h"

#include <QEasingCurve>
#include <QPropertyAnimation>
#include <QQuickItem>

#include <algorithm>
#include <cmath>

SettingsScroll *SettingsScroll::create(QQmlEngine *, QJSEngine *)
{
    return new SettingsScroll;
}

std::optional<double> SettingsScroll::targetOffset(const SettingsScrollWindow &window)
{
    const double topAligned = window.itemTop;
    const double bottomAligned = window.itemBottom - window.viewportHeight;
    double target = window.offset;
    // With a viewport of 400 at offset 0, a row from 450 to 500 has bottomAligned 100 and gives
    // 112. At offset 100, a row whose top is 50 gives 38.
    if (window.offset > topAligned)
        target = topAligned - kMargin;
    else if (window.offset < bottomAligned)
        target = bottomAligned + kMargin;
    // The margin can push the target past either end: a row at 5 would give -7 and is held at 0.
    // Content shorter than the viewport makes maxOffset negative, and the inner max keeps the
    // upper bound from falling below the lower one, which std::clamp requires.
    target = std::clamp(target, 0.0, std::max(0.0, window.maxOffset));
    if (std::abs(target - window.offset) < 1)
        return std::nullopt;
    return target;
}

bool SettingsScroll::reveal(QQuickItem *item)
{
    return Responsive::instance().isDesktop() && bringIntoView(item);
}

bool SettingsScroll::bringIntoView(QQuickItem *item)
{
    if (!item)
        return false;
    QQuickItem *list = item->parentItem();
    // Matched by class name because Qt has no public C++ type for it; inherits() also accepts
    // subclasses such as the one behind ListView.
    while (list && !list->inherits("QQuickFlickable"))
        list = list->parentItem();
    if (!list)
        return false;
    auto *content = list->property("contentItem").value<QQuickItem *>();
    if (!content)
        return false;
    const QRectF box = item->mapRectToItem(content, QRectF(0, 0, item->width(), item->height()));
    SettingsScrollWindow window;
    window.itemTop = box.top();
    window.itemBottom = box.bottom();
    window.viewportHeight = list->height();
    window.offset = list->property("contentY").toDouble();
    window.maxOffset = list->property("contentHeight").toDouble() - list->height();
    const std::optional<double> target = targetOffset(window);
    if (!target)
        return false;
    // The list is the parent, so the animation goes with it if the list is destroyed midway. No
    // start value is set, so it begins at the present contentY.
    auto *animation = new QPropertyAnimation(list, "contentY", list);
    animation->setDuration(kDurationMs);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->setEndValue(*target);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    return true;
}
