import QtQuick
import Orvik

// The next episode near the end of one: its picture, code and title, "Play now" with a 10 s countdown
// that waits while playback waits, and "Keep watching".
Rectangle {
    id: card
    objectName: "playerNextEpisodeCard"

    property var nextEpisode: null
    property bool playing: true
    property real remaining: 1
    // The height the player's controls take at the bottom while they show.
    property real bottomInset: 0

    anchors.right: parent ? parent.right : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    anchors.margins: 24
    anchors.bottomMargin: 24 + bottomInset
    width: 400
    height: 164
    radius: 18
    color: Qt.rgba(0.05, 0.05, 0.07, 0.92)
    border.width: 1
    border.color: AppColors.glassBorder

    onVisibleChanged: {
        remaining = 1
        if (visible)
            Qt.callLater(() => playNow.forceActiveFocus())
    }
    // Ten seconds in steps of 100 ms, only while the episode plays.
    Timer {
        interval: 100
        repeat: true
        running: card.visible && card.playing && card.nextEpisode !== null && card.nextEpisode.countdownEnabled
        onTriggered: {
            card.remaining = Math.max(0, card.remaining - 0.01)
            if (card.remaining <= 0) {
                stop()
                card.nextEpisode.playNow()
            }
        }
    }

    // The picture and texts above, the buttons on a line of their own below them.
    Row {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        spacing: 16

        Rectangle {
            width: 128
            height: 72
            radius: 10
            color: AppColors.surface2
            clip: true
            Image {
                anchors.fill: parent
                source: card.nextEpisode ? card.nextEpisode.artwork : ""
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
            }
        }
        Column {
            width: parent.width - 144
            spacing: 6
            StyledText {
                textStyle: AppTextStyles.caption
                color: AppColors.textSecondary
                text: AppTexts.l10n.nextEpisode + (card.nextEpisode && card.nextEpisode.episodeCode.length > 0
                                                    ? "  ·  " + card.nextEpisode.episodeCode : "")
            }
            StyledText {
                width: parent.width
                textStyle: AppTextStyles.cardTitle
                color: "white"
                text: card.nextEpisode ? card.nextEpisode.title : ""
            }
        }
    }
    Row {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 14
        spacing: 10

        ThemedButton {
            id: playNow
            objectName: "playerNextEpisodePlayNow"
            text: AppTexts.l10n.playNow
            onClicked: card.nextEpisode.playNow()
            KeyNavigation.left: keepWatching
            KeyNavigation.right: keepWatching
            Rectangle {
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                height: 3
                radius: 1.5
                width: parent.width * card.remaining
                color: "white"
                opacity: 0.7
                visible: card.nextEpisode && card.nextEpisode.countdownEnabled
            }
        }
        ThemedButton {
            id: keepWatching
            objectName: "playerNextEpisodeKeepWatching"
            variant: "outlined"
            text: AppTexts.l10n.keepWatching
            onClicked: card.nextEpisode.dismiss()
            KeyNavigation.left: playNow
            KeyNavigation.right: playNow
        }
    }
}
