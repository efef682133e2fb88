import QtQuick
import QtQuick.Controls.Basic
import Orvik

// The visible splash: the brand logo in its progress halo, the headline and detail of the start-up
// step, the percentage, the error with its actions, the offer to continue offline and a footnote.
FocusScope {
    id: body

    required property var screen
    property bool actionsHidden: false
    readonly property bool compact: width < 600
    readonly property bool hasError: screen.errorMessage.length > 0

    signal retryRequested()
    signal manageSourcesRequested()
    signal continueOfflineRequested()
    signal logoLanded()

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.lighter(AppColors.background, 1.25) }
            GradientStop { position: 1; color: AppColors.background }
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: Math.max(height, column.implicitHeight + 48)
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: Math.min(parent.width - 48, 640)
            anchors.horizontalCenter: parent.horizontalCenter
            y: Math.max(24, (parent.height - implicitHeight) / 2)
            spacing: 12

            SplashProgressHalo {
                id: halo
                objectName: "splashHalo"
                anchors.horizontalCenter: parent.horizontalCenter
                size: body.compact ? 180 : 240
                progress: body.screen.progress
                hasError: body.hasError
                // Its endless spin and waves repaint canvases on every frame: only while it can be seen.
                animate: !AppMotion.reduced && body.visible
                AppBrandLogo {
                    objectName: "splashBrandLogo"
                    anchors.fill: parent
                    intro: AppMotion.reduced || !body.screen.introDue ? "none" : "hop"
                    startDelay: 350
                    sheen: halo.sheen
                    onIntroComplete: body.logoLanded()
                }
            }

            StyledText {
                objectName: "splashHeadline"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: body.screen.headline
                font.pixelSize: body.compact ? 14 : 16
                lineHeight: 1.5
                color: body.hasError ? AppColors.error : AppColors.textSecondary
            }

            StyledText {
                objectName: "splashDetail"
                visible: text.trim().length > 0
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: body.screen.detail
                font.pixelSize: body.compact ? 11 : 12
                color: AppColors.textSecondary
                opacity: 0.82
            }

            Item {
                width: parent.width
                height: body.compact ? 30 : 34
                StyledText {
                    objectName: "splashPercent"
                    visible: body.screen.progress !== undefined && body.screen.progress !== null
                    anchors.bottom: parent.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: body.screen.percent + "%"
                    font.pixelSize: body.compact ? 13 : 15
                    font.weight: Font.Medium
                    font.letterSpacing: 0.5
                    color: body.hasError ? AppColors.error : AppColors.textSecondary
                }
            }

            StyledText {
                objectName: "splashError"
                visible: body.hasError
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                maximumLineCount: 6
                elide: Text.ElideRight
                text: body.screen.errorMessage
                color: AppColors.error
            }

            Row {
                visible: body.screen.canRetry && !body.actionsHidden
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 12
                ThemedButton {
                    id: retryButton
                    objectName: "splashRetry"
                    focus: body.screen.canRetry
                    text: AppTexts.l10n.splashRetry
                    KeyNavigation.right: manageButton
                    KeyNavigation.down: offlineButton.visible ? offlineButton : null
                    onClicked: body.retryRequested()
                }
                ThemedButton {
                    id: manageButton
                    objectName: "splashManageSources"
                    variant: "outlined"
                    text: AppTexts.l10n.splashManageSources
                    KeyNavigation.left: retryButton
                    KeyNavigation.down: offlineButton.visible ? offlineButton : null
                    onClicked: body.manageSourcesRequested()
                }
            }

            ThemedButton {
                id: offlineButton
                objectName: "splashContinueOffline"
                visible: body.screen.showContinueOffline && !body.actionsHidden
                focus: visible && !body.screen.canRetry
                anchors.horizontalCenter: parent.horizontalCenter
                variant: "outlined"
                text: "\u2298  " + AppTexts.l10n.splashContinueOffline
                KeyNavigation.up: body.screen.canRetry ? retryButton : null
                onClicked: body.continueOfflineRequested()
            }

            StyledText {
                objectName: "splashFootnote"
                visible: text.length > 0
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: body.screen.footnote
                textStyle: AppTextStyles.caption
                color: AppColors.textTertiary
            }
        }
    }
}
