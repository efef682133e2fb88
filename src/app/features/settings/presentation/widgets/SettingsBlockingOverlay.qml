import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Orvik

// Covers the whole window while the sources synchronise or the account is deleted: the deletion first,
// a black veil at 54 % that takes every click, and a card with a spinner, the title and the message.
// Meanwhile every key is swallowed, so the settings cannot be left; Back during a synchronisation adds
// "please wait" to the card, above the veil where a snack bar would be dimmed. The focus goes back where
// it was once the work is over.
Popup {
    id: overlay
    objectName: "settings.blockingOverlay"

    property SettingsContentState settings: null
    readonly property bool deleting: settings !== null && settings.accountActions.deleting
    readonly property bool syncing: settings !== null && settings.sourcesSync.syncing
    readonly property bool blocking: deleting || syncing
    property bool leaveRefused: false

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    focus: true
    padding: 0
    closePolicy: Popup.NoAutoClose
    T.Overlay.modal: Rectangle { color: "transparent" }

    onBlockingChanged: blocking ? open() : close()
    Component.onCompleted: if (blocking) open()

    property Item focusBefore: null
    onAboutToShow: {
        focusBefore = parent ? parent.Window.activeFocusItem : null
        leaveRefused = false
    }
    onOpened: keys.forceActiveFocus()
    onClosed: {
        if (focusBefore && focusBefore.visible)
            focusBefore.forceActiveFocus(Qt.OtherFocusReason)
        focusBefore = null
    }

    background: Rectangle { color: Qt.rgba(0, 0, 0, 0.54) }

    contentItem: FocusScope {
        id: keys
        focus: true
        Keys.onPressed: (event) => {
            event.accepted = true
            if ((event.key === Qt.Key_Escape || event.key === Qt.Key_Back) && !event.isAutoRepeat && !overlay.deleting)
                overlay.leaveRefused = true
        }
        Keys.onReleased: (event) => event.accepted = true
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            onWheel: (wheel) => wheel.accepted = true
        }

        Rectangle {
            objectName: "settings.blockingOverlay.card"
            anchors.centerIn: parent
            width: Math.min(460, parent.width - 48)
            height: cardColumn.implicitHeight + 48
            radius: 16
            color: AppColors.surface2
            border.width: 1
            border.color: AppColors.glassBorder

            Column {
                id: cardColumn
                anchors.centerIn: parent
                width: parent.width - 48
                spacing: 12
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 12
                    LoadingSpinner {
                        anchors.verticalCenter: parent.verticalCenter
                        size: 22
                    }
                    StyledText {
                        objectName: "settings.blockingOverlay.title"
                        anchors.verticalCenter: parent.verticalCenter
                        text: overlay.deleting ? AppTexts.l10n.settingsDeleteAccountOverlayTitle : AppTexts.l10n.settingsSyncOverlayTitle
                        color: AppColors.textPrimary
                        font.pixelSize: 18
                        font.weight: Font.DemiBold
                    }
                }
                StyledText {
                    objectName: "settings.blockingOverlay.message"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: overlay.deleting ? AppTexts.l10n.settingsDeleteAccountOverlayMessage : AppTexts.l10n.settingsSyncOverlayMessage
                    color: AppColors.textSecondary
                    font.pixelSize: 14
                }
                StyledText {
                    objectName: "settings.blockingOverlay.wait"
                    width: parent.width
                    visible: overlay.leaveRefused && !overlay.deleting
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: AppTexts.l10n.settingsSyncInProgress
                    color: AppColors.accent
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                }
            }
        }
    }
}
