import QtQuick
import Orvik

// The shared focus wrapper as the profile screens use it: the arrow keys move to the previous or next
// control of the focus chain or, within `spatialScope`, to the nearest control that way (as a remote
// expects of cards laid out in rows); a control that is not interactive keeps its focus (so a remote
// can reach it and read why) but does not activate.
FocusableScaleWidget {
    id: control

    property bool interactive: true
    property bool arrowKeysMoveFocus: true
    property Item spatialScope: null
    // Where Down goes within `spatialScope` when no control below is in sight (one scrolled out of it).
    property Item belowOutOfSight: null
    readonly property bool highlighted: activeFocus && (Responsive.isTV || AppTheme.showsFocusRing)

    signal activated()

    onTapped: if (interactive) activated()

    function moveFocus(forward) {
        const next = control.nextItemInFocusChain(forward)
        if (next)
            next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    }
    // Within `spatialScope`, nothing that way keeps the focus where it is.
    function move(event, direction, forward) {
        if (!arrowKeysMoveFocus) {
            event.accepted = false
            return
        }
        if (!spatialScope) {
            moveFocus(forward)
            return
        }
        if (!FocusMoves.moveFocusWithin(spatialScope, control, direction) && direction === FocusMoves.Down && belowOutOfSight)
            belowOutOfSight.forceActiveFocus(Qt.TabFocusReason)
    }
    Keys.onRightPressed: (event) => move(event, FocusMoves.Right, true)
    Keys.onDownPressed: (event) => move(event, FocusMoves.Down, true)
    Keys.onLeftPressed: (event) => move(event, FocusMoves.Left, false)
    Keys.onUpPressed: (event) => move(event, FocusMoves.Up, false)
}
