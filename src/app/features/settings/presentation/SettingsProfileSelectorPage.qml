import QtQuick
import QtQuick.Controls.Basic
import Orvik

// The profile selector opened from the account settings: picking a profile makes it active and closes
// the page, back to the settings; Back closes it too. Its manage mode edits a profile in place.
FocusScope {
    id: page
    objectName: "settings.profileSelector"

    signal closeRequested()

    Keys.onEscapePressed: page.closeRequested()
    Keys.onBackPressed: page.closeRequested()
    // A pushed page is given no focus of its own: it takes it once it is in place.
    Component.onCompleted: Qt.callLater(() => stack.forceActiveFocus())

    PageStack {
        id: stack
        anchors.fill: parent
        focus: true
        initialItem: ProfileSelectorScreen {
            onProfileSelected: page.closeRequested()
            onEditRequested: (profileId) => stack.push(editScreen, { profileId: profileId })
        }
        Component {
            id: editScreen
            ProfileEditScreen { onCloseRequested: stack.pop() }
        }
    }
}
