import QtQuick
import Orvik

// A card of the home's "My downloads" rail: the download's poster (a placeholder while it loads, when it
// fails and without one) with its label under it and, for an episode, its season and episode. OK, Enter
// or a tap activates it; focus draws the border only, with no zoom and no glow.
FocusableScaleWidget {
    id: card

    property string label: ""
    property string episodeLabel: ""
    property string posterUrl: ""
    property real posterWidth: Responsive.carouselPosterWidth
    property real posterHeight: Responsive.carouselPosterHeight

    width: posterWidth
    height: posterHeight + 48
    focusScale: 1
    showFocusGlow: false
    borderRadius: 8
    tooltip: label

    // The poster comes with its rounded corners cut, so the card needs no mask pass.
    Item {
        width: card.posterWidth
        height: card.posterHeight

        Rectangle {
            objectName: "downloadPosterFallback"
            anchors.fill: parent
            visible: artwork.status !== Image.Ready
            radius: 8
            color: AppColors.surface2
            AppIconGlyph {
                anchors.centerIn: parent
                codePoint: AppIcons.image
                size: 28
                color: AppColors.textTertiary
            }
        }
        Image {
            id: artwork
            readonly property int decodeWidth: MediaCardRules.cacheDimension(card.posterWidth, Screen.devicePixelRatio)
            anchors.fill: parent
            source: ImageSources.rounded(card.posterUrl, 8 / card.posterWidth)
            asynchronous: true
            sourceSize.width: decodeWidth
            sourceSize.height: Math.round(decodeWidth * card.posterHeight / card.posterWidth)
            visible: status === Image.Ready
        }
    }
    // Inset from the card's edges, which the focus border draws over.
    Column {
        x: 8
        y: card.posterHeight + 6
        width: card.posterWidth - 16
        spacing: 2
        StyledText {
            objectName: "downloadLabel"
            width: parent.width
            text: card.label
            textStyle: AppTextStyles.tuned(AppTextStyles.cardTitle, 14, 600)
            maximumLineCount: 1
            elide: Text.ElideRight
        }
        StyledText {
            objectName: "downloadEpisodeLabel"
            visible: card.episodeLabel.length > 0
            width: parent.width
            text: card.episodeLabel
            textStyle: AppTextStyles.sized(AppTextStyles.bodySmall, 12)
            color: AppColors.textSecondary
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }
}
