import QtQuick
import QtQuick.Controls.Basic
import Orvik

// The signed-out home: the sign-in view, unless the application runs offline and local profiles exist;
// then the offline view (the gate chain), so that a local profile opens without signing in.
FocusScope {
    id: fallback

    property Component signIn: null
    property Component offlineView: null
    // "signIn", "loading" or "offline".
    readonly property string choice: {
        if (!model.offline)
            return "signIn"
        const local = model.hasLocalProfiles
        if (local === undefined || local === null)
            return "loading"
        return local ? "offline" : "signIn"
    }

    OfflineModeModel { id: model }

    Loader {
        anchors.fill: parent
        focus: true
        sourceComponent: fallback.choice === "signIn" ? fallback.signIn
                       : fallback.choice === "offline" ? fallback.offlineView : loading
        onLoaded: item.forceActiveFocus()
    }

    Component {
        id: loading
        Rectangle {
            color: AppColors.background
            BusyIndicator { anchors.centerIn: parent; running: true }
        }
    }
}
