import QtQuick
import QtQuick.Controls.Basic
import Orvik

// The page of offline mode: says that the application runs offline and that nothing stored is lost,
// notices a returning connection, and offers the way back online.
FocusScope {
    id: screen
    objectName: "offlineModeScreen"

    required property var model

    Component.onCompleted: model.watchingConnection = true
    Component.onDestruction: model.watchingConnection = false

    Rectangle { anchors.fill: parent; color: AppColors.background }

    Column {
        anchors.centerIn: parent
        width: Math.min(560, parent.width - 48)
        spacing: 16

        StyledText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "\u2601"
            font.pixelSize: 56
            color: AppColors.textTertiary
        }
        StyledText {
            objectName: "offlineModeTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: AppTexts.l10n.offlineModeTitle
            textStyle: AppTextStyles.h2
        }
        StyledText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: AppTexts.l10n.offlineModeMessage
            textStyle: AppTextStyles.bodyMedium
            color: AppColors.textSecondary
        }
        StyledText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: AppTexts.l10n.offlineModeDownloadsPending
            textStyle: AppTextStyles.bodySmall
            color: AppColors.textTertiary
        }
        StyledText {
            objectName: "offlineModeConnectionBack"
            visible: screen.model.connectionReturned
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: AppTexts.l10n.offlineModeConnectionBack
            textStyle: AppTextStyles.bodyMedium
            color: AppColors.accent
        }
        ThemedButton {
            objectName: "offlineModeGoOnline"
            anchors.horizontalCenter: parent.horizontalCenter
            focus: true
            text: AppTexts.l10n.offlineModeGoOnline
            onClicked: screen.model.goOnline(screen.model.connectionReturned ? "connection_returned" : "button")
        }
    }
}
