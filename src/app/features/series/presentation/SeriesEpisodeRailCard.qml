import QtQuick
import Orvik

// An episode of the immersive series page's rail, as wide and high as the rail makes it. On the desktop
// its still stands above its title and plot; on a television (`overlay`) the texts lie over the still.
// Over the still: the code, the length, the rating and how far it was played; the watched mark as a
// chip on the desktop, as a badge in the corner on a television.
FocusableScaleWidget {
    id: card

    property string code: ""
    property string title: ""
    property string plot: ""
    property string imageUrl: ""
    property real progress: 0
    property bool watched: false
    property string duration: ""
    property string rating: ""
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
        SeriesEpisodeInfoChip {
            id: codeChip
            x: 14
            y: 12
            text: card.code.replace(" E", card.overlay ? " • E" : " - E")
            textColor: card.chosen ? AppColors.accent : "white"
        }
        // The length, the rating and (on the desktop) the watched mark, along the top on the right.
        Flickable {
            id: factsView
            x: codeChip.x + codeChip.width + 8
            y: 12
            width: parent.width - x - 14
            height: 24
            contentWidth: facts.implicitWidth
            interactive: contentWidth > width
            clip: true
            Row {
                id: facts
                x: Math.max(0, factsView.width - implicitWidth)
                spacing: 6
                SeriesEpisodeInfoChip { visible: card.duration.length > 0; glyph: AppIcons.clock; text: card.duration }
                SeriesEpisodeInfoChip { visible: card.rating.length > 0; glyph: AppIcons.star; text: card.rating }
                SeriesEpisodeInfoChip {
                    objectName: "watchedChip"
                    visible: card.watched && !card.overlay
                    glyph: AppIcons.checkCircle
                    text: AppTexts.l10n.watched
                    textColor: "#00D588"
                }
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
                id: titleText
                width: parent.width
                text: card.title
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                textStyle: AppTextStyles.tuned(AppTextStyles.label, card.overlay ? 17 : 15, 600)
                color: "white"
            }
            StyledText {
                id: plotText
                objectName: "episodePlot"
                // Under the still, the plot keeps to the lines the card has room for, so a low rail
                // shows fewer whole lines rather than one cut at the card's edge.
                readonly property real room: card.height - texts.y - titleText.height - texts.spacing - 10
                width: parent.width
                height: card.overlay ? implicitHeight : Math.max(0, Math.min(implicitHeight, room))
                visible: card.plot.length > 0 && (card.overlay || room >= plotMetrics.height)
                text: card.plot
                wrapMode: Text.WordWrap
                elide: Text.ElideRight
                maximumLineCount: card.overlay ? 3 : 4
                textStyle: AppTextStyles.tuned(AppTextStyles.bodyMedium, 13, 400)
                color: Qt.rgba(1, 1, 1, 0.68)
            }
        }
        FontMetrics {
            id: plotMetrics
            font: plotText.font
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
