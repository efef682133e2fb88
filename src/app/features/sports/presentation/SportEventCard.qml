import QtQuick
import Orvik

// One event of the hub as a card: the competition and the time or state, the two sides with their
// scores (or the race session), the match progress and the line that tells on which channel it is.
FocusableScaleWidget {
    id: card

    // The fields of one event, as the hub model gives them.
    property var event: ({})
    readonly property color inPlayRed: "#E50914"
    readonly property color amber: "#FFC107"

    focusScale: 1.03
    borderRadius: 14
    tooltip: event.semantics || ""

    Rectangle {
        width: card.width
        height: card.height
        radius: 14
        color: AppColors.surface1
        border.width: 1
        border.color: AppColors.glassBorder

        Column {
            anchors.fill: parent
            anchors.margins: 12
            spacing: 6

            Row {
                width: parent.width
                height: 18
                spacing: 6
                AppIconGlyph {
                    anchors.verticalCenter: parent.verticalCenter
                    codePoint: SportsIcons.ofWire(card.event.sport || "")
                    size: 14
                }
                StyledText {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 14 - when.implicitWidth - (card.event.followed ? 19 : 0) - (card.event.inPlay ? 13 : 0) - 24
                    text: card.event.competition || ""
                    textStyle: AppTextStyles.sized(AppTextStyles.caption, 12)
                    color: AppColors.textSecondary
                }
                AppIconGlyph {
                    visible: card.event.followed === true
                    objectName: "followedMark"
                    anchors.verticalCenter: parent.verticalCenter
                    codePoint: AppIcons.star
                    active: true
                    size: 13
                    color: card.amber
                }
                Rectangle {
                    visible: card.event.inPlay === true
                    anchors.verticalCenter: parent.verticalCenter
                    width: 7; height: 7; radius: 3.5
                    color: card.inPlayRed
                }
                StyledText {
                    id: when
                    anchors.verticalCenter: parent.verticalCenter
                    text: card.event.when || ""
                    textStyle: AppTextStyles.sized(AppTextStyles.label, 12)
                    font.weight: card.event.inPlay ? Font.DemiBold : Font.Medium
                    color: card.event.inPlay ? AppColors.textPrimary : AppColors.textSecondary
                }
            }

            SportEventSides {
                width: parent.width
                height: parent.height - 18 - 3 - 26 - 3 * parent.spacing
                event: card.event
            }

            SportMatchProgressBar {
                width: parent.width
                height: 3
                progress: card.event.progress !== undefined ? card.event.progress : -1
            }

            SportChannelLine {
                width: parent.width
                height: 26
                lineState: card.event.lineState || "none"
                text: card.event.lineText || ""
            }
        }
    }
}
