/*
 * Scrolls the nearest vertical Flickable around an item. Each public method passes scrollTo a
 * different rule for the wanted offset; scrollTo finds the list, measures item and list into a
 * ScrollWindow, applies the rule, then jumps or animates contentY. The rules are plain arithmetic
 * on that struct and touch no item.
 */
#include "shared/widgets/tv/scroll_reveal.h"

#include "shared/theme/app_motion.h"

#include <QEasingCurve>
#include <QPropertyAnimation>
#include <QQuickItem>

#include <algorithm>
#include <cmath>
#include <functional>

namespace scroll_reveal {

double alignedOffset(const ScrollWindow &window, double alignment)
{
    // With an item 100 high at 1000 in a viewport of 600, alignment 0.5 gives 1000 - 0.5 * 500 =
    // 750, which centres it.
    const double target = window.itemTop - alignment * (window.viewportHeight - window.itemHeight);
    // Content shorter than the viewport puts maxOffset below minOffset, and std::clamp needs
    // ordered bounds; the inner max then pins the list to its start.
    return std::clamp(target, window.minOffset, std::max(window.minOffset, window.maxOffset));
}

double trailingEdgeOffset(const ScrollWindow &window)
{
    const double bottom = window.itemTop + window.itemHeight;
    if (bottom <= window.offset + window.viewportHeight)
        return window.offset;
    // An item from 900 to 1000 in a viewport of 600 at offset 200 ends below the visible 800, so
    // the offset becomes 400.
    return std::clamp(bottom - window.viewportHeight, window.minOffset, std::max(window.minOffset, window.maxOffset));
}

double revealedOffset(const ScrollWindow &window)
{
    if (window.itemTop < window.offset || window.itemHeight > window.viewportHeight)
        return std::clamp(window.itemTop, window.minOffset, std::max(window.minOffset, window.maxOffset));
    return trailingEdgeOffset(window);
}

} // namespace scroll_reveal

namespace {

// The nearest vertical list (a Flickable that scrolls vertically) around `item`.
QQuickItem *nearestVerticalList(QQuickItem *item)
{
    for (QQuickItem *current = item ? item->parentItem() : nullptr; current; current = current->parentItem()) {
        if (!current->inherits("QQuickFlickable"))
            continue;
        const QVariant orientation = current->property("orientation");
        // A plain Flickable has no orientation property and is judged by flickableDirection below;
        // a horizontal ListView is passed over and the walk goes on outward.
        if (orientation.isValid() && orientation.toInt() == Qt::Horizontal)
            continue;
        constexpr int kHorizontalFlick = 1;
        if (current->property("flickableDirection").toInt() != kHorizontalFlick)
            return current;
    }
    return nullptr;
}

bool scrollTo(QQuickItem *item, const std::function<double(const ScrollWindow &)> &target, int durationMs)
{
    QQuickItem *list = nearestVerticalList(item);
    if (!list)
        return false;
    auto *content = list->property("contentItem").value<QQuickItem *>();
    if (!content)
        return false;
    ScrollWindow window;
    // Content coordinates do not change as the list scrolls, so they compare directly with
    // contentY.
    window.itemTop = item->mapToItem(content, QPointF(0, 0)).y();
    window.itemHeight = item->height();
    window.viewportHeight = list->height();
    window.offset = list->property("contentY").toDouble();
    // The top margin lets contentY go below the origin: with origin 0, margins 20 and 30, content
    // 1000 and height 600, the range is -20 to 430.
    window.minOffset = list->property("originY").toDouble() - list->property("topMargin").toDouble();
    window.maxOffset = window.minOffset + list->property("contentHeight").toDouble() +
                       list->property("topMargin").toDouble() + list->property("bottomMargin").toDouble() - list->height();
    const double offset = target(window);
    // Less than half a pixel counts as already there; the answer is still true, since a list was
    // found.
    if (std::abs(offset - window.offset) < 0.5)
        return true;
    const int duration = AppMotion::instance().duration(durationMs);
    if (duration <= 0) {
        list->setProperty("contentY", offset);
        return true;
    }
    // No start value is set, so the animation begins at the current contentY; it belongs to the
    // list and deletes itself when it stops.
    auto *animation = new QPropertyAnimation(list, "contentY", list);
    animation->setDuration(duration);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->setEndValue(offset);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    return true;
}

} // namespace

ScrollReveal *ScrollReveal::create(QQmlEngine *, QJSEngine *)
{
    return new ScrollReveal;
}

bool ScrollReveal::alignInNearestList(QQuickItem *item, double alignment, int durationMs)
{
    return scrollTo(item, [alignment](const ScrollWindow &w) { return scroll_reveal::alignedOffset(w, alignment); },
                    durationMs);
}

bool ScrollReveal::revealTrailingEdge(QQuickItem *item, int durationMs)
{
    return scrollTo(item, scroll_reveal::trailingEdgeOffset, durationMs);
}

bool ScrollReveal::revealWhole(QQuickItem *item, int durationMs)
{
    return scrollTo(item, scroll_reveal::revealedOffset, durationMs);
}
