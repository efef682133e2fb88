import QtQuick
import Orvik

// The rows of a replay list: day headers that fold their day, and programme rows, walked top to bottom
// with Up and Down. `programmeChosen(row)` gives the chosen row of `model`.
ListView {
    id: list

    signal programmeChosen(int row)

    // Puts the focus on the first row, the newest day's header.
    function focusFirst() {
        currentIndex = 0
        positionViewAtBeginning()
        forceActiveFocus()
    }

    clip: true
    focus: true
    keyNavigationEnabled: true
    boundsBehavior: Flickable.StopAtBounds
    delegate: Loader {
        id: slot
        required property int index
        required property string kind
        required property string text
        required property string times
        required property bool expanded
        required property bool unconfirmed
        width: ListView.view.width
        focus: ListView.isCurrentItem
        sourceComponent: kind === "day" ? dayHeader : programmeRow
        onActiveFocusChanged: if (activeFocus) list.currentIndex = index
        Component {
            id: dayHeader
            ReplayDayHeader {
                objectName: "replayDay-" + slot.index
                width: slot.width
                focus: true
                text: slot.text
                expanded: slot.expanded
                onTapped: list.model.toggleDay(slot.index)
            }
        }
        Component {
            id: programmeRow
            ReplayProgramRow {
                objectName: "replayProgramme-" + slot.index
                width: slot.width
                focus: true
                title: slot.text
                times: slot.times
                unconfirmed: slot.unconfirmed
                onTapped: list.programmeChosen(slot.index)
            }
        }
    }
}
