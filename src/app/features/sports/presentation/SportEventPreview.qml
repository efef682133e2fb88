import QtQuick
import Orvik

// The preview of a game: each side's recent form, their earlier meetings and the table around them.
Column {
    id: tab

    // What sportEventPreview gives.
    property var preview: ({})
    readonly property var headToHead: preview.headToHead || ({})

    spacing: preview.spacing || 20

    function resultColor(result) {
        return result === "win" ? "#00D588" : result === "loss" ? "#CF6679" : AppColors.textSecondary
    }

    component SectionTitle: Column {
        property string title: ""
        property string subtitle: ""
        width: parent.width
        StyledText { text: parent.title; textStyle: AppTextStyles.sized(AppTextStyles.cardTitle, 15); font.weight: Font.Bold }
        StyledText {
            visible: text.length > 0
            text: parent.subtitle
            textStyle: AppTextStyles.sized(AppTextStyles.caption, 11)
            color: AppColors.textTertiary
        }
    }

    Column {
        objectName: "sportsPreviewForm"
        visible: tab.preview.showForm === true
        width: parent.width
        spacing: 8
        SectionTitle { title: AppTexts.l10n.sportsForm; subtitle: tab.preview.formHint || "" }
        Repeater {
            model: tab.preview.form || []
            delegate: Row {
                required property var modelData
                spacing: 6
                SportsParticipantLogo { anchors.verticalCenter: parent.verticalCenter; url: modelData.logo }
                StyledText {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 120
                    text: modelData.name
                    elide: Text.ElideRight
                    textStyle: AppTextStyles.sized(AppTextStyles.bodySmall, 13)
                }
                Repeater {
                    model: modelData.chips
                    delegate: Column {
                        required property var modelData
                        width: modelData.caption.length > 0 ? 36 : 24
                        spacing: 2
                        Accessible.role: Accessible.StaticText
                        Accessible.name: modelData.semantics
                        Item {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 24
                            height: 24
                            Rectangle {
                                anchors.fill: parent
                                radius: 5
                                color: tab.resultColor(modelData.result)
                                opacity: 0.18
                            }
                            StyledText {
                                anchors.centerIn: parent
                                text: modelData.letter
                                textStyle: AppTextStyles.sized(AppTextStyles.caption, 12)
                                font.weight: Font.Black
                                color: tab.resultColor(modelData.result)
                            }
                        }
                        StyledText {
                            visible: modelData.caption.length > 0
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            clip: true
                            text: modelData.caption
                            font.pixelSize: 10
                            color: AppColors.textTertiary
                        }
                    }
                }
            }
        }
    }

    Column {
        objectName: "sportsPreviewHeadToHead"
        visible: tab.preview.showHeadToHead === true
        width: parent.width
        spacing: 8
        SectionTitle { title: AppTexts.l10n.sportsHeadToHead }
        Item {
            width: parent.width
            height: 22
            StyledText {
                id: homeTally
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, parent.width * 0.3)
                elide: Text.ElideRight
                text: (tab.headToHead.homeName || "") + " " + (tab.headToHead.homeWins || 0)
                textStyle: AppTextStyles.sized(AppTextStyles.bodySmall, 13)
                font.weight: Font.Bold
            }
            StyledText {
                id: awayTally
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, parent.width * 0.3)
                elide: Text.ElideRight
                text: (tab.headToHead.awayWins || 0) + " " + (tab.headToHead.awayName || "")
                textStyle: AppTextStyles.sized(AppTextStyles.bodySmall, 13)
                color: AppColors.textSecondary
            }
            Row {
                id: tallyBar
                objectName: "sportsHeadToHeadBar"
                readonly property int homeWins: tab.headToHead.homeWins || 0
                readonly property int awayWins: tab.headToHead.awayWins || 0
                readonly property bool noWin: homeWins + awayWins === 0
                readonly property real gap: (noWin || (homeWins > 0 && awayWins > 0)) ? 3 : 0
                readonly property real free: width - gap
                x: homeTally.width + 10
                width: parent.width - homeTally.width - awayTally.width - 20
                anchors.verticalCenter: parent.verticalCenter
                spacing: gap
                Rectangle {
                    visible: width > 0
                    height: 6
                    radius: 3
                    width: tallyBar.noWin ? tallyBar.free / 2 : tallyBar.free * tallyBar.homeWins / (tallyBar.homeWins + tallyBar.awayWins)
                    color: AppColors.accent
                }
                Rectangle {
                    visible: width > 0
                    height: 6
                    radius: 3
                    width: tallyBar.noWin ? tallyBar.free / 2 : tallyBar.free * tallyBar.awayWins / (tallyBar.homeWins + tallyBar.awayWins)
                    color: "#D8D2C6"
                }
            }
        }
        StyledText {
            visible: text.length > 0
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: tab.headToHead.draws || ""
            textStyle: AppTextStyles.sized(AppTextStyles.caption, 11)
            color: AppColors.textTertiary
        }
        Repeater {
            model: tab.headToHead.games || []
            delegate: Column {
                required property var modelData
                width: parent.width
                Rectangle { width: parent.width; height: 1; color: AppColors.border }
                Row {
                    width: parent.width
                    height: 30
                    StyledText {
                        width: 96
                        anchors.verticalCenter: parent.verticalCenter
                        text: modelData.date
                        textStyle: AppTextStyles.sized(AppTextStyles.caption, 12)
                        color: AppColors.textTertiary
                    }
                    StyledText {
                        width: (parent.width - 96 - 52) / 2
                        anchors.verticalCenter: parent.verticalCenter
                        horizontalAlignment: Text.AlignRight
                        elide: Text.ElideRight
                        text: modelData.homeName
                        textStyle: AppTextStyles.sized(AppTextStyles.bodySmall, 13)
                        font.weight: modelData.homeWon ? Font.Bold : Font.Normal
                        color: modelData.homeWon ? AppColors.textPrimary : AppColors.textSecondary
                    }
                    StyledText {
                        width: 52
                        anchors.verticalCenter: parent.verticalCenter
                        horizontalAlignment: Text.AlignHCenter
                        text: modelData.score
                        textStyle: AppTextStyles.sized(AppTextStyles.bodySmall, 13)
                        font.weight: Font.Bold
                    }
                    StyledText {
                        width: (parent.width - 96 - 52) / 2
                        anchors.verticalCenter: parent.verticalCenter
                        elide: Text.ElideRight
                        text: modelData.awayName
                        textStyle: AppTextStyles.sized(AppTextStyles.bodySmall, 13)
                        font.weight: modelData.awayWon ? Font.Bold : Font.Normal
                        color: modelData.awayWon ? AppColors.textPrimary : AppColors.textSecondary
                    }
                }
            }
        }
    }

    Column {
        objectName: "sportsPreviewStandings"
        visible: tab.preview.showStandings === true
        width: parent.width
        spacing: 2
        SectionTitle { title: tab.preview.standingsTitle || "" }
        SportsStandingsLine {
            width: parent.width
            heading: true
            rank: AppTexts.l10n.sportsStandingsRank
            played: AppTexts.l10n.sportsStandingsPlayedShort
            difference: AppTexts.l10n.sportsStandingsDifference
            points: AppTexts.l10n.sportsStandingsPoints
        }
        Repeater {
            model: tab.preview.standings || []
            delegate: SportsStandingsLine {
                required property var modelData
                width: parent.width
                padding: tab.preview.rowPadding || 5
                gap: modelData.gap
                highlighted: modelData.highlighted === true
                rank: modelData.rank || ""
                name: modelData.name || ""
                played: modelData.played || ""
                difference: modelData.difference || ""
                points: modelData.points || ""
            }
        }
    }
}
