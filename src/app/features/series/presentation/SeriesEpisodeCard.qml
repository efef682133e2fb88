import QtQuick
import Orvik

// An episode of the series page: its still (16:9, else the series' artwork), how far it was played,
// the watched mark, "S1 E2", the title and two lines of plot.
FocusableScaleWidget {
    id: card

    property string code: ""
    property string title: ""
    property string plot: ""
    property string imageUrl: ""
    property real progress: 0
    property bool watched: false
    property bool chosen: false

    width: 320
    height: still.height + 12 + caption.implicitHeight
    focusScale: 1.04
    borderRadius: 12
    tooltip: code + " " + title

    MediaCardImage {
        id: still
        width: card.width
        height: card.width * 9 / 16
        aspectRatio: 16 / 9
        imageUrl: card.imageUrl
        progress: card.progress
        isWatched: card.watched
        cardFocused: card.activeFocus
    }
    Column {
        id: caption
        anchors.top: still.bottom
        anchors.topMargin: 12
        width: card.width
        spacing: 4
        StyledText {
            text: card.code
            textStyle: AppTextStyles.tuned(AppTextStyles.label, 13, 700)
            color: card.chosen ? AppColors.accent : AppColors.textSecondary
        }
        StyledText {
            width: parent.width
            text: card.title
            elide: Text.ElideRight
            textStyle: AppTextStyles.tuned(AppTextStyles.label, 16, 600)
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
    }
}
