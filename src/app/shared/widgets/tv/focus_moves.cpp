#include "shared/widgets/tv/focus_moves.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <cmath>
#include <functional>

namespace focus_moves {

namespace {

struct Candidate {
    // Centre to centre along the direction, and the gap between the two spans across it.
    double along = 0;
    double sideways = 0;
    // From the edge of `from` to the near and to the far edge of the target, along the direction.
    double nearGap = 0;
    double farGap = 0;
    bool level() const { return sideways <= 0; }
    double score() const { return along + 2 * sideways; }
};

std::optional<Candidate> measure(const QRectF &from, const QRectF &to, FocusDirection direction)
{
    const QPointF a = from.center();
    const QPointF b = to.center();
    const double acrossRows = std::max({0.0, to.top() - from.bottom(), from.top() - to.bottom()});
    const double acrossColumns = std::max({0.0, to.left() - from.right(), from.left() - to.right()});
    Candidate c;
    switch (direction) {
    case FocusDirection::left:
        c = {a.x() - b.x(), acrossRows, from.left() - to.right(), from.left() - to.left()};
        break;
    case FocusDirection::right:
        c = {b.x() - a.x(), acrossRows, to.left() - from.right(), to.right() - from.right()};
        break;
    case FocusDirection::up:
        c = {a.y() - b.y(), acrossColumns, from.top() - to.bottom(), from.top() - to.top()};
        break;
    case FocusDirection::down:
        c = {b.y() - a.y(), acrossColumns, to.top() - from.bottom(), to.bottom() - from.bottom()};
        break;
    }
    if (c.along <= 0.5)
        return std::nullopt;
    return c;
}

// A target level with the view (its span overlaps) beats one off to the side: Right along a top row
// stays in that row rather than dropping to a nearer button below it. Up and down, the level one wins
// only when it begins before the other ends: Down from a filter bar goes to the row of cards just below
// it, not to a card lined up with it two rows further.
bool better(const Candidate &a, const Candidate &b, FocusDirection direction)
{
    if (a.level() != b.level()) {
        const Candidate &level = a.level() ? a : b;
        const Candidate &aside = a.level() ? b : a;
        const bool horizontal = direction == FocusDirection::left || direction == FocusDirection::right;
        const bool levelWins = horizontal || level.nearGap < aside.farGap;
        return a.level() ? levelWins : !levelWins;
    }
    return a.score() < b.score();
}

} // namespace

std::optional<int> nearestInDirection(const QRectF &from, const QList<QRectF> &candidates, FocusDirection direction)
{
    std::optional<int> best;
    Candidate bestCandidate;
    for (int i = 0; i < candidates.size(); ++i) {
        const std::optional<Candidate> c = measure(from, candidates[i], direction);
        if (c && (!best || better(*c, bestCandidate, direction))) {
            best = i;
            bestCandidate = *c;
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
