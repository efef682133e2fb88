#include "shared/widgets/tv/focus_moves.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <cmath>
#include <functional>

namespace focus_moves {

namespace {

// How far `to` lies beyond `from` along the direction (centres), and the sideways gap of the two spans.
std::optional<double> score(const QRectF &from, const QRectF &to, FocusDirection direction)
{
    const QPointF a = from.center();
    const QPointF b = to.center();
    double along = 0;
    double sideways = 0;
    switch (direction) {
    case FocusDirection::left:
        along = a.x() - b.x();
        sideways = std::max({0.0, to.top() - from.bottom(), from.top() - to.bottom()});
        break;
    case FocusDirection::right:
        along = b.x() - a.x();
        sideways = std::max({0.0, to.top() - from.bottom(), from.top() - to.bottom()});
        break;
    case FocusDirection::up:
        along = a.y() - b.y();
        sideways = std::max({0.0, to.left() - from.right(), from.left() - to.right()});
        break;
    case FocusDirection::down:
        along = b.y() - a.y();
        sideways = std::max({0.0, to.left() - from.right(), from.left() - to.right()});
        break;
    }
    if (along <= 0.5)
        return std::nullopt;
    // A target level with the view (its span overlaps) beats any target off to the side, however far:
    // Right along a top row stays in that row rather than dropping to a nearer button below it.
    constexpr double kOffLinePenalty = 1e6;
    return along + 2 * sideways + (sideways > 0 ? kOffLinePenalty : 0);
}

} // namespace

std::optional<int> nearestInDirection(const QRectF &from, const QList<QRectF> &candidates, FocusDirection direction)
{
    std::optional<int> best;
    double bestScore = 0;
    for (int i = 0; i < candidates.size(); ++i) {
        const std::optional<double> s = score(from, candidates[i], direction);
        if (s && (!best || *s < bestScore)) {
            best = i;
            bestScore = *s;
        }
    }
    return best;
}

QList<FocusDirection> handOffDirections(bool ownsFocus, int count, int index, FocusDirection whenAlone)
{
    if (!ownsFocus || index < 0 || index < count - 1)
        return {};
    QList<FocusDirection> directions;
    if (count > 1)
        directions << FocusDirection::left;
    directions << whenAlone;
    if (whenAlone != FocusDirection::up)
        directions << FocusDirection::up;
    return directions;
}

} // namespace focus_moves

namespace {

bool isFocusTarget(const QQuickItem *item)
{
    return item->activeFocusOnTab() && item->isVisible() && item->isEnabled() && item->opacity() > 0;
}

void collectTargets(QQuickItem *node, const QQuickItem *except, QList<QQuickItem *> &targets)
{
    if (!node->isVisible())
        return;
    if (node != except && isFocusTarget(node))
        targets << node;
    for (QQuickItem *child : node->childItems())
        collectTargets(child, except, targets);
}

QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

bool isInside(const QQuickItem *item, const QQuickItem *ancestor)
{
    for (const QQuickItem *current = item; current; current = current->parentItem()) {
        if (current == ancestor)
            return true;
    }
    return false;
}

} // namespace

FocusMoves *FocusMoves::create(QQmlEngine *, QJSEngine *)
{
    return new FocusMoves;
}

bool FocusMoves::moveFocus(QQuickItem *from, int direction)
{
    return from && from->window() && moveFocusWithin(from->window()->contentItem(), from, direction);
}

bool FocusMoves::moveFocusWithin(QQuickItem *scope, QQuickItem *from, int direction)
{
    if (!scope || !from || !from->window())
        return false;
    QList<QQuickItem *> targets;
    collectTargets(scope, from, targets);
    QList<QRectF> rects;
    QList<QQuickItem *> kept;
    const QSizeF windowSize = from->window()->size();
    for (QQuickItem *target : targets) {
        const QRectF rect = sceneRect(target);
        // Inside the moving view, or off the window, is no place to move to.
        if (isInside(target, from) || isInside(from, target) || rect.right() <= 0 || rect.left() >= windowSize.width() ||
            rect.bottom() <= 0 || rect.top() >= windowSize.height())
            continue;
        kept << target;
        rects << rect;
    }
    const std::optional<int> best =
        focus_moves::nearestInDirection(sceneRect(from), rects, static_cast<FocusDirection>(direction));
    if (!best)
        return false;
    kept[*best]->forceActiveFocus(Qt::OtherFocusReason);
    return true;
}

bool FocusMoves::ownsFocusOnReturn(QQuickItem *item)
{
    // In a scope, `focus` marks the child that the scope hands the focus back to.
    return item && (item->hasActiveFocus() || item->hasFocus());
}

void FocusMoves::handOffFocusFromRemovedCard(QQuickItem *card, int count, int index, int whenAlone)
{
    const QList<FocusDirection> directions = focus_moves::handOffDirections(
        ownsFocusOnReturn(card), count, index, static_cast<FocusDirection>(whenAlone));
    for (const FocusDirection direction : directions) {
        if (moveFocus(card, static_cast<int>(direction)))
            return;
    }
}
