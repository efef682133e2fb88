import QtQuick
import Orvik

// The active profile as a button of the home. On the desktop top bar it is a pill with the profile's
// name beside its avatar (`showsName`, smaller when `compact`), whose OK or tap returns to the profile
// selection (`profileSelectionRequested`). Elsewhere it is the avatar alone, whose OK or tap opens
// "My space": a bottom sheet on phones and desktop windows, a floating menu under the button on touch
// tablets.
FocusableScaleWidget {
    id: button
    objectName: "homeProfileButton"

    property bool showsName: false
    property bool compact: false
    readonly property real avatarSize: showsName ? (compact ? 36 : 42) : Responsive.deviceType === 1 ? 46 : 34
    readonly property alias model: mySpace
    readonly property var sheet: sheetLoader.item
    readonly property var menu: menuLoader.item
    property bool menuForm: Responsive.isNativeTablet
    // The pill's row (avatar, gap and name, inside the pill's padding) is no wider than this; the name
    // gives way.
    readonly property real maxPillWidth: compact ? 150 : 180
    readonly property real maxNameWidth: maxPillWidth - avatarSize - (compact ? 8 : 10)
    readonly property real pillPaddingX: compact ? 10 : 12
    readonly property real pillPaddingY: compact ? 7 : 9

    width: showsName ? pill.width : avatarSize + 14
    height: showsName ? pill.height : avatarSize + 14
    focusScale: showsName ? 1.02 : 1.05
    borderRadius: showsName ? (compact ? 24 : 28) : 16 * avatarSize / 120 + 7
    tooltip: showsName ? AppTexts.l10n.selectProfileLabel + ": " + mySpace.displayName : mySpace.buttonLabel
    signal profileSelectionRequested()
    onTapped: {
        if (showsName)
            profileSelectionRequested()
        else if (menuForm)
            menuLoader.item.openUnder(button)
        else
            sheetLoader.use().open()
    }

    HomeMySpaceModel { id: mySpace }

    Rectangle {
        id: pill
        visible: button.showsName
        width: pillRow.width + 2 * button.pillPaddingX
        height: button.avatarSize + 2 * button.pillPaddingY
        radius: height / 2
        color: Qt.rgba(1, 1, 1, 0.046)
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.08)
        Rectangle {
            z: -1
            y: 8
            width: parent.width
            height: parent.height
            radius: parent.radius
            color: Qt.rgba(0, 0, 0, 0.12)
        }
    }

    Row {
        id: pillRow
        x: button.showsName ? button.pillPaddingX : (button.width - avatarFrame.width) / 2
        anchors.verticalCenter: parent.verticalCenter
        spacing: button.compact ? 8 : 10
        Accessible.ignored: true

        Item {
            id: avatarFrame
            width: button.avatarSize
            height: button.avatarSize
            // A mesh under the opaque avatar, not a blurred copy of it drawn offscreen: the button is
            // built anew with every home page.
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
        StyledText {
            objectName: "homeProfileName"
            visible: button.showsName
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, button.maxNameWidth)
            text: mySpace.displayName
            elide: Text.ElideRight
            maximumLineCount: 1
            textStyle: AppTextStyles.tuned(AppTextStyles.label, button.compact ? 13 : 14, 600, 0.1)
            color: "white"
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
