import QtQuick
import Orvik

// In the signed-in chain after the profile: offline, the offline page in place of its child (the
// source gate, the splash and the main layout); online, the child.
FocusScope {
    id: gate
    objectName: "offlineModeGate"

    property Component child: null
    readonly property bool offline: offlineModel.offline

    OfflineModeModel { id: offlineModel }

    Loader {
        objectName: "offlineModeGateChild"
        anchors.fill: parent
        active: !offlineModel.offline
        focus: active
        sourceComponent: gate.child
        onLoaded: item.forceActiveFocus()
    }

    Loader {
        anchors.fill: parent
        active: offlineModel.offline
        focus: active
        sourceComponent: OfflineModeScreen { focus: true; model: offlineModel }
        onLoaded: item.forceActiveFocus()
    }
}
