import QtQuick
import Orvik

// The shared focus wrapper as the profile screens use it: the arrow keys move to the previous or next
// control of the focus chain, and a control that is not interactive keeps its focus (so a remote can
// reach it and read why) but does not activate.
FocusableScaleWidget {
    id: control

    property bool interactive: true
    property bool arrowKeysMoveFocus: true
    readonly property bool highlighted: activeFocus && (Responsive.isTV || AppTheme.showsFocusRing)

    signal activated()

    onTapped: if (interactive) activated()

    function moveFocus(forward) {
        const next = control.nextItemInFocusChain(forward)
        if (next)
            next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    }
    Keys.onRightPressed: (event) => { if (arrowKeysMoveFocus) moveFocus(true); else event.accepted = false }
    Keys.onDownPressed: (event) => { if (arrowKeysMoveFocus) moveFocus(true); else event.accepted = false }
    Keys.onLeftPressed: (event) => { if (arrowKeysMoveFocus) moveFocus(false); else event.accepted = false }
    Keys.onUpPressed: (event) => { if (arrowKeysMoveFocus) moveFocus(false); else event.accepted = false }
}
