import QtQuick
import QtQuick.Controls.Basic
import Orvik

// The first gate of the signed-in views: the profile selector until a profile has been chosen in this
// run, then `content`, the rest of the gate chain. It also hosts the PIN dialogs of everything below it.
FocusScope {
    id: gate

    property Component content
    readonly property string activeProfileName: model.activeProfileName

    // Back to the profile selector.
    function switchProfile() { model.endSession() }

    objectName: "profile-gate"

    ProfileGateModel {
        id: model
    }

    Loader {
        id: chain
        objectName: "profile-gate-content"
        anchors.fill: parent
        active: model.sessionActive
        focus: active
        sourceComponent: gate.content
        onLoaded: item.forceActiveFocus()
    }

    Loader {
        id: selector
        anchors.fill: parent
        active: !model.sessionActive
        focus: active
        sourceComponent: PageStack {
            id: stack
            objectName: "profile-selector-navigator"
            focus: true
            initialItem: ProfileSelectorScreen {
                onEditRequested: (profileId) => stack.push(editScreen, {profileId: profileId})
            }
            Component {
                id: editScreen
                ProfileEditScreen {
                    onCloseRequested: stack.pop()
                }
            }
        }
        onLoaded: item.forceActiveFocus()
    }

    ProfilePinDialogHost {
        backdrop: model.sessionActive ? chain : selector
    }
}
