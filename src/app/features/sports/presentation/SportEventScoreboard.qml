import QtQuick
import Orvik

// The head of an event's details: competition and state, date and venue, then the two sides with
// their score and scorers, the session with its podium, or the players with their sets.
Column {
    id: scoreboard

    // What sportEventScoreboard gives.
    property var board: ({})
    readonly property var home: board.home || ({})
    readonly property var away: board.away || ({})

    spacing: 10

    component Side: Column {
        property var side: ({})
        spacing: 4
        SportsParticipantLogo { anchors.horizontalCenter: parent.horizontalCenter; url: parent.side.logo || ""; size: 52 }
        StyledText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            text: parent.side.name || ""
            textStyle: AppTextStyles.sized(AppTextStyles.cardTitle, 16)
            font.weight: Font.Bold
        }
        Repeater {
            model: parent.side.lines || []
            delegate: Row {
                required property var modelData
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 5
                SportsCardMark { visible: modelData.redCard; red: true; markHeight: 11; anchors.verticalCenter: parent.verticalCenter }
                AppIconGlyph {
                    visible: !modelData.redCard && !modelData.more
                    anchors.verticalCenter: parent.verticalCenter
                    codePoint: AppIcons.soccerBall
                    size: 12
                    color: AppColors.textTertiary
                }
                StyledText {
                    text: modelData.text
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    textStyle: AppTextStyles.sized(AppTextStyles.caption, 12)
                    color: AppColors.textSecondary
                }
            }
        }
    }

    Row {
        width: parent.width
        spacing: 8
        AppIconGlyph {
            anchors.verticalCenter: parent.verticalCenter
            codePoint: SportsIcons.ofWire(scoreboard.board.sport || "")
            size: 16
        }
        StyledText {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 24 - status.width - 8
            elide: Text.ElideRight
            text: scoreboard.board.competition || ""
            textStyle: AppTextStyles.sized(AppTextStyles.caption, 13)
            color: AppColors.textSecondary
        }
        Row {
            id: status
            objectName: "sportScoreboardStatus"
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            visible: (scoreboard.board.status || "").length > 0
            Rectangle {
                visible: scoreboard.board.inPlay === true
                anchors.verticalCenter: parent.verticalCenter
                width: 8; height: 8; radius: 4
                color: "#E50914"
            }
            StyledText {
                text: scoreboard.board.status || ""
                textStyle: AppTextStyles.sized(AppTextStyles.caption, 13)
                font.weight: Font.DemiBold
                color: scoreboard.board.inPlay ? AppColors.textPrimary : AppColors.textSecondary
            }
        }
    }
    StyledText {
        width: parent.width
        elide: Text.ElideRight
        text: scoreboard.board.dateLine || ""
        textStyle: AppTextStyles.sized(AppTextStyles.caption, 12)
        color: AppColors.textTertiary
    }

    Row {
        visible: scoreboard.board.form === "faceToFace"
        width: parent.width
        Side { width: (parent.width - centre.width) / 2; side: scoreboard.home }
        Column {
            id: centre
            width: 110
            spacing: 8
            StyledText {
                objectName: "sportDetailsScore"
                width: parent.width
                topPadding: 10
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: scoreboard.board.centre || ""
                textStyle: AppTextStyles.sized(scoreboard.board.centreLarge ? AppTextStyles.h2 : AppTextStyles.caption,
                                               scoreboard.board.centreLarge ? 30 : 13)
                font.weight: scoreboard.board.centreLarge ? Font.Bold : Font.Normal
                color: scoreboard.board.centreLarge ? AppColors.textPrimary : AppColors.textSecondary
            }
            Rectangle {
                visible: scoreboard.board.progress !== undefined && scoreboard.board.progress >= 0
                anchors.horizontalCenter: parent.horizontalCenter
                width: 96; height: 3
                color: AppColors.border
                Rectangle { width: parent.width * Math.max(0, scoreboard.board.progress || 0); height: parent.height; color: "#E50914" }
            }
        }
        Side { width: (parent.width - centre.width) / 2; side: scoreboard.away }
    }

    Column {
        visible: scoreboard.board.form === "session"
        width: parent.width
        spacing: 4
        StyledText {
            visible: text.length > 0
            width: parent.width
            text: scoreboard.board.sessionTitle || ""
            textStyle: AppTextStyles.sized(AppTextStyles.h3, 20)
            font.weight: Font.Bold
        }
        StyledText {
            visible: text.length > 0
            width: parent.width
            text: scoreboard.board.sessionSubtitle || ""
            textStyle: AppTextStyles.sized(AppTextStyles.caption, 12)
            color: AppColors.textSecondary
        }
        StyledText {
            visible: (scoreboard.board.podium || []).length > 0
            topPadding: 6
            text: scoreboard.board.podiumTitle || ""
            textStyle: AppTextStyles.sized(AppTextStyles.label, 13)
            font.weight: Font.DemiBold
        }
        Repeater {
            model: scoreboard.board.podium || []
            delegate: StyledText {
                required property var modelData
                text: modelData
                textStyle: AppTextStyles.sized(AppTextStyles.bodySmall, 13)
            }
        }
    }

    Repeater {
        model: scoreboard.board.form === "sets" ? (scoreboard.board.rows || []) : []
        delegate: Row {
            required property var modelData
            width: scoreboard.width
            spacing: 10
            SportsParticipantLogo { anchors.verticalCenter: parent.verticalCenter; url: modelData.logo; size: 28 }
            StyledText {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 38 - sets.implicitWidth - 10
                elide: Text.ElideRight
                text: modelData.name
                textStyle: AppTextStyles.sized(AppTextStyles.cardTitle, 16)
            }
            StyledText {
                id: sets
                anchors.verticalCenter: parent.verticalCenter
                text: modelData.score
                textStyle: AppTextStyles.sized(AppTextStyles.cardTitle, 16)
            }
        }
    }

    StyledText {
        visible: text.length > 0
        width: parent.width
        elide: Text.ElideRight
        text: scoreboard.board.venue || ""
        textStyle: AppTextStyles.sized(AppTextStyles.caption, 12)
        color: AppColors.textTertiary
    }
}
