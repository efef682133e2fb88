import QtQuick
import QtQuick.Window
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Orvik

// A modal dialog in the themed scope, over a blurred backdrop of the page. A tap outside closes it
// unless `barrierDismissible` is false; Back closes it unless `backDismissible` is false. The
// activation key that opened it does not act in it, nor do the quick run of presses that followed it (a
// remote's key repeat), and while it is the topmost dialog the focus stays inside it.
Popup {
    id: dialog

    property string title: ""
    // None keeps the colour of the title style.
    property color titleColor: "transparent"
    property bool barrierDismissible: true
    property bool backDismissible: true
    property Item backdropSource: null
    default property alias content: body.data
    property alias actions: actionRow.data

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(Responsive.dialogWidth(480, 0.9), (parent ? parent.width : 480) - 32)
    modal: true
    focus: true
    padding: 24
    closePolicy: (barrierDismissible ? Popup.CloseOnPressOutside : Popup.NoAutoClose)

    T.Overlay.modal: DialogBackdropBlur { source: dialog.backdropSource }

    // The focus goes back where it was when the dialog opened.
    property Item focusBefore: null
    onAboutToShow: {
        focusBefore = parent ? parent.Window.activeFocusItem : null
        ReflexActivationKeys.guardRunOfLastPress()
    }
    onClosed: {
        if (focusBefore && focusBefore.visible)
            focusBefore.forceActiveFocus(Qt.OtherFocusReason)
        focusBefore = null
    }

    background: Rectangle {
        radius: 16
        color: AppColors.surface2
        border.width: 1
        border.color: AppColors.glassBorder
    }

    contentItem: FocusScope {
        implicitHeight: layout.implicitHeight
        implicitWidth: layout.implicitWidth
        focus: true
        Keys.onPressed: (event) => {
            if ((event.key === Qt.Key_Escape || event.key === Qt.Key_Back) && !event.isAutoRepeat) {
                event.accepted = true
                if (dialog.backDismissible) {
                    BackKeyRelease.takeReleaseOfCurrentKey()
                    dialog.close()
                }
            }
        }

        // Made when the dialog opens, so it sees the keys held at that moment.
        Loader {
            active: dialog.visible
            sourceComponent: Component { HeldActivationKeyGuard {} }
        }
        RetainDialogFocus {}

        DeriroDedavorScope {
            width: parent.width
            height: layout.implicitHeight
            Column {
                id: layout
                width: parent.width
                spacing: 16
                StyledText {
                    width: parent.width
                    text: dialog.title
                    textStyle: DeriroDedavorText.h2
                    color: dialog.titleColor.a > 0 ? dialog.titleColor : textStyle.color
                    wrapMode: Text.WordWrap
                    visible: text.length > 0
                }
                Item {
                    id: body
                    width: parent.width
                    implicitHeight: childrenRect.height
                    height: implicitHeight
                }
                // On the right in one line while they fit, else wrapped in their order over the width.
                Flow {
                    id: actionRow
                    readonly property real lineWidth: {
                        let total = 0
                        let shown = 0
                        for (let index = 0; index < children.length; ++index) {
                            if (children[index].visible) {
                                total += children[index].width
                                ++shown
                            }
                        }
                        return total + Math.max(0, shown - 1) * spacing
                    }
                    anchors.right: parent.right
                    width: Math.min(lineWidth, parent.width)
                    spacing: 12
                }
            }
        }
    }
}
