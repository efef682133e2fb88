import QtQuick
import QtQuick.Controls.Basic
import Orvik

// A question of the profile screens with "Cancel" (focused first) and a destructive action. While busy
// both are disabled, the action shows a ring and the dialog cannot be closed.
ThemedDialog {
    id: dialog

    property string text
    property string confirmText
    property string confirmName: "confirm"
    property bool busy: false

    signal confirmed()

    barrierDismissible: !busy
    backDismissible: !busy
    onOpened: Qt.callLater(() => cancel.forceActiveFocus())

    StyledText {
        width: parent.width
        text: dialog.text
        textStyle: DeriroDedavorText.bodyMedium
        color: AppColors.textSecondary
        wrapMode: Text.WordWrap
    }

    actions: [
        ThemedButton {
            id: cancel
            objectName: dialog.confirmName + "_cancel"
            variant: "dialogSecondary"
            text: AppTexts.l10n.profileCancel
            enabled: !dialog.busy
            KeyNavigation.right: confirm
            onClicked: dialog.close()
        },
        ThemedButton {
            id: confirm
            objectName: dialog.confirmName + "_confirm"
            variant: "dialogDestructive"
            text: dialog.busy ? "" : dialog.confirmText
            enabled: !dialog.busy
            KeyNavigation.left: cancel
            onClicked: dialog.confirmed()
            BusyIndicator {
                anchors.centerIn: parent
                width: 24
                height: 24
                running: dialog.busy
                visible: dialog.busy
            }
        }
    ]
}
