import QtQuick
import Orvik

// The facts of the desktop film page, in one row that scrolls sideways when it is too wide: the rating,
// the year, the running time ("Calculating..." while it is measured) and the resolution, then, after a
// thin divider, the director; the film's streaming service below. Without any of those four chips it
// shows nothing, neither director nor service.
Column {
    id: facts

    required property MovieDetailModel detail
    readonly property bool directorShown: detail.director.length > 0

    visible: detail.hasMetadataChips
    spacing: 8

    Flickable {
        width: Math.min(facts.parent ? facts.parent.width : chips.width, chips.width)
        height: chips.height
        contentWidth: chips.width
        interactive: contentWidth > width
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: interactive
        Row {
            id: chips
            objectName: "movieDetailFacts"
            spacing: 8
            GlowingRatingBadge {
                objectName: "movieDetailRating"
                visible: facts.detail.rating > 0
                label: facts.detail.ratingText
            }
            MetadataTag { objectName: "movieDetailYear"; visible: label.length > 0; glyph: 57610; label: facts.detail.yearText }
            MetadataTag {
                objectName: "movieDetailRunningTime"
                visible: label.length > 0
                glyph: 57754
                label: facts.detail.probingDuration ? AppTexts.l10n.movieDurationCalculating : facts.detail.runningTimeText
            }
            HeroResolutionBadge { objectName: "movieDetailResolution"; visible: label.length > 0; label: facts.detail.resolution }
            Item {
                visible: facts.directorShown
                width: 6 + 1.2 + 6
                height: 32
                Rectangle {
                    x: 6
                    anchors.verticalCenter: parent.verticalCenter
                    width: 1.2
                    height: 18
                    color: AppColors.withOpacity(AppColors.textTertiary, 0.5)
                }
            }
            StyledText {
                objectName: "movieDetailDirector"
                visible: facts.directorShown
                anchors.verticalCenter: parent.verticalCenter
                text: AppTexts.l10n.movieDirectorLine(facts.detail.director)
                textStyle: AppTextStyles.tuned(AppTextStyles.label, 13, 600)
                lineHeight: 1
                color: "white"
            }
        }
    }
    ProviderBadge {
        namesJson: facts.detail.providers
        compact: true
    }
}
