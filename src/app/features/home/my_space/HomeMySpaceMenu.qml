import QtQuick
import QtQuick.Templates as T
import Qt5Compat.GraphicalEffects
import Orvik

// "My space" as the floating menu of touch tablets: a dark panel 360 wide under the profile button that
// opened it, over a dimmed window. A tap outside, Back or Escape closes it, and the focus returns where
// it was. It opens with a short fade and grows from its top-right corner.
T.Popup {
    id: menu

    default property alias content: holder.data
    // The on-screen rectangle of the button that opens the menu; see HomeMySpaceMenuRules.anchor.
    property rect anchorRect: Qt.rect(0, 0, 0, 0)
    readonly property point position: HomeMySpaceMenuRules.panelPosition(anchorRect, parent ? parent.width : 0)
    readonly property real innerWidth: holder.width

    // Opens the menu under `button`.
    function openUnder(button) {
        const corner = button.mapToItem(null, 0, 0)
        anchorRect = HomeMySpaceMenuRules.anchor(Qt.rect(corner.x, corner.y, button.width, button.height),
                                                 parent ? parent.width : 0, 0)
        open()
    }

    parent: T.Overlay.overlay
    modal: true
    focus: true
    padding: 0
    x: position.x
    y: position.y
    width: HomeMySpaceMenuRules.panelWidth
    height: Math.min(body.implicitHeight, (parent ? parent.height : 800) - y - 16)
    closePolicy: T.Popup.CloseOnPressOutside
    // The dimmed window around the panel, whose tap closes the menu: one button for a screen reader.
    T.Overlay.modal: Rectangle {
        objectName: "homeMySpaceMenuBarrier"
        color: Qt.rgba(0, 0, 0, 0.38)
        Accessible.role: Accessible.Button
        Accessible.name: AppTexts.l10n.modalBarrierDismissLabel
        Accessible.onPressAction: menu.close()
    }

    property Item focusBefore: null
    onAboutToShow: focusBefore = parent ? parent.Window.activeFocusItem : null
    onClosed: {
        if (focusBefore && focusBefore.visible)
            focusBefore.forceActiveFocus(Qt.OtherFocusReason)
        focusBefore = null
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: AppMotion.duration(180); easing.type: Easing.OutCubic }
        NumberAnimation { property: "scale"; from: 0.94; to: 1; duration: AppMotion.duration(180); easing.type: Easing.OutCubic }
    }
    transformOrigin: T.Popup.TopRight

    background: Item {
        RectangularGlow {
            anchors.fill: panel
            glowRadius: 12
            cornerRadius: panel.radius + glowRadius
            color: Qt.rgba(0, 0, 0, 0.45)
        }
        Rectangle {
            id: panel
            anchors.fill: parent
            radius: 20
            color: AppColors.surface1
        }
    }
    contentItem: FocusScope {
        id: body
        focus: true
        implicitHeight: 20 + holder.childrenRect.height
        Keys.onPressed: (event) => {
            if ((event.key === Qt.Key_Escape || event.key === Qt.Key_Back) && !event.isAutoRepeat) {
                event.accepted = true
                BackKeyRelease.takeReleaseOfCurrentKey()
                menu.close()
            }
        }
        // Made when the menu opens, so it sees the keys held at that moment.
        Loader {
            active: menu.visible
            sourceComponent: Component { HeldActivationKeyGuard {} }
        }
        FocusScope {
            id: holder
            focus: true
            y: 20
            width: parent.width
            height: parent.height - y
        }
    }
}
