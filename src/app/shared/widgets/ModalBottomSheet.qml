import QtQuick
import QtQuick.Templates as T
import Orvik

// A modal bottom sheet over the window: a drag handle, a dark panel with rounded top corners and the
// content below it, at most `maxHeight` high. Back, Escape or a tap outside closes it, and the focus
// returns where it was before it opened. The content's first focus item takes the focus. Without its
// panel the sheet is transparent and its content draws its own card.
T.Popup {
    id: sheet

    default property alias content: holder.data
    property bool panel: true
    property real maxHeight: (parent ? parent.height : 800) * 0.75
    property real maxWidth: 100000
    readonly property real innerWidth: holder.width

    parent: T.Overlay.overlay
    modal: true
    focus: true
    padding: 0
    x: 0
    y: parent ? parent.height - height : 0
    width: parent ? parent.width : 800
    height: Math.min(body.implicitHeight, maxHeight)
    closePolicy: T.Popup.CloseOnPressOutside
    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.54) }

    property Item focusBefore: null
    onAboutToShow: {
        focusBefore = parent ? parent.Window.activeFocusItem : null
        slide.restart()
    }
    onClosed: {
        if (focusBefore && focusBefore.visible)
            focusBefore.forceActiveFocus(Qt.OtherFocusReason)
        focusBefore = null
    }
    NumberAnimation {
        id: slide
        target: offset
        property: "y"
        from: sheet.parent ? sheet.parent.height : 800
        to: 0
        duration: AppMotion.duration(220)
        easing.type: Easing.OutCubic
    }

    background: Item {}
    contentItem: FocusScope {
        id: body
        focus: true
        implicitHeight: handle.height + holder.childrenRect.height
        transform: Translate { id: offset }
        Keys.onPressed: (event) => {
            if ((event.key === Qt.Key_Escape || event.key === Qt.Key_Back) && !event.isAutoRepeat) {
                event.accepted = true
                BackKeyRelease.takeReleaseOfCurrentKey()
                sheet.close()
            }
        }

        Rectangle {
            anchors.fill: parent
            visible: sheet.panel
            color: AppColors.surface1
            radius: 20
            Rectangle { width: parent.width; height: 20; y: parent.height - 20; color: AppColors.surface1 }
        }
        // Made when the sheet opens, so it sees the keys held at that moment.
        Loader {
            active: sheet.visible
            sourceComponent: Component { HeldActivationKeyGuard {} }
        }
        Item {
            id: handle
            visible: sheet.panel
            width: parent.width
            height: sheet.panel ? 22 : 0
            Rectangle {
                anchors.centerIn: parent
                width: 40
                height: 4
                radius: 2
                color: AppColors.withOpacity(AppColors.textSecondary, 0.3)
            }
        }
        FocusScope {
            id: holder
            focus: true
            anchors.horizontalCenter: parent.horizontalCenter
            y: handle.height
            width: Math.min(parent.width, sheet.maxWidth)
            height: parent.height - handle.height
        }
    }
}
