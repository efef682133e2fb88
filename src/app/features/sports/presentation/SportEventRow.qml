import QtQuick
import Orvik

// One event of the hub as a compact row of a phone panel or of the split view's list: the time or
// state in a column of its own, then the competition (when given), the sides or the session, and the
// channel line while a channel is known or searched. It does not grow on focus.
FocusableScaleWidget {
    id: row

    // The fields of one event, as the hub model gives them.
    property var event: ({})
    property bool showCompetition: false
    readonly property real timeColumnWidth: Math.max(68, 68 * Responsive.textScaleFactor)
    readonly property string lineState: event.lineState || "none"
    readonly property bool showsLine: lineState === "searching"
                                      || ((lineState === "found" || lineState === "probable") && (event.lineText || "").length > 0)

    focusScale: 1
    borderRadius: 10
    tooltip: event.semantics || ""
    implicitHeight: layout.implicitHeight + 20

    Rectangle {
        width: row.width
        height: row.height
        radius: 10
        color: row.selected ? Qt.rgba(AppColors.accent.r, AppColors.accent.g, AppColors.accent.b, 0.12) : "transparent"
        border.width: row.selected ? 1 : 0
        border.color: Qt.rgba(AppColors.accent.r, AppColors.accent.g, AppColors.accent.b, 0.6)

        Row {
            id: layout
            x: 12
            y: 10
            width: parent.width - 24
            spacing: 8

            Column {
                width: row.timeColumnWidth
                spacing: 6
                Row {
                    width: parent.width
                    spacing: 5
                    Rectangle {
                        id: liveDot
                        visible: row.event.inPlay === true
                        y: 5
                        width: 7; height: 7; radius: 3.5
                        color: "#E50914"
                    }
                    StyledText {
                        objectName: "sportRowWhen"
                        width: parent.width - (liveDot.visible ? 12 : 0)
                        text: row.event.when || ""
                        wrapMode: Text.WordWrap
                        maximumLineCount: 2
                        textStyle: AppTextStyles.sized(AppTextStyles.label, 12)
                        font.weight: row.event.watchable ? Font.DemiBold : Font.Medium
                        color: row.event.watchable ? AppColors.textPrimary : AppColors.textSecondary
                    }
                }
                SportMatchProgressBar {
                    visible: progress >= 0
                    width: 36
                    height: 3
                    progress: row.event.progress !== undefined ? row.event.progress : -1
                }
            }
            Column {
                width: parent.width - row.timeColumnWidth - parent.spacing
                spacing: 4
                StyledText {
                    visible: row.showCompetition && text.length > 0
                    width: parent.width
                    text: row.event.competition || ""
                    textStyle: AppTextStyles.sized(AppTextStyles.caption, 12)
                    color: AppColors.textSecondary
                }
                SportEventSides {
                    width: parent.width
                    height: implicitHeight
                    event: row.event
                }
                SportChannelLine {
                    visible: row.showsLine
                    width: parent.width
                    height: 28
                    lineState: row.lineState
                    text: row.event.lineText || ""
                }
            }
        }
    }
}
