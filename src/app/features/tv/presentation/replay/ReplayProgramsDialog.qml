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
    onOpened: list.focusFirst()

    ReplayProgramsList {
        id: list
        objectName: "replayDialogList"
        width: parent.width
        height: Math.min(contentHeight, 460)
        onProgrammeChosen: (row) => {
            dialog.close()
            dialog.programmeChosen(row)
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
