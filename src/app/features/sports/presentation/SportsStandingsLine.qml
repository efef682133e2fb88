import QtQuick
import Orvik

// One line of a league table extract: rank, name, played, difference and points in tabular figures,
// the head line in small type, or the "· · ·" of skipped rows.
Rectangle {
    id: line

    property bool heading: false
    property bool gap: false
    property bool highlighted: false
    property real padding: 5
    property string rank: ""
    property string name: ""
    property string played: ""
    property string difference: ""
    property string points: ""

    height: (gap ? 14 : cells.implicitHeight) + 2 * padding
    radius: 6
    color: highlighted ? "#162332" : "transparent"

    component Cell: StyledText {
        property real cellWidth: 28
        width: cellWidth
        horizontalAlignment: Text.AlignRight
        textStyle: AppTextStyles.sized(AppTextStyles.caption, line.heading ? 11 : 13)
        font.weight: line.highlighted ? Font.Bold : Font.Medium
        color: line.heading ? AppColors.textTertiary : line.highlighted ? AppColors.textPrimary : AppColors.textSecondary
    }

    StyledText {
        visible: line.gap
        anchors.centerIn: parent
        text: "· · ·"
        color: AppColors.textTertiary
    }
    Row {
        id: cells
        visible: !line.gap
        anchors.verticalCenter: parent.verticalCenter
        x: 4
        width: parent.width - 8
        spacing: 6
        Cell { cellWidth: 24; text: line.rank }
        Cell {
            cellWidth: cells.width - 24 - 28 - 40 - 36 - 4 * cells.spacing
            horizontalAlignment: Text.AlignLeft
            elide: Text.ElideRight
            maximumLineCount: 1
            text: line.name
        }
        Cell { cellWidth: 28; text: line.played }
        Cell { cellWidth: 40; text: line.difference }
        Cell {
            cellWidth: 36
            text: line.points
            font.weight: line.heading ? Font.Medium : Font.Bold
            color: line.heading ? AppColors.textTertiary : AppColors.textPrimary
        }
    }
}
