import QtQuick
import Orvik

// The details of the event opened in the hub, as a dialog of the desktop and tablet layouts: at most
// 940 wide with insights beside them, 640 without. Each opening makes its view afresh.
ThemedDialog {
    id: dialog
    objectName: "sportEventDetails"

    property SportHubModel hub: null
    readonly property bool withSheet: hub !== null && (hub.details.sheet || "").length > 0

    width: Math.min(withSheet ? 940 : 640, (parent ? parent.width : 640) - 80)
    onOpened: Qt.callLater(view.focusFirst)

    SportEventDetailsHost {
        id: view
        objectName: "sportDetailsInDialog"
        width: parent.width
        active: dialog.visible
        opened: dialog.opened
        hub: dialog.hub
        backdropSource: dialog.backdropSource
        maxContentHeight: Math.min(620, (dialog.parent ? dialog.parent.height : 720) - 2 * (dialog.withSheet ? 16 : 28) - 2 * dialog.padding)
        onCloseRequested: dialog.close()
    }
}
