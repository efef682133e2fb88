import QtQuick
import QtQuick.Controls.Basic
import Orvik

// The root view. Its gate chain (sign-in, profile, offline, sources, splash) is not built yet, so it
// opens on its last gate, the update prompt over the main layout, inside the application's navigator.
Rectangle {
    id: root
    color: AppColors.background

    NavigatorRouteBridge { navigator: navigator }

    TvRemoteShortcuts {
        anchors.fill: parent
        navigator: navigator

        StackView {
            id: navigator
            objectName: "appNavigator"
            anchors.fill: parent
            focus: true
            initialItem: AppStartupUpdatePrompt {
                routeCurrent: navigator.depth === 1
                snackBars: mainLayout.snackBars
                MainLayout { id: mainLayout; anchors.fill: parent; focus: true }
            }
        }
    }
}
