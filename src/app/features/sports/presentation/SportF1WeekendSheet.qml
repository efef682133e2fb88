import QtQuick
import Orvik

// The race weekend of a Formula 1 event: its sessions with their results, the drivers' and the
// constructors' championships, behind a tab strip when there is more than one. The chosen tab stays
// and comes back with its tab.
Column {
    id: sheetView

    // What sportF1Weekend gives.
    property var sheet: ({})
    property string selectedTab: ""
    readonly property var tabs: sheet.tabs || []
    readonly property string shownTab: {
        for (const tab of tabs) {
            if (tab.key === selectedTab)
                return selectedTab
        }
        return tabs.length > 0 ? tabs[0].key : ""
    }
    readonly property Item tabStrip: strip
    readonly property var sessions: sheet.weekend || ({})

    spacing: 14

    component FrenchFlag: Row {
        Accessible.role: Accessible.Graphic
        Accessible.name: AppTexts.l10n.sportsFrance
        Rectangle { width: 5; height: 10; color: "#0055A4" }
        Rectangle { width: 5; height: 10; color: "white" }
        Rectangle { width: 5; height: 10; color: "#EF4135" }
    }
    component StandingLine: Row {
        id: line
        property bool heading: false
        property string rank: ""
        property string name: ""
        property bool french: false
        property string points: ""
        property string behind: ""
        property color mark: "transparent"
        property bool hasMark: false
        property var trailing: []
        property bool trailingHeading: false
        height: 28
        spacing: 6
        StyledText {
            width: 24
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignRight
            text: line.rank
            textStyle: AppTextStyles.sized(AppTextStyles.caption, line.heading ? 11 : 13)
            color: line.heading ? AppColors.textTertiary : AppColors.textSecondary
        }
        Rectangle {
            visible: line.hasMark
            anchors.verticalCenter: parent.verticalCenter
            width: 4; height: 16; radius: 2
            color: line.mark
        }
        Row {
            anchors.verticalCenter: parent.verticalCenter
            width: line.width - 24 - 40 - 48 - (line.hasMark ? 10 : 0) - (line.trailing.length > 0 ? 84 : 0) - 4 * line.spacing
            spacing: 6
            StyledText {
                width: Math.min(implicitWidth, parent.width - (line.french ? 21 : 0))
                elide: Text.ElideRight
                maximumLineCount: 1
                text: line.name
                textStyle: AppTextStyles.sized(AppTextStyles.caption, line.heading ? 11 : 13)
                font.weight: line.heading ? Font.Normal : Font.DemiBold
                color: line.heading ? AppColors.textTertiary : AppColors.textPrimary
            }
            FrenchFlag { visible: line.french; anchors.verticalCenter: parent.verticalCenter }
        }
        StyledText {
            width: 40
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignRight
            text: line.points
            textStyle: AppTextStyles.sized(AppTextStyles.caption, line.heading ? 11 : 13)
            font.weight: line.heading ? Font.Normal : Font.Bold
            color: line.heading ? AppColors.textTertiary : AppColors.textPrimary
        }
        StyledText {
            width: 48
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignRight
            text: line.behind
            textStyle: AppTextStyles.sized(AppTextStyles.caption, line.heading ? 11 : 13)
            color: line.heading ? AppColors.textTertiary : AppColors.textSecondary
        }
        StyledText {
            visible: line.trailingHeading
            width: 78
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignRight
            elide: Text.ElideRight
            text: AppTexts.l10n.sportsLastThreeGrandsPrix
            font.pixelSize: 11
            color: AppColors.textTertiary
        }
        Repeater {
            model: line.trailingHeading ? [] : line.trailing
            delegate: StyledText {
                required property var modelData
                width: 26
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: Text.AlignRight
                text: modelData
                textStyle: AppTextStyles.sized(AppTextStyles.caption, 12)
                color: AppColors.textSecondary
            }
        }
    }

    SportsSheetNote {
        objectName: "sportsWeekendNote"
        visible: text.length > 0
        width: parent.width
        text: sheetView.sheet.note || ""
    }
    StyledText {
        visible: sheetView.tabs.length === 1
        text: visible ? sheetView.tabs[0].label : ""
        textStyle: AppTextStyles.sized(AppTextStyles.h3, 20)
        font.weight: Font.DemiBold
    }
    SportsSheetTabs {
        id: strip
        objectName: "sportsWeekendTabs"
        visible: sheetView.tabs.length > 1
        width: parent.width
        tabs: sheetView.tabs
        selected: sheetView.shownTab
        beside: sheetView.sheet.beside === true
        onChosen: (key) => sheetView.selectedTab = key
    }

    Column {
        objectName: "sportsWeekendSessions"
        visible: sheetView.shownTab === "weekend"
        width: parent.width
        spacing: 6
        StyledText {
            visible: text.length > 0
            width: parent.width
            text: sheetView.sessions.title || ""
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            textStyle: AppTextStyles.sized(AppTextStyles.h3, 18)
            font.weight: Font.Bold
        }
        StyledText {
            visible: text.length > 0
            width: parent.width
            elide: Text.ElideRight
            text: sheetView.sessions.place || ""
            textStyle: AppTextStyles.sized(AppTextStyles.caption, 12)
            color: AppColors.textSecondary
        }
        Repeater {
            model: sheetView.sessions.rows || []
            delegate: Rectangle {
                required property var modelData
                required property int index
                objectName: "sportsWeekendSession-" + index
                width: parent.width
                height: sessionColumn.implicitHeight + 12
                radius: 8
                color: modelData.highlighted ? "#162332" : "transparent"
                Column {
                    id: sessionColumn
                    x: 10
                    y: 6
                    width: parent.width - 20
                    spacing: 2
                    Row {
                        width: parent.width
                        spacing: 8
                        StyledText {
                            width: parent.width - when.width - 8
                            elide: Text.ElideRight
                            text: modelData.label
                            textStyle: AppTextStyles.sized(AppTextStyles.bodySmall, 14)
                            font.weight: modelData.highlighted ? Font.Bold : Font.Normal
                        }
                        Row {
                            id: when
                            spacing: 6
                            StyledText {
                                text: modelData.date
                                textStyle: AppTextStyles.sized(AppTextStyles.caption, 12)
                                color: AppColors.textSecondary
                            }
                            Rectangle {
                                visible: modelData.inPlay
                                anchors.verticalCenter: parent.verticalCenter
                                width: 7; height: 7; radius: 3.5
                                color: "#E50914"
                            }
                            StyledText {
                                visible: text.length > 0
                                text: modelData.state
                                textStyle: AppTextStyles.sized(AppTextStyles.caption, 12)
                                color: modelData.inPlay ? AppColors.textPrimary : AppColors.textTertiary
                            }
                        }
                    }
                    StyledText {
                        visible: text.length > 0
                        text: modelData.podium
                        textStyle: AppTextStyles.sized(AppTextStyles.caption, 12)
                        color: AppColors.textSecondary
                    }
                    Row {
                        visible: modelData.french.length > 0
                        spacing: 6
                        FrenchFlag { anchors.verticalCenter: parent.verticalCenter }
                        StyledText {
                            text: modelData.french
                            textStyle: AppTextStyles.sized(AppTextStyles.caption, 12)
                            color: AppColors.textSecondary
                        }
                    }
                }
            }
        }
        SportsSheetNote {
            visible: text.length > 0
            text: sheetView.sessions.timeNote || ""
        }
    }

    Column {
        objectName: "sportsWeekendDrivers"
        visible: sheetView.shownTab === "drivers"
        width: parent.width
        StandingLine {
            width: parent.width
            heading: true
            rank: AppTexts.l10n.sportsStandingsRank
            name: AppTexts.l10n.sportsDriver
            points: AppTexts.l10n.sportsStandingsPoints
            behind: AppTexts.l10n.sportsGap
            trailing: [""]
            trailingHeading: true
        }
        Repeater {
            model: visible ? (sheetView.sheet.drivers || []) : []
            delegate: Item {
                required property var modelData
                width: parent.width
                height: 28
                Accessible.role: Accessible.StaticText
                Accessible.name: modelData.semantics || ""
                StyledText {
                    visible: modelData.gap
                    anchors.centerIn: parent
                    text: "· · ·"
                    color: AppColors.textTertiary
                }
                StandingLine {
                    visible: !modelData.gap
                    width: parent.width
                    rank: modelData.rank || ""
                    name: modelData.name || ""
                    french: modelData.french === true
                    points: modelData.points || ""
                    behind: modelData.behind || ""
                    trailing: modelData.lastGrandsPrix || []
                }
            }
        }
    }

    Column {
        objectName: "sportsWeekendConstructors"
        visible: sheetView.shownTab === "constructors"
        width: parent.width
        StandingLine {
            width: parent.width
            heading: true
            hasMark: true
            rank: AppTexts.l10n.sportsStandingsRank
            name: AppTexts.l10n.sportsTeam
            points: AppTexts.l10n.sportsStandingsPoints
            behind: AppTexts.l10n.sportsGap
        }
        Repeater {
            model: visible ? (sheetView.sheet.constructors || []) : []
            delegate: StandingLine {
                required property var modelData
                width: parent.width
                Accessible.role: Accessible.StaticText
                Accessible.name: modelData.semantics
                hasMark: true
                mark: modelData.color.length > 0 ? modelData.color : "#2EAAB2BC"
                rank: modelData.rank
                name: modelData.name
                points: modelData.points
                behind: modelData.behind
            }
        }
    }
}
