import QtQuick
import QtQuick.Controls.Basic
import Orvik

// The replay list of a channel on a wide window: its days, newest first, each folding its programmes,
// walked top to bottom with Up and Down (the newest day's header takes the focus first). Choosing a
// programme closes the dialog with `programmeChosen(row)` of `model`; Close or Back chooses nothing.
ThemedDialog {
    id: dialog
    objectName: "replayProgramsDialog"

    property string channelName: ""
    property alias model: list.model
    signal programmeChosen(int row)

    title: AppTexts.l10n.replaysTitle(channelName)
    width: Math.min(620 + 48, (parent ? parent.width : 700) - 32)
    onOpened: {
        list.currentIndex = 0
        list.positionViewAtBeginning()
        list.forceActiveFocus()
    }

    ListView {
        id: list
        objectName: "replayList"
        width: parent.width
        height: Math.min(contentHeight, 460)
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
                    onTapped: {
                        const row = slot.index
                        dialog.close()
                        dialog.programmeChosen(row)
                    }
                }
            }
        }
    }

    actions: [
        ThemedButton {
            objectName: "replayClose"
            variant: "dialogSecondary"
            text: AppTexts.l10n.close
            onClicked: dialog.close()
        }
    ]
}
