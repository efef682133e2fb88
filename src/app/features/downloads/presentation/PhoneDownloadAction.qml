import QtQuick
import Orvik

// The download action of a phone detail page: the state's icon, or a ring that fills while the title
// downloads, over the state's label, both in the state's colour (`candidates`, the title's canonical
// ids). Select, Enter or a tap starts a download when there is none, or a failed or canceled one
// (`startRequested`); a download on its way or done opens the downloads instead.
PhoneDetailAction {
    id: action

    property alias candidates: watch.candidates
    readonly property alias status: watch.status
    signal startRequested()

    glyph: watch.glyph
    label: watch.label
    overrideColor: watch.tone
    customIcon: watch.status === "downloading" ? ringIcon : null
    onTapped: activate()

    function activate() {
        watch.opensDownloads ? PageNavigator.openPage("DownloadsScreen.qml", {}) : action.startRequested()
    }

    DownloadStateWatch { id: watch }

    Component {
        id: ringIcon
        Item {
            DownloadProgressRing {
                objectName: action.objectName + "Ring"
                anchors.centerIn: parent
                size: 22
                progress: watch.progress
                tone: watch.tone
            }
        }
    }
}
