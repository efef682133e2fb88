import QtQuick
import Orvik

// A titled row of pills of the series page (its sources, its seasons): Left and Right walk it, OK picks
// one; Up and Down leave it (`leaveUp`, `leaveDown`); `pillFocused` tells when a pill takes the focus. An entry may have a second line (a season's air
// date); the pills are then all taller.
Column {
    id: row

    property string title: ""
    property var entries: []
    // Second lines, by entry; empty ones show none.
    property var details: []
    property real pillHeight: 40
    readonly property bool hasDetails: details.some(detail => detail.length > 0)
    property int chosenIndex: -1
    property string itemPrefix: ""
    signal picked(int index)
    signal leaveUp()
    signal leaveDown()
    signal pillFocused()

    function focusChosen() {
        const pill = pills.itemAt(Math.max(0, chosenIndex))
        if (pill)
            pill.forceActiveFocus()
    }

    spacing: 10

    StyledText {
        text: row.title
        textStyle: AppTextStyles.tuned(AppTextStyles.label, 13, 700)
        color: AppColors.textSecondary
    }
    Row {
        spacing: 10
        Repeater {
            id: pills
            model: row.entries
            delegate: SeriesPill {
                required property int index
                required property string modelData
                objectName: row.itemPrefix + index
                label: modelData
                detail: row.details[index] || ""
                height: row.pillHeight
                chosen: index === row.chosenIndex
                onTapped: row.picked(index)
                onActiveFocusChanged: if (activeFocus) row.pillFocused()
                keyHandler: (event, pressed) => {
                    if (!pressed)
                        return false
                    if (event.key === Qt.Key_Left) { if (index > 0) pills.itemAt(index - 1).forceActiveFocus(); return true }
                    if (event.key === Qt.Key_Right) { if (index + 1 < pills.count) pills.itemAt(index + 1).forceActiveFocus(); return true }
                    if (event.key === Qt.Key_Up) { row.leaveUp(); return true }
                    if (event.key === Qt.Key_Down) { row.leaveDown(); return true }
                    return false
                }
            }
        }
    }
}
