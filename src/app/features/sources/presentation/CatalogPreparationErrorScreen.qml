import QtQuick
import Orvik

// The catalogue preparation failed, or its state could not be read: Retry, and "Manage sources" for a
// failed preparation. Back does not leave it.
FocusScope {
    id: screen
    objectName: "catalogPreparationError"

    property bool isIngestFailure: false
    property bool canManageSources: false
    signal retry()
    signal manageSources()

    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Escape || event.key === Qt.Key_Back)
            event.accepted = true
    }

    Rectangle { anchors.fill: parent; color: AppColors.background }
    Column {
        anchors.centerIn: parent
        width: Math.min(560, parent.width - 48)
        spacing: 16
        AppIconGlyph {
            codePoint: screen.isIngestFailure ? AppIcons.warningCircle : AppIcons.wifiSlash
            size: 56
            color: "#FFC107"
            anchors.horizontalCenter: parent.horizontalCenter
        }
        StyledText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: screen.isIngestFailure ? AppTexts.l10n.sourcePreparationFailedTitle : AppTexts.l10n.sourcePreparationCheckFailedTitle
            textStyle: AppTextStyles.h2
        }
        StyledText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: screen.isIngestFailure ? AppTexts.l10n.sourcePreparationFailedText : AppTexts.l10n.sourcePreparationCheckFailedText
            textStyle: AppTextStyles.bodyMedium
            color: AppColors.textSecondary
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12
            SourceFormButton {
                id: retryButton
                objectName: "catalogPreparationRetry"
                focus: true
                text: AppTexts.l10n.sourceRetry
                KeyNavigation.right: manageButton.visible ? manageButton : null
                onActivated: screen.retry()
            }
            SourceFormButton {
                id: manageButton
                objectName: "catalogPreparationManage"
                visible: screen.canManageSources
                text: AppTexts.l10n.sourceManageTitle
                KeyNavigation.left: retryButton
                onActivated: screen.manageSources()
            }
        }
    }
}
