import QtQuick
import Orvik

// The shared focus-and-activation wrapper: it scales its content while focused, draws the white focus
// ring while rings show, and turns Select, Enter or Space into a tap on release or a long press after
// 500 ms; held arrows are thinned by its own repeat gate.
FocusScope {
    id: wrapper

    default property alias content: body.data
    property real focusScale: 1.05
    property bool showFocusBorder: true
    property real borderRadius: 12
    property color focusBorderColor: AppColors.focusBorder
    property string tooltip: ""
    property bool selected: false
    property bool instantFeedback: false
    property var onLongPress: null
    signal tapped()
    signal focusToggled(bool focused)

    implicitWidth: body.childrenRect.width
    implicitHeight: body.childrenRect.height
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: tooltip

    FocusActivation {
        id: activation
        hasLongPress: typeof wrapper.onLongPress === "function"
        onTapped: wrapper.tapped()
        onLongPressed: wrapper.onLongPress()
    }

    onActiveFocusChanged: {
        focusToggled(activeFocus)
        if (!activeFocus)
            activation.focusLost()
    }
    Keys.onPressed: (event) => { event.accepted = activation.keyPressed(event.key, event.isAutoRepeat) }
    Keys.onReleased: (event) => { event.accepted = activation.keyReleased(event.key, event.isAutoRepeat) }

    Item {
        id: body
        anchors.fill: parent
        scale: wrapper.activeFocus ? wrapper.focusScale : 1.0
        Behavior on scale {
            enabled: !wrapper.instantFeedback
            NumberAnimation { duration: 120; easing.type: Easing.OutCubic }
        }
    }
    Rectangle {
        anchors.fill: body
        scale: body.scale
        radius: wrapper.borderRadius
        color: "transparent"
        visible: wrapper.showFocusBorder && wrapper.activeFocus && AppTheme.showsFocusRing
        border.width: AppTheme.focusRingWidth
        border.color: wrapper.focusBorderColor
    }
    TapHandler {
        onTapped: { wrapper.forceActiveFocus(); wrapper.tapped() }
        onLongPressed: if (typeof wrapper.onLongPress === "function") wrapper.onLongPress()
    }
}
