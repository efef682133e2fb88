import QtQuick
import Qt5Compat.GraphicalEffects
import Orvik

// The shared focus-and-activation wrapper: it scales its content while focused, draws the focus frame
// while rings show (white in the themed scope, else `focusBorderColor` at 70 %), and turns Select,
// Enter or Space into a tap on release or a long press after 500 ms; held arrows are thinned by its own
// repeat gate. `keyHandler` (event, pressed → handled; `pressed` is false for a release) is offered
// every key after that gate and before the activation. Inside an InstantFocusFeedback the scale jumps instead of animating.
FocusScope {
    id: wrapper

    default property alias content: body.data
    property real focusScale: 1.05
    property bool showFocusBorder: true
    property bool showFocusGlow: false
    property real borderRadius: 16
    property color focusBorderColor: AppColors.focusBorder
    property string tooltip: ""
    property string semanticValue: ""
    property bool selected: false
    property bool autofocus: false
    property bool instantFeedback: InstantFocusFeedback.active
    property var onLongPress: null
    property var keyHandler: null
    // The height of content that the focus frame goes round, from its top (a card's picture above its
    // caption, which the frame would run through); 0 frames all of it.
    property real focusFrameHeight: 0
    signal tapped()
    signal focusToggled(bool focused)

    implicitWidth: body.childrenRect.width
    implicitHeight: body.childrenRect.height
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: tooltip
    Accessible.description: semanticValue
    Accessible.selected: selected
    Accessible.focusable: true
    Accessible.onPressAction: wrapper.tapped()

    Component.onCompleted: if (autofocus) forceActiveFocus()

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
    Keys.onPressed: (event) => {
        if (!activation.passesGate(event.key, event.isAutoRepeat)) {
            event.accepted = true
            return
        }
        if (typeof wrapper.keyHandler === "function" && wrapper.keyHandler(event, true)) {
            event.accepted = true
            return
        }
        event.accepted = activation.activationPressed(event.key, event.isAutoRepeat)
    }
    Keys.onReleased: (event) => {
        if (typeof wrapper.keyHandler === "function" && wrapper.keyHandler(event, false)) {
            event.accepted = true
            return
        }
        event.accepted = activation.keyReleased(event.key, event.isAutoRepeat)
    }

    // Built only while it shows: most widgets never glow, and a glow is costly to create.
    Loader {
        anchors.fill: body
        active: wrapper.showFocusGlow && wrapper.activeFocus && AppColors.focusGlow.a > 0
        sourceComponent: RectangularGlow {
            scale: body.scale
            glowRadius: 16
            cornerRadius: wrapper.borderRadius + glowRadius
            color: AppColors.focusGlow
        }
    }
    Item {
        id: body
        anchors.fill: parent
        scale: wrapper.activeFocus ? wrapper.focusScale : 1.0
        MotionBehavior on scale {
            enabled: !wrapper.instantFeedback && !AppMotion.reduced
            NumberAnimation { duration: 120; easing.type: wrapper.activeFocus ? Easing.OutCubic : Easing.InCubic }
        }
    }
    // The pointer's shade and the focus frame are built the first time they show, and kept: keys and
    // remotes never need the one, and most widgets of a page are never focused.
    Loader {
        anchors.fill: body
        active: hover.hovered || pointer.pressed
        onLoaded: active = true
        sourceComponent: Rectangle {
            scale: body.scale
            radius: wrapper.borderRadius
            color: "transparent"
            MotionBehavior on color { ColorAnimation { duration: 200 } }
            // Bound once built, so that the first hover fades in as every later one does.
            Component.onCompleted: color = Qt.binding(function() {
                return pointer.pressed ? Qt.rgba(1, 1, 1, 0.08) : (hover.hovered ? Qt.rgba(1, 1, 1, 0.04) : "transparent")
            })
        }
    }
    Loader {
        readonly property bool ringShown: wrapper.showFocusBorder && wrapper.activeFocus && AppTheme.showsFocusRing
        anchors { left: body.left; right: body.right; top: body.top }
        height: wrapper.focusFrameHeight > 0 ? wrapper.focusFrameHeight : body.height
        active: ringShown
        onLoaded: active = true
        sourceComponent: Rectangle {
            objectName: "focusFrame"
            // Grows with the content, about the content's centre.
            transform: Scale {
                origin.x: body.width / 2
                origin.y: body.height / 2
                xScale: body.scale
                yScale: body.scale
            }
            radius: wrapper.borderRadius
            color: "transparent"
            visible: parent.ringShown
            border.width: AppTheme.focusRingWidth
            border.color: DeriroDedavorScope.active ? "white" : AppColors.withOpacity(wrapper.focusBorderColor, 0.7)
        }
    }
    HoverHandler { id: hover }
    TapHandler {
        id: pointer
        onTapped: { wrapper.forceActiveFocus(Qt.MouseFocusReason); wrapper.tapped() }
        onLongPressed: if (typeof wrapper.onLongPress === "function" && activation.pointerLongPressAllowed())
                           wrapper.onLongPress()
    }
}
