import QtQuick
import Orvik

// The controls of a movie, an episode or a replay: back, the title, the favourite, quality, picture
// format, track, information and full-screen actions along the top; the progress bar, then seeking by
// 10 s around play/pause in the middle and the next episode at the right. Every action restarts the
// hide timer.
Item {
    id: overlay
    objectName: "onDemandControls"

    property var playerState: null
    readonly property var controls: playerState ? playerState.controls : null
    readonly property alias playPauseButton: playPause
    // How far up from the bottom the progress bar and the buttons reach: a card at the bottom stands above.
    readonly property real bottomBand: height - (progressBar.visible ? progressBar.y : buttons.y)

    function acted(action) {
        action()
        overlay.controls.interacted()
    }

    PlayerTopBar {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        title: overlay.playerState.displayTitle
        subtitle: overlay.playerState.episodeCodeLine
        onBackPressed: overlay.playerState.goBack()

        PlayerIconButton {
            objectName: "playerFavoriteButton"
            visible: overlay.playerState.favoriteAvailable
            codePoint: AppIcons.heart
            active: overlay.playerState.favorite
            tooltip: overlay.playerState.favorite ? AppTexts.l10n.removeFromFavorites : AppTexts.l10n.addToFavorites
            onTapped: overlay.acted(() => overlay.playerState.toggleFavorite())
        }
        PlayerIconButton {
            objectName: "playerQualityButton"
            visible: overlay.playerState.multiQuality
            codePoint: AppIcons.slidersHorizontal
            tooltip: overlay.playerState.changeSourceLabel
            onTapped: overlay.acted(() => overlay.playerState.showQualityPicker())
        }
        PlayerIconButton {
            objectName: "playerDisplayModeButton"
            codePoint: AppIcons.image
            tooltip: AppTexts.l10n.aspectRatioWithMode(overlay.controls.displayModeLabel)
            onTapped: overlay.acted(() => overlay.controls.displayModeToggle())
        }
        PlayerIconButton {
            objectName: "playerAudioButton"
            visible: overlay.playerState.audioActionVisible
            codePoint: AppIcons.speakerHigh
            tooltip: AppTexts.l10n.audioTrack
            onTapped: overlay.acted(() => overlay.playerState.showAudioTracks())
        }
        PlayerIconButton {
            objectName: "playerSubtitleButton"
            visible: overlay.playerState.subtitleActionVisible
            codePoint: AppIcons.closedCaptioning
            tooltip: AppTexts.l10n.subtitles
            onTapped: overlay.acted(() => overlay.playerState.showSubtitles())
        }
        PlayerIconButton {
            objectName: "playerStreamInfoButton"
            codePoint: AppIcons.info
            tooltip: AppTexts.l10n.streamInfo
            onTapped: overlay.acted(() => overlay.playerState.showStreamInfo())
        }
        PlayerIconButton {
            objectName: "playerFullscreenButton"
            codePoint: overlay.controls.fullscreen ? AppIcons.cornersIn : AppIcons.cornersOut
            tooltip: overlay.controls.fullscreen ? AppTexts.l10n.exitFullscreen : AppTexts.l10n.enterFullscreen
            onTapped: overlay.acted(() => overlay.controls.fullscreenToggle())
        }
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 200
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.8) }
        }
    }
    PlayerProgressBar {
        id: progressBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: buttons.top
        anchors.margins: 32
        anchors.bottomMargin: 16
        visible: overlay.controls.showProgress
        position: overlay.controls.positionSeconds
        duration: overlay.controls.durationSeconds
        buffered: overlay.controls.bufferedSeconds
        elapsedText: overlay.controls.elapsedText
        durationText: overlay.controls.durationText
        onSeekRequested: (seconds) => overlay.acted(() => overlay.controls.seekToSeconds(seconds))
    }
    Item {
        id: buttons
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 32
        height: 64

        Row {
            anchors.centerIn: parent
            spacing: 16
            PlayerIconButton {
                objectName: "playerRewindButton"
                anchors.verticalCenter: parent.verticalCenter
                codePoint: AppIcons.arrowCounterClockwise
                tooltip: "\u221210 s"
                onTapped: overlay.acted(() => overlay.controls.seekBy(-10))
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
                objectName: "playerForwardButton"
                anchors.verticalCenter: parent.verticalCenter
                codePoint: AppIcons.arrowClockwise
                tooltip: "+10 s"
                onTapped: overlay.acted(() => overlay.controls.seekBy(10))
            }
        }
        PlayerIconButton {
            objectName: "playerNextEpisodeButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: overlay.playerState.quickNextEpisodeVisible
            codePoint: AppIcons.skipForwardCircle
            tooltip: AppTexts.l10n.nextEpisode
            onTapped: overlay.acted(() => overlay.playerState.skipToNextEpisode())
        }
    }
}
