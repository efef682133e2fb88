import QtQuick
import Orvik

// The facts of the desktop film page, in one row that scrolls sideways when it is too wide: the rating,
// the year, the running time and the resolution, then, after a thin divider, the director; the film's
// streaming service below. Without any of those four chips it shows nothing, neither director nor service.
Column {
    id: facts

    required property MovieDetailModel detail
    readonly property bool directorShown: detail.director.length > 0

    visible: detail.hasMetadataChips
    spacing: 8

    component Tag: Rectangle {
        id: tag
        property int glyph: 0
        property string label: ""
        property color ink: AppColors.textPrimary
        visible: label.length > 0
        width: visible ? tagRow.implicitWidth + 20 : 0
        height: 28
        radius: 8
        color: Qt.rgba(0, 0, 0, 0.3)
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.14)
        Row {
            id: tagRow
            anchors.centerIn: parent
            spacing: 6
            AppIconGlyph {
                visible: tag.glyph !== 0
                anchors.verticalCenter: parent.verticalCenter
                codePoint: tag.glyph
                size: 14
                color: tag.ink
            }
            StyledText {
                anchors.verticalCenter: parent.verticalCenter
                text: tag.label
                textStyle: AppTextStyles.tuned(AppTextStyles.label, 13, 600)
                lineHeight: 1
                color: tag.ink
            }
        }
    }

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
            Tag {
                objectName: "movieDetailRating"
                glyph: AppIcons.star
                label: facts.detail.rating > 0 ? facts.detail.ratingText : ""
                ink: "#FFC83D"
                border.color: Qt.rgba(1, 0.78, 0.24, 0.45)
            }
            Tag { objectName: "movieDetailYear"; glyph: 57610; label: facts.detail.yearText }
            Tag { objectName: "movieDetailRunningTime"; glyph: 57754; label: facts.detail.runningTimeText }
            Tag { objectName: "movieDetailResolution"; label: facts.detail.resolution }
            Item {
                visible: facts.directorShown
                width: 6 + 1.2 + 6
                height: 28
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
                text: AppTexts.l10n.movieDirector + ": " + facts.detail.director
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
