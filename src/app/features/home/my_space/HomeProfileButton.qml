import QtQuick
import Orvik

// The active profile as a small avatar button of the home; OK or a tap opens "My space": a bottom sheet
// on phones and desktop windows, a floating menu under the button on touch tablets.
FocusableScaleWidget {
    id: button
    objectName: "homeProfileButton"

    readonly property real avatarSize: Responsive.deviceType === 1 ? 46 : 34
    readonly property alias model: mySpace
    readonly property var sheet: sheetLoader.item
    readonly property var menu: menuLoader.item
    property bool menuForm: Responsive.isNativeTablet

    width: avatarSize + 14
    height: avatarSize + 14
    focusScale: 1.05
    borderRadius: 16 * avatarSize / 120 + 7
    tooltip: mySpace.buttonLabel
    onTapped: menuForm ? menuLoader.item.openUnder(button) : sheetLoader.use().open()

    HomeMySpaceModel { id: mySpace }

    Item {
        anchors.centerIn: parent
        width: button.avatarSize
        height: button.avatarSize
        Accessible.ignored: true
        // A mesh under the opaque avatar, not a blurred copy of it drawn offscreen: the button is built
        // anew with every home page.
        SoftGlow {
            anchors.fill: parent
            glowRadius: 6
            cornerRadius: avatar.radius + glowRadius
            cover: Qt.rect(0, 0, width, height)
            coverRadius: avatar.radius
            color: Qt.rgba(0, 0, 0, 0.45)
        }
        AvatarWidget {
            id: avatar
            anchors.fill: parent
            size: button.avatarSize
            avatarId: mySpace.avatarId
            name: mySpace.displayName
            radius: 16 * button.avatarSize / 120
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.28)
        }
    }

    // Built only where My space takes the menu form.
    Loader {
        id: menuLoader
        active: button.menuForm
        sourceComponent: HomeMySpaceMenu {
            id: menu
            HomeMySpaceSheet {
                focus: true
                width: menu.innerWidth
                model: mySpace
                onCloseRequested: menu.close()
            }
        }
    }
    // Built the first time My space opens as a sheet.
    FirstUseLoader {
        id: sheetLoader
        sourceComponent: ModalBottomSheet {
            id: sheet
            maxWidth: 560
            HomeMySpaceSheet {
                focus: true
                width: sheet.innerWidth
                model: mySpace
                onCloseRequested: sheet.close()
            }
        }
    }
}
