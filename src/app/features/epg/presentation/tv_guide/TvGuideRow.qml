import QtQuick
import Orvik

// One channel of the remote-control guide: its logo and name in the column, then its programme cells
// placed on the day's axis and moved by the shared horizontal offset. The row builds only the cells its
// model hands it (those near the visible hours, and the focused one).
Item {
    id: row

    required property int index
    required property string name
    required property string logo
    required property string accessibleName
    required property string groupLine
    required property int versionCount
    required property var cells
    required property bool focused
    required property int focusedProgram
    property real columnWidth: 260
    property real scrollX: 0
    property real timelineWidth: 0
    property bool gridFocused: false
    // A larger logo in a frame.
    property bool prioritizeLogos: true

    Accessible.role: Accessible.ListItem
    Accessible.name: row.accessibleName

    Rectangle {
        anchors.fill: parent
        color: row.focused ? AppColors.surface2 : AppColors.surface1
        border.width: 0
    }
    // The focused channel: a white edge on its left.
    Rectangle {
        width: 3
        height: parent.height
        color: "white"
        opacity: row.focused ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 140 } }
    }
    Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: 1; color: AppColors.border }

    LiveChannelLogo {
        id: channelLogo
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        size: row.prioritizeLogos ? 44 : 36
        radius: row.prioritizeLogos ? 10 : 8
        color: row.prioritizeLogos ? AppColors.surface2 : "transparent"
        border.width: row.prioritizeLogos ? 1 : 0
        border.color: AppColors.border
        source: row.logo
    }
    // The name, and under it the group (all channels shown) or the number of versions of a merged row;
    // a name alone may take two lines.
    Column {
        id: channelText
        readonly property bool hasSecondLine: row.groupLine.length > 0 || row.versionCount > 1
        anchors { left: channelLogo.right; leftMargin: 10; verticalCenter: parent.verticalCenter }
        width: row.columnWidth - channelLogo.width - 34
        spacing: 2
        StyledText {
            objectName: "tvGuideRowName-" + row.index
            width: parent.width
            text: row.name
            textStyle: AppTextStyles.bodyLarge
            color: row.focused ? AppColors.textPrimary : AppColors.textSecondary
            font.bold: row.focused
            wrapMode: Text.Wrap
            maximumLineCount: channelText.hasSecondLine ? 1 : 2
        }
        Row {
            objectName: "tvGuideRowSecondLine-" + row.index
            visible: channelText.hasSecondLine
            width: parent.width
            spacing: 6
            StyledText {
                objectName: "tvGuideRowGroup-" + row.index
                visible: row.groupLine.length > 0
                width: Math.min(implicitWidth, parent.width)
                text: row.groupLine
                textStyle: AppTextStyles.bodySmall
                color: AppColors.textTertiary
            }
            Row {
                visible: row.versionCount > 1
                spacing: 2
                AppIconGlyph {
                    anchors.verticalCenter: parent.verticalCenter
                    codePoint: AppIcons.list
                    size: 13
                    color: AppColors.textTertiary
                }
                StyledText {
                    objectName: "tvGuideRowVersions-" + row.index
                    text: row.versionCount
                    textStyle: AppTextStyles.bodySmall
                    color: AppColors.textTertiary
                }
            }
        }
    }
    Rectangle { x: row.columnWidth - 1; width: 1; height: parent.height; color: AppColors.border }

    Item {
        id: timeline
        x: row.columnWidth
        width: parent.width - row.columnWidth
        height: parent.height
        clip: true

        StyledText {
            visible: cellList.count === 0
            anchors.verticalCenter: parent.verticalCenter
            x: 12
            text: AppTexts.l10n.guideNoProgram
            color: AppColors.textTertiary
        }

        // A scroll builds only the cells that come into the built hours; the others stay as they are.
        TvGuideRowCells {
            id: cellList
            cells: row.visible ? row.cells : []
        }

        // The cells sit on the day's axis; the strip as a whole follows the shared offset.
        Item {
            x: -row.scrollX
            height: parent.height
            Repeater {
                model: cellList
                delegate: Rectangle {
                    id: cellBox
                    objectName: "tvGuideCell"
                    required property var cell
                    readonly property bool focusedCell: cell.index === row.focusedProgram && row.gridFocused
                    // The cells built beyond the visible hours wait hidden: drawn, they would cost every
                    // frame as much as the shown ones.
                    visible: cell.x + cell.width > row.scrollX && cell.x < row.scrollX + timeline.width
                    x: cell.x + 2
                    y: 6
                    width: Math.max(2, cell.width - 4)
                    height: row.height - 12
                    radius: 8
                    color: cell.onAir ? AppColors.withOpacity(AppColors.accent, 0.22) : AppColors.surface2
                    border.width: focusedCell ? 3 : 1
                    border.color: focusedCell ? AppColors.focusBorder : (cell.onAir ? AppColors.accent : AppColors.border)

                    StyledText {
                        id: heading
                        x: 10
                        y: 6
                        // Elided inside a narrow cell instead of running over its neighbour, with room
                        // left for the bell.
                        width: Math.max(0, Math.min(implicitWidth, parent.width - 20 - (cellBox.cell.reminder === true ? 19 : 0)))
                        text: cellBox.cell.time
                        textStyle: AppTextStyles.bodySmall
                        color: cellBox.cell.onAir ? AppColors.accent : AppColors.textTertiary
                    }
                    // Few cells carry a bell: the others do without the item.
                    Loader {
                        anchors { left: heading.right; leftMargin: 6; verticalCenter: heading.verticalCenter }
                        active: cellBox.cell.reminder === true
                        sourceComponent: AppIconGlyph {
                            objectName: "tvGuideBell"
                            codePoint: AppIcons.bell
                            active: true
                            size: 13
                            color: cellBox.cell.onAir ? AppColors.accent : "#FFC107"
                        }
                    }
                    StyledText {
                        // The title stays readable at the left edge while the cell runs under it.
                        x: Math.max(10, Math.min(row.scrollX - cellBox.cell.x + 10, parent.width - width - 10))
                        y: heading.y + heading.height + 2
                        width: Math.min(implicitWidth, parent.width - 20)
                        text: cellBox.cell.title
                        textStyle: AppTextStyles.bodyMedium
                        color: cellBox.cell.past ? AppColors.textSecondary : AppColors.textPrimary
                        font.bold: cellBox.cell.index === row.focusedProgram
                    }
                }
            }
        }
    }
}
