import QtQuick
import Orvik

// The controls of a live channel: back, the logo, the name and whether it is live or how far behind,
// the channel list, the favourite and more actions at the top; the programme band, the catch-up
// timeline while a replay window plays, and play/pause with the time-shift steps at the bottom.
Item {
    id: overlay
    objectName: "liveControls"

    property var playerState: null
    readonly property var controls: playerState ? playerState.controls : null
    readonly property var catchup: playerState ? playerState.catchup : null
    readonly property alias playPauseButton: playPause

    function acted(action) {
        action()
        overlay.controls.interacted()
    }

    PlayerTopBar {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        title: overlay.playerState.displayTitle
        subtitle: overlay.catchup.behindLive ? overlay.catchup.statusText : ""
        onBackPressed: overlay.playerState.goBack()
        leading: [
            Rectangle {
                width: 52
                height: 52
                radius: 12
                color: AppColors.surface2
                visible: overlay.playerState.logo.length > 0
                Image {
                    anchors.fill: parent
                    anchors.margins: 6
                    source: overlay.playerState.logo
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                }
            },
            Rectangle {
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                width: badge.implicitWidth + 16
                height: 24
                radius: 6
                color: overlay.catchup.behindLive ? AppColors.surface2 : AppColors.liveBadge
                StyledText {
                    id: badge
                    anchors.centerIn: parent
                    textStyle: AppTextStyles.caption
                    color: "white"
                    text: overlay.catchup.behindLive ? overlay.catchup.delayText : AppTexts.l10n.liveBadgeLabel
                }
            }
        ]

        PlayerIconButton {
            objectName: "playerChannelListButton"
            codePoint: AppIcons.list
            tooltip: AppTexts.l10n.liveChannels
            onTapped: overlay.acted(() => overlay.playerState.openChannelBrowser())
        }
        PlayerIconButton {
            objectName: "playerFavoriteButton"
            visible: overlay.playerState.favoriteAvailable
            codePoint: AppIcons.heart
            active: overlay.playerState.favorite
            tooltip: overlay.playerState.favorite ? AppTexts.l10n.removeFromFavorites : AppTexts.l10n.addToFavorites
            onTapped: overlay.acted(() => overlay.playerState.toggleFavorite())
        }
        PlayerIconButton {
            objectName: "playerMoreButton"
            codePoint: AppIcons.dotsThree
            tooltip: AppTexts.l10n.moreActions
            onTapped: overlay.acted(() => overlay.playerState.showMoreActions())
        }
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 240
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.85) }
        }
    }
    LiveProgrammeBand {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: timeline.visible ? timeline.top : buttons.top
        anchors.margins: 32
        anchors.bottomMargin: 16
        channelId: overlay.playerState.programmeChannelId
        catchup: overlay.catchup
    }
    PlayerProgressBar {
        id: timeline
        objectName: "playerCatchupTimeline"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: buttons.top
        anchors.margins: 32
        anchors.bottomMargin: 12
        visible: overlay.catchup.windowOpen
        position: overlay.catchup.sliderValue
        duration: overlay.catchup.sliderMaximum
        buffered: overlay.catchup.sliderMaximum
        elapsedText: overlay.catchup.barStartText
        durationText: overlay.catchup.nowText
        onSeekRequested: (seconds) => {
            overlay.catchup.scrub(seconds)
            overlay.catchup.endScrub()
            overlay.controls.interacted()
        }
    }
    Item {
        id: buttons
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 32
        height: 64

        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 16
            PlayerIconButton {
                objectName: "playerStepBackButton"
                anchors.verticalCenter: parent.verticalCenter
                visible: overlay.catchup.available
                codePoint: AppIcons.arrowCounterClockwise
                tooltip: AppTexts.l10n.liveStepBack
                onTapped: overlay.acted(() => overlay.catchup.stepBack())
            }
            PlayerIconButton {
                id: playPause
                objectName: "playerPlayPause"
                anchors.verticalCenter: parent.verticalCenter
                diameter: 64
                codePoint: overlay.controls.playing ? AppIcons.pause : AppIcons.play
                tooltip: overlay.controls.playing ? AppTexts.l10n.pause : AppTexts.l10n.play
                onTapped: overlay.acted(() => overlay.controls.playPause())
            }
            PlayerIconButton {
                objectName: "playerStepForwardButton"
                anchors.verticalCenter: parent.verticalCenter
                visible: overlay.catchup.stepForwardVisible
                codePoint: AppIcons.arrowClockwise
                tooltip: AppTexts.l10n.liveStepForward
                onTapped: overlay.acted(() => overlay.catchup.stepForward())
            }
            PlayerIconButton {
                objectName: "playerRestartButton"
                anchors.verticalCenter: parent.verticalCenter
                visible: overlay.catchup.restartVisible
                codePoint: AppIcons.clockCounterClockwise
                tooltip: AppTexts.l10n.restartFromBeginning
                onTapped: overlay.acted(() => overlay.catchup.restart())
            }
            ThemedButton {
                objectName: "playerGoLiveButton"
                anchors.verticalCenter: parent.verticalCenter
                visible: overlay.catchup.goLiveVisible
                text: AppTexts.l10n.liveGoLive
                onClicked: overlay.acted(() => overlay.catchup.goLive())
            }
        }
        Row {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 12
            PlayerIconButton {
                objectName: "playerDisplayModeButton"
                codePoint: AppIcons.image
                tooltip: AppTexts.l10n.aspectRatioWithMode(overlay.controls.displayModeLabel)
                onTapped: overlay.acted(() => overlay.controls.displayModeToggle())
            }
            PlayerIconButton {
                objectName: "playerFullscreenButton"
                codePoint: overlay.controls.fullscreen ? AppIcons.cornersIn : AppIcons.cornersOut
                tooltip: overlay.controls.fullscreen ? AppTexts.l10n.exitFullscreen : AppTexts.l10n.enterFullscreen
                onTapped: overlay.acted(() => overlay.controls.fullscreenToggle())
            }
        }
    }
}
