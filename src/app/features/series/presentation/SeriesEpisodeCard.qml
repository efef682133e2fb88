import QtQuick
import Orvik

// An episode of the scrolling series page: its still (16:9, else the series' artwork) darkening toward
// the text, "E<n>" at its top left, the watched mark at its top right, a play button in its middle and
// how far it was played; under it the title and the plot on two lines each, then the length and the
// rating when known. It is framed in accent while focused or under the pointer.
FocusableScaleWidget {
    id: card

    property string code: ""
    property int number: 0
    property string title: ""
    property string plot: ""
    property string imageUrl: ""
    property real progress: 0
    property bool watched: false
    property string duration: ""
    property string rating: ""
    property bool chosen: false
    readonly property bool highlighted: activeFocus || hover.hovered

    width: 320
    height: frame.height
    focusScale: 1.05
    borderRadius: 16
    tooltip: code + " " + title

    HoverHandler { id: hover }

    Rectangle {
        id: frame
        width: card.width
        height: still.height + caption.implicitHeight + 24
        radius: 16
        clip: true
        color: AppColors.withOpacity(AppColors.surface1, 0.96)
        border.width: card.highlighted ? 2 : 1
        border.color: card.highlighted ? AppColors.withOpacity(AppColors.accent, 0.5) : Qt.rgba(1, 1, 1, 0.08)
        Behavior on border.color { ColorAnimation { duration: AppMotion.duration(300); easing.type: Easing.OutCubic } }

        MediaCardImage {
            id: still
            x: 1
            y: 1
            width: parent.width - 2
            height: width * 9 / 16
            aspectRatio: 16 / 9
            imageUrl: card.imageUrl
            progress: card.progress
            cardFocused: card.activeFocus
        }
        Rectangle {
            x: still.x
            y: still.y + still.height / 2
            width: still.width
            height: still.height / 2
            gradient: Gradient {
                GradientStop { position: 0.0; color: "transparent" }
                GradientStop { position: 1.0; color: AppColors.withOpacity(AppColors.surface2, 0.85) }
            }
        }
        SeriesEpisodeInfoChip {
            objectName: "episodeNumberBadge"
            x: 10
            y: 10
            text: "E" + card.number
            textColor: AppColors.accent
        }
        SeriesEpisodeInfoChip {
            objectName: "watchedChip"
            visible: card.watched
            anchors.right: parent.right
            anchors.rightMargin: 10
            y: 10
            glyph: AppIcons.checkCircle
            text: AppTexts.l10n.watched
            textColor: "#00D588"
        }
        // Always there: the card plays on a tap as on OK.
        Rectangle {
            width: 48
            height: 48
            radius: 24
            x: (parent.width - width) / 2
            y: still.y + (still.height - height) / 2
            gradient: Gradient {
                GradientStop { position: 0.0; color: AppColors.accent }
                GradientStop { position: 1.0; color: AppColors.accentDark }
            }
            border.width: card.highlighted ? 6 : 3
            border.color: AppColors.withOpacity(AppColors.accent, 0.25)
            AppIconGlyph {
                anchors.centerIn: parent
                codePoint: AppIcons.play
                active: true
                size: 20
                color: AppColors.background
            }
        }

        Column {
            id: caption
            x: 14
            y: still.height + 12
            width: parent.width - 28
            spacing: 6
            StyledText {
                width: parent.width
                text: card.title
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                textStyle: AppTextStyles.tuned(AppTextStyles.label, 16, 600)
                color: card.chosen ? AppColors.accent : AppColors.textPrimary
            }
            StyledText {
                width: parent.width
                visible: card.plot.length > 0
                text: card.plot
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                textStyle: AppTextStyles.bodyMedium
                color: AppColors.textSecondary
            }
            Row {
                visible: card.duration.length > 0 || card.rating.length > 0
                spacing: 14
                Row {
                    visible: card.duration.length > 0
                    spacing: 5
                    AppIconGlyph { anchors.verticalCenter: parent.verticalCenter; codePoint: AppIcons.clock; size: 14; color: AppColors.textSecondary }
                    StyledText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: card.duration
                        textStyle: AppTextStyles.label
                        color: AppColors.textSecondary
                    }
                }
                Row {
                    visible: card.rating.length > 0
                    spacing: 5
                    AppIconGlyph { anchors.verticalCenter: parent.verticalCenter; codePoint: AppIcons.star; active: true; size: 14; color: AppColors.accent }
                    StyledText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: card.rating
                        textStyle: AppTextStyles.label
                        color: AppColors.accent
                    }
                }
            }
        }
    }
}
