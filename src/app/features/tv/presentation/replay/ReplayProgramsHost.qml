import QtQuick
import Orvik

// Where a view opens the replay list of a channel: `showChannel(id)` reads the channel and its
// programmes, then shows them as a dialog on a wide window or as a bottom sheet, and opens the chosen
// programme in the player. `sheet` is the controller (the guide screens call its `playReplay`).
Item {
    id: host

    property Item backdropSource: null
    readonly property alias sheet: controller

    function showChannel(channelId) { controller.showChannel(channelId) }

    ReplayProgramsSheet {
        id: controller
        windowWidth: host.Window.window ? host.Window.window.width : 0
        onPresentRequested: (asDialog) => (asDialog ? dialog : bottomSheet).use().open()
    }
    // Built the first time they show.
    FirstUseLoader {
        id: dialog
        sourceComponent: ReplayProgramsDialog {
            channelName: controller.channelName
            backdropSource: host.backdropSource
            model: controller.model
            onProgrammeChosen: (row) => controller.choose(row)
        }
    }
    FirstUseLoader {
        id: bottomSheet
        sourceComponent: ReplayProgramsBottomSheet {
            channelName: controller.channelName
            model: controller.model
            onProgrammeChosen: (row) => controller.choose(row)
        }
    }
}
