import QtQuick
import Orvik

// A focusable control of the profile screens: it takes focus from keys and the mouse, grows while it has
// focus, and activates on the release of Return, Enter or Space pressed on it, or on a click. It stays
// focusable when it is not interactive, so a remote can still reach it and read why.
Item {
    id: control

    property real focusScale: 1.05
    property bool focusBorder: true
    property real radius: 16
    property bool interactive: true
    // Arrow keys move to the previous or next control of the focus chain.
    property bool arrowKeysMoveFocus: true
    readonly property bool showsFocus: Responsive.isTV || AppTheme.showsFocusRing
    readonly property bool highlighted: activeFocus && showsFocus
    default property alias content: holder.data

    signal activated()

    activeFocusOnTab: true
    scale: highlighted ? focusScale : 1
    Behavior on scale { NumberAnimation { duration: 120; easing.type: Easing.OutCubic } }

    Accessible.role: Accessible.Button
    Accessible.focusable: true
    Accessible.onPressAction: if (control.interactive) control.activated()

    property bool keyHeld: false
    function isActivationKey(key) {
        return key === Qt.Key_Return || key === Qt.Key_Enter || key === Qt.Key_Space || key === Qt.Key_Select
    }
    function moveFocus(forward) {
        const next = control.nextItemInFocusChain(forward)
        if (next)
            next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    }
    Keys.onPressed: (event) => {
        if (isActivationKey(event.key)) {
            if (!event.isAutoRepeat)
                keyHeld = true
            event.accepted = true
        } else if (arrowKeysMoveFocus && (event.key === Qt.Key_Right || event.key === Qt.Key_Down)) {
            moveFocus(true)
            event.accepted = true
        } else if (arrowKeysMoveFocus && (event.key === Qt.Key_Left || event.key === Qt.Key_Up)) {
            moveFocus(false)
            event.accepted = true
        }
    }
    Keys.onReleased: (event) => {
        if (!isActivationKey(event.key) || event.isAutoRepeat)
            return
        event.accepted = true
        if (keyHeld && interactive)
            activated()
        keyHeld = false
    }
    onActiveFocusChanged: if (!activeFocus) keyHeld = false

    Item {
        id: holder
        anchors.fill: parent
    }

    Rectangle {
        anchors.fill: parent
        anchors.margins: -4
        radius: control.radius + 4
        color: "transparent"
        border.width: AppTheme.focusRingWidth
        border.color: AppColors.focusBorder
        visible: control.focusBorder && control.highlighted
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: control.interactive ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: {
            control.forceActiveFocus(Qt.MouseFocusReason)
            if (control.interactive)
                control.activated()
        }
    }
}
