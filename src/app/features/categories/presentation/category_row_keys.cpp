/*
 * Maps a key and the state of a row to an Action for the caller to carry out; no focus or row is
 * moved here.
 */
#include "features/categories/presentation/category_row_keys.h"

CategoryRowKeys *CategoryRowKeys::create(QQmlEngine *, QJSEngine *)
{
    return new CategoryRowKeys;
}

int CategoryRowKeys::categoryRow(int key, bool isPress, bool reorderMode, bool picked, bool canMoveUp,
                                 bool canMoveDown, bool isLast, bool hasContentFocus)
{
    if (!isPress)
        return Ignore;
    if (reorderMode) {
        // A picked row that cannot move further falls through to Ignore, while Right reaches the
        // rename button whether or not the row is picked.
        if (picked && key == Qt::Key_Up && canMoveUp)
            return MoveUp;
        if (picked && key == Qt::Key_Down && canMoveDown)
            return MoveDown;
        return key == Qt::Key_Right ? FocusRename : Ignore;
    }
    switch (key) {
    case Qt::Key_Left:
        return MoveFocusLeft;
    case Qt::Key_Down:
        return isLast ? Swallow : Ignore;
    case Qt::Key_Right:
        return hasContentFocus ? ContentFocus : Ignore;
    default:
        return Ignore;
    }
}

int CategoryRowKeys::pinnedRow(int key, bool isPress, bool hasContentFocus)
{
    if (!isPress)
        return Ignore;
    if (key == Qt::Key_Left)
        return MoveFocusLeft;
    // Without content to focus, Right still moves focus on from a pinned row, where a category row
    // ignores it.
    if (key == Qt::Key_Right)
        return hasContentFocus ? ContentFocus : MoveFocusRight;
    return Ignore;
}
