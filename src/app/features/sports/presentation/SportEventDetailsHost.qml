import QtQuick
import Orvik

// The details view inside a dialog or sheet, made while its host shows: the first channel takes the
// focus when the host opens, or once channels arrive while nothing inside holds the focus.
Loader {
    id: host

    property SportHubModel hub: null
    property bool opened: false
    property Item backdropSource: null
    property real maxContentHeight: 620
    signal closeRequested()

    function focusFirst() {
        if (item)
            item.focusFirst()
    }

    focus: true
    sourceComponent: Component {
        SportEventDetailsView {
            width: host.width
            focus: true
            hub: host.hub
            backdropSource: host.backdropSource
            maxContentHeight: host.maxContentHeight
            onCloseRequested: host.closeRequested()
            onEntriesChanged: if (host.opened && entries.length > 0 && !hasFocusInside())
                                  Qt.callLater(focusFirst)
        }
    }
}
