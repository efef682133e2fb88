/*
 * Maps a key pressed in the search field to a focus move; without the hidden-channels toggle,
 * Right is ignored like any key not listed.
 */
#include "features/tv/presentation/live_tv_keys.h"

LiveTvKeys::Move LiveTvKeys::searchFieldKey(int key, bool hiddenToggleOffered)
{
    switch (key) {
    case Qt::Key_Down:
    case Qt::Key_Escape:
    case Qt::Key_Back:
        return FocusRows;
    case Qt::Key_Right:
        return hiddenToggleOffered ? FocusHiddenToggle : Ignored;
    case Qt::Key_Left:
        return FocusLeft;
    case Qt::Key_Up:
        return FocusTop;
    default:
        return Ignored;
    }
}
