import QtQuick
import Orvik

// The insights of a football or rugby game: the timeline of its key events, the team statistics and
// the preview, behind a tab strip when there is more than one, or the note that stands in for them.
// The chosen tab stays while the details show the event, and comes back with its tab.
Column {
    id: panel

    // What sportEventInsights gives.
    property var insights: ({})
    property string selectedTab: ""
    readonly property var tabs: insights.tabs || []
    readonly property bool beside: insights.beside === true
    readonly property string shownTab: {
        for (const tab of tabs) {
            if (tab.key === selectedTab)
                return selectedTab
        }
        return tabs.length > 0 ? tabs[0].key : ""
    }
    readonly property Item tabStrip: strip

    spacing: 14

    SportsSheetNote {
        objectName: "sportsInsightsNote"
        visible: text.length > 0
        width: parent.width
        text: panel.insights.note || ""
    }
    StyledText {
        visible: panel.tabs.length === 1
        text: visible ? panel.tabs[0].label : ""
        textStyle: AppTextStyles.sized(AppTextStyles.h3, 20)
        font.weight: Font.DemiBold
    }
    SportsSheetTabs {
        id: strip
        objectName: "sportsInsightsTabs"
        visible: panel.tabs.length > 1
        width: parent.width
        tabs: panel.tabs
        selected: panel.shownTab
        beside: panel.beside
        onChosen: (key) => panel.selectedTab = key
    }

    Column {
        objectName: "sportsTimeline"
        visible: panel.shownTab === "summary"
        width: parent.width
        Repeater {
            model: visible ? (panel.insights.timeline || []) : []
            delegate: Column {
                required property var modelData
                width: parent.width
                Row {
                    visible: modelData.dividerAbove
                    width: parent.width
                    height: visible ? 28 : 0
                    spacing: 10
                    Rectangle { anchors.verticalCenter: parent.verticalCenter; height: 1; width: (parent.width - half.width) / 2 - 10; color: AppColors.border }
                    StyledText {
                        id: half
                        anchors.verticalCenter: parent.verticalCenter
                        text: panel.insights.halfTime || ""
                        textStyle: AppTextStyles.sized(AppTextStyles.caption, 11)
                        color: AppColors.textTertiary
                    }
                    Rectangle { anchors.verticalCenter: parent.verticalCenter; height: 1; width: (parent.width - half.width) / 2 - 10; color: AppColors.border }
                }
                Item {
                    id: row
                    width: parent.width
                    height: Math.max(38, centre.implicitHeight + 8, sideTexts.implicitHeight + 8)
                    Accessible.role: Accessible.StaticText
                    Accessible.name: modelData.semantics
                    readonly property bool home: modelData.side === "home"

                    Row {
                        id: sideRow
                        spacing: 8
                        layoutDirection: row.home ? Qt.RightToLeft : Qt.LeftToRight
                        anchors.verticalCenter: parent.verticalCenter
                        x: row.home ? 0 : (row.width + 56) / 2
                        width: (row.width - 56) / 2
                        Item {
                            width: 18
                            height: 18
                            anchors.verticalCenter: parent.verticalCenter
                            AppIconGlyph {
                                anchors.centerIn: parent
                                visible: modelData.kind === "goal" || modelData.kind === "substitution"
                                codePoint: modelData.kind === "goal" ? AppIcons.soccerBall : AppIcons.swap
                                active: modelData.kind === "goal"
                                size: 16
                                color: modelData.kind === "goal" ? AppColors.textPrimary : AppColors.textSecondary
                            }
                            SportsCardMark {
                                anchors.centerIn: parent
                                visible: modelData.kind === "yellowCard" || modelData.kind === "redCard"
                                red: modelData.kind === "redCard"
                            }
                        }
                        Column {
                            id: sideTexts
                            width: sideRow.width - 26
                            anchors.verticalCenter: parent.verticalCenter
                            StyledText {
                                width: parent.width
                                horizontalAlignment: row.home ? Text.AlignRight : Text.AlignLeft
                                text: modelData.player
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                textStyle: AppTextStyles.sized(AppTextStyles.bodySmall, 13)
                                font.weight: Font.DemiBold
                            }
                            StyledText {
                                visible: text.length > 0
                                width: parent.width
                                horizontalAlignment: row.home ? Text.AlignRight : Text.AlignLeft
                                text: modelData.secondary
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                textStyle: AppTextStyles.sized(AppTextStyles.caption, 11)
                                color: AppColors.textTertiary
                            }
                        }
                    }
                    Column {
                        id: centre
                        anchors.centerIn: parent
                        width: 56
                        spacing: 2
                        StyledText {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: modelData.minute
                            textStyle: AppTextStyles.sized(AppTextStyles.caption, 12)
                            font.weight: Font.DemiBold
                            color: AppColors.textSecondary
                        }
                        Rectangle {
                            visible: modelData.score.length > 0
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: badge.implicitWidth + 10
                            height: badge.implicitHeight + 2
                            radius: 4
                            color: AppColors.surface2
                            StyledText {
                                id: badge
                                anchors.centerIn: parent
                                text: modelData.score
                                textStyle: AppTextStyles.sized(AppTextStyles.caption, 11)
                                font.weight: Font.Bold
                            }
                        }
                    }
                }
            }
        }
    }

    Column {
        id: statsView
        objectName: "sportsStats"
        visible: panel.shownTab === "stats"
        width: parent.width
        spacing: 10
        readonly property var stats: panel.insights.stats || ({})
        Item {
            width: parent.width
            height: 18
            Row {
                spacing: 6
                Rectangle { width: 10; height: 10; anchors.verticalCenter: parent.verticalCenter; color: AppColors.accent }
                StyledText { text: statsView.stats.homeName || ""; textStyle: AppTextStyles.sized(AppTextStyles.caption, 12) }
            }
            Row {
                anchors.right: parent.right
                spacing: 6
                StyledText { text: statsView.stats.awayName || ""; textStyle: AppTextStyles.sized(AppTextStyles.caption, 12) }
                Rectangle { width: 10; height: 10; anchors.verticalCenter: parent.verticalCenter; color: "#D8D2C6" }
            }
        }
        Repeater {
            model: statsView.visible ? (statsView.stats.rows || []) : []
            delegate: Column {
                required property var modelData
                width: parent.width
                spacing: 4
                Accessible.role: Accessible.StaticText
                Accessible.name: modelData.semantics
                Item {
                    width: parent.width
                    height: statLabel.implicitHeight
                    StyledText {
                        text: modelData.home
                        textStyle: AppTextStyles.sized(AppTextStyles.bodySmall, 13)
                        font.weight: modelData.homeLeads ? Font.Bold : Font.Normal
                        color: modelData.homeLeads ? AppColors.textPrimary : AppColors.textSecondary
                    }
                    StyledText {
                        id: statLabel
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: modelData.label
                        textStyle: AppTextStyles.sized(AppTextStyles.caption, 12)
                        color: AppColors.textSecondary
                    }
                    StyledText {
                        anchors.right: parent.right
                        text: modelData.away
                        textStyle: AppTextStyles.sized(AppTextStyles.bodySmall, 13)
                        font.weight: modelData.awayLeads ? Font.Bold : Font.Normal
                        color: modelData.awayLeads ? AppColors.textPrimary : AppColors.textSecondary
                    }
                }
                Row {
                    width: parent.width
                    spacing: 4
                    Rectangle {
                        width: (parent.width - 4) / 2
                        height: 5
                        radius: 2.5
                        color: Qt.rgba(AppColors.border.r, AppColors.border.g, AppColors.border.b, 0.5)
                        Rectangle {
                            anchors.right: parent.right
                            width: parent.width * modelData.homeShare
                            height: parent.height
                            radius: 2.5
                            color: AppColors.accent
                            opacity: modelData.homeLeads ? 1 : 0.42
                        }
                    }
                    Rectangle {
                        width: (parent.width - 4) / 2
                        height: 5
                        radius: 2.5
                        color: Qt.rgba(AppColors.border.r, AppColors.border.g, AppColors.border.b, 0.5)
                        Rectangle {
                            width: parent.width * modelData.awayShare
                            height: parent.height
                            radius: 2.5
                            color: "#D8D2C6"
                            opacity: modelData.awayLeads ? 1 : 0.42
                        }
                    }
                }
            }
        }
    }

    SportEventPreview {
        objectName: "sportsPreview"
        visible: panel.shownTab === "preview"
        width: parent.width
        preview: visible ? (panel.insights.preview || ({})) : ({})
    }
}
