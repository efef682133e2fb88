import QtQuick
import Orvik

// An episode of the immersive series page's rail, as wide and high as the rail makes it. On the desktop
// its still stands above its title and plot; on a television (`overlay`) the texts lie over the still.
// The code chip, how far it was played and the watched mark lie over the still in both forms.
FocusableScaleWidget {
    id: card

    property string code: ""
    property string title: ""
    property string plot: ""
    property string imageUrl: ""
    property real progress: 0
    property bool watched: false
    property bool chosen: false
    property bool overlay: false
    readonly property bool highlighted: activeFocus || hover.hovered
    readonly property real stillHeight: overlay ? height : Math.min(width * 9 / 16, Math.max(96, height - 114))

    focusScale: 1.05
    showFocusBorder: false
    borderRadius: 8
    tooltip: code + " " + title

    HoverHandler { id: hover }

    Rectangle {
        anchors.fill: parent
        radius: 8
        clip: true
        color: "#14161B"
        border.width: card.highlighted ? 2 : 1
        border.color: card.highlighted ? Qt.rgba(1, 1, 1, 0.85) : Qt.rgba(1, 1, 1, 0.08)
        Behavior on border.color { ColorAnimation { duration: AppMotion.duration(260) } }

        MediaCardImage {
            id: still
            x: 1
            y: 1
            width: parent.width - 2
            height: card.stillHeight - 2
            aspectRatio: width / Math.max(1, height)
            imageUrl: card.imageUrl
            progress: card.progress
            isWatched: card.watched && !card.overlay
            cardFocused: card.activeFocus
        }
        Rectangle {
            visible: card.overlay
            anchors.fill: parent
            radius: 8
            gradient: Gradient {
                GradientStop { position: 0.35; color: "transparent" }
                GradientStop { position: 1.0; color: Qt.rgba(0, 0, 0, 0.86) }
            }
        }
        Rectangle {
            x: 14
            y: 12
            width: codeText.implicitWidth + 16
            height: 24
            radius: 6
            color: Qt.rgba(0, 0, 0, 0.55)
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.14)
            StyledText {
                id: codeText
                anchors.centerIn: parent
                text: card.code
                textStyle: AppTextStyles.tuned(AppTextStyles.label, 12, 700)
                color: card.chosen ? AppColors.accent : "white"
            }
        }
        Rectangle {
            visible: card.highlighted
            width: card.overlay ? 70 : 64
            height: width
            radius: width / 2
            x: (parent.width - width) / 2
            y: (card.stillHeight - height) / 2
            color: Qt.rgba(0, 0, 0, 0.5)
            AppIconGlyph {
                anchors.centerIn: parent
                codePoint: AppIcons.play
                active: true
                size: 26
                color: "white"
            }
        }
        Column {
            id: texts
            x: 14
            width: parent.width - 28
            y: card.overlay ? parent.height - height - 14 : card.stillHeight + 10
            spacing: 4
            StyledText {
                width: parent.width
                text: card.title
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                textStyle: AppTextStyles.tuned(AppTextStyles.label, card.overlay ? 17 : 15, 600)
                color: "white"
            }
            StyledText {
                width: parent.width
                visible: card.plot.length > 0
                text: card.plot
                wrapMode: Text.WordWrap
                maximumLineCount: card.overlay ? 3 : 4
                textStyle: AppTextStyles.tuned(AppTextStyles.bodyMedium, 13, 400)
                color: Qt.rgba(1, 1, 1, 0.68)
            }
        }
        Rectangle {
            visible: card.overlay && card.watched
            objectName: "watchedBadge"
            width: 28
            height: 28
            radius: 14
            x: parent.width - width - 12
            y: parent.height - height - 12
            color: "#00D588"
            AppIconGlyph {
                anchors.centerIn: parent
                codePoint: AppIcons.check
                active: true
                size: 16
                color: "white"
            }
        }
    }
}
