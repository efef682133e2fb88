import QtQuick
import Orvik

// The details of the event opened in the hub, as the phone layout's bottom sheet: at most 85 % of the
// window high, the insights below the buttons. Each opening makes its view afresh.
ModalBottomSheet {
    id: sheet
    objectName: "sportEventDetailsSheet"

    property SportHubModel hub: null
    property Item backdropSource: null

    maxHeight: (parent ? parent.height : 800) * 0.85
    onOpened: Qt.callLater(view.focusFirst)

    SportEventDetailsHost {
        id: view
        objectName: "sportDetailsInSheet"
        x: 16
        width: sheet.innerWidth - 32
        active: sheet.visible
        opened: sheet.opened
        hub: sheet.hub
        backdropSource: sheet.backdropSource
        maxContentHeight: sheet.maxHeight - 22 - 16
        onCloseRequested: sheet.close()
    }
}
