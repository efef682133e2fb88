import QtQuick
import QtQuick.Controls.Basic
import Orvik

// In the signed-in chain after the profile: offline, the offline page in place of its child (the
// source gate, the splash and the main layout), with the player route over it; online, the child.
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

    // Offline, the child's navigator is gone: the offline home has its own, on which a download plays.
    Loader {
        anchors.fill: parent
        active: offlineModel.offline
        focus: active
        sourceComponent: PageStack {
            id: offlineNavigator
            objectName: "offlineNavigator"
            focus: true
            initialItem: OfflineHomeScreen { focus: true; model: offlineModel }
            onBusyChanged: if (!busy && depth === 1) currentItem.forceActiveFocus()

            Connections {
                target: PlayerNavigator
                function onPushRequested(routeArguments) {
                    offlineNavigator.push(offlinePlayerRoute, { request: routeArguments })
                }
            }
            Component {
                id: offlinePlayerRoute
                UniversalPlayerScreen {}
            }
        }
        onLoaded: item.forceActiveFocus()
    }
}
