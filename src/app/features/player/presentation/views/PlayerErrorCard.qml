import QtQuick
import Orvik

// The failed state in place of the video: an icon, the title and advice of the failure's kind, and the
// ways on: retry, another source when the item has several, back.
Rectangle {
    id: card
    objectName: "playerErrorCard"

    property var playerState: null
    readonly property bool shown: visible

    color: "black"
    onShownChanged: if (shown) Qt.callLater(() => retryButton.forceActiveFocus())

    Column {
        anchors.centerIn: parent
        width: Math.min(560, card.width - 64)
        spacing: 16

        AppIconGlyph {
            anchors.horizontalCenter: parent.horizontalCenter
            codePoint: card.playerState && card.playerState.errorHasKind ? AppIcons.warningCircle : AppIcons.wifiSlash
            size: 56
            color: AppColors.error
        }
        StyledText {
            objectName: "playerErrorTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textStyle: AppTextStyles.h2
            color: "white"
            wrapMode: Text.WordWrap
            text: card.playerState ? card.playerState.errorTitle : ""
        }
        StyledText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textStyle: AppTextStyles.bodyMedium
            color: AppColors.textSecondary
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
            text: card.playerState ? card.playerState.errorDetail : ""
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12
            topPadding: 8

            ThemedButton {
                id: retryButton
                objectName: "playerRetryButton"
                text: AppTexts.l10n.retry
                onClicked: card.playerState.retry()
                KeyNavigation.right: sourceButton.visible ? sourceButton : backButton
            }
            ThemedButton {
                id: sourceButton
                objectName: "playerErrorSourceButton"
                variant: "outlined"
                visible: card.playerState && card.playerState.multiQuality
                text: card.playerState ? card.playerState.changeSourceLabel : ""
                onClicked: card.playerState.showQualityPicker()
                KeyNavigation.left: retryButton
                KeyNavigation.right: backButton
            }
            ThemedButton {
                id: backButton
                objectName: "playerErrorBackButton"
                variant: "outlined"
                text: AppTexts.l10n.back
                onClicked: card.playerState.goBack()
                KeyNavigation.left: sourceButton.visible ? sourceButton : retryButton
            }
        }
    }
}
