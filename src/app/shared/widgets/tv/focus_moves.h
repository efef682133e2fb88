#pragma once

// Directional focus moves of the remote control, as the focus traversal of a page does them: from the
// focused view to the nearest focus target in a direction. Also the hand-off after a removal: whether
// a removed card still owns the focus, and where the focus goes then.
#include <QList>
#include <QObject>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

#include <optional>

#include <QQuickItem>

enum class FocusDirection { left, right, up, down };

namespace focus_moves {

// The candidate nearest to `from` in `direction`: candidates whose centre lies beyond `from` in that
// direction, those level with it (no sideways gap) first, each scored by the distance along the
// direction plus twice the sideways gap. None when no candidate lies that way.
std::optional<int> nearestInDirection(const QRectF &from, const QList<QRectF> &candidates, FocusDirection direction);

// The directions to try, in order, when the focused card at `index` of `count` cards is removed; empty
// when the card does not own the focus or a following card takes its place.
QList<FocusDirection> handOffDirections(bool ownsFocus, int count, int index, FocusDirection whenAlone);

} // namespace focus_moves

class FocusMoves final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Directions as QML passes them.
    enum Direction { Left, Right, Up, Down };
    Q_ENUM(Direction)

    static FocusMoves *create(class QQmlEngine *, class QJSEngine *);

    // Moves the focus from `from` to the nearest focus target of the window in `direction`; answers
    // whether it moved.
    Q_INVOKABLE static bool moveFocus(QQuickItem *from, int direction);
    // The same among the focus targets inside `scope` only.
    Q_INVOKABLE static bool moveFocusWithin(QQuickItem *scope, QQuickItem *from, int direction);
    // The item has the focus, or is the one its focus scope gives the focus back to.
    Q_INVOKABLE static bool ownsFocusOnReturn(QQuickItem *item);
    // Called just before the card at `index` of `count` disappears.
    Q_INVOKABLE static void handOffFocusFromRemovedCard(QQuickItem *card, int count, int index, int whenAlone = Up);

private:
    FocusMoves() = default;
};
