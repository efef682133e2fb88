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
                    codePoint: AppIcons.soccerBall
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
                    codePoint: AppIcons.heart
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

            Item {
                width: parent.width
                height: parent.height - 18 - 3 - 26 - 3 * parent.spacing
                Column {
                    visible: card.event.twoSides === true
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    spacing: 4
                    SportSideRow {
                        width: parent.width
                        name: card.event.homeName || ""
                        score: card.event.homeScore || ""
                        logo: card.event.homeLogo || ""
                        dimmed: card.event.homeDimmed === true
                    }
                    SportSideRow {
                        width: parent.width
                        name: card.event.awayName || ""
                        score: card.event.awayScore || ""
                        logo: card.event.awayLogo || ""
                        dimmed: card.event.awayDimmed === true
                    }
                }
                Column {
                    visible: card.event.twoSides !== true
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    spacing: 2
                    StyledText {
                        width: parent.width
                        text: card.event.sessionTitle || ""
                        textStyle: AppTextStyles.sized(AppTextStyles.cardTitle, 14)
                    }
                    StyledText {
                        width: parent.width
                        text: card.event.sessionDetail || ""
                        textStyle: AppTextStyles.sized(AppTextStyles.caption, 12)
                        color: AppColors.textSecondary
                    }
                }
            }

            Item {
                width: parent.width
                height: 3
                Rectangle {
                    visible: card.event.progress >= 0
                    anchors.fill: parent
                    radius: 2
                    color: AppColors.glassWhiteLow
                    Rectangle {
                        width: parent.width * Math.max(0, card.event.progress || 0)
                        height: parent.height
                        radius: 2
                        color: card.inPlayRed
                    }
                }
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
