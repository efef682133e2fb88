import QtQuick
import Orvik

// Elapsed time, the bar with what is buffered and played, and the length; a click seeks there.
Item {
    id: progress
    objectName: "playerProgressBar"

    property real position: 0
    property real duration: 0
    property real buffered: 0
    property string elapsedText: ""
    property string durationText: ""
    signal seekRequested(real seconds)

    height: 32

    StyledText {
        id: elapsed
        objectName: "playerElapsed"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        textStyle: AppTextStyles.label
        color: "white"
        text: progress.elapsedText
    }
    Item {
        id: track
        anchors.left: elapsed.right
        anchors.leftMargin: 16
        anchors.right: total.left
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        height: 24

        readonly property real share: progress.duration > 0 ? Math.min(1, progress.position / progress.duration) : 0
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            height: 4
            radius: 2
            color: Qt.rgba(1, 1, 1, 0.25)
            Rectangle {
                height: parent.height
                radius: 2
                width: progress.duration > 0 ? parent.width * Math.min(1, progress.buffered / progress.duration) : 0
                color: Qt.rgba(1, 1, 1, 0.4)
            }
            Rectangle {
                height: parent.height
                radius: 2
                width: parent.width * track.share
                color: AppColors.accent
            }
        }
        Rectangle {
            x: track.width * track.share - width / 2
            anchors.verticalCenter: parent.verticalCenter
            width: 14
            height: 14
            radius: 7
            color: "white"
        }
        TapHandler {
            onTapped: (eventPoint) => {
                if (progress.duration > 0 && track.width > 0)
                    progress.seekRequested(eventPoint.position.x / track.width * progress.duration)
            }
        }
    }
    StyledText {
        id: total
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        textStyle: AppTextStyles.label
        color: AppColors.textSecondary
        text: progress.durationText
    }
}
