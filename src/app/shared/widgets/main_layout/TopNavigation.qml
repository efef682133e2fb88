import QtQuick
import Orvik

// The header of the desktop layout: the profile button, the navigation items and the clock. The main
// layout shows it above every destination but Home, whose screen draws the same header itself.
FocusScope {
    id: header

    property var items: []
    property int currentIndex: 0
    property bool compact: false
    property string profileName: ""
    // Object names of the items are their focus nodes; the Home item's is given by its owner.
    property string homeItemName: "homeTab"
    signal destinationActivated(int destination)
    signal profileActivated()
    signal moveDown()
    // Back while the focus is inside: answers whether it stepped back to Home.
    property var backToHome: function() { return false }
    // The owner's own controls at the ends (Home's profile button and bell); with a leading one the
    // layout's profile button is left out.
    property Item leadingItem: null
    property Item trailingItem: null

    height: compact ? 68 : 86

    function itemFor(destination) {
        for (let i = 0; i < navRepeater.count; ++i) {
            const entry = navRepeater.itemAt(i)
            if (entry && entry.destination === destination)
                return entry
        }
        return null
    }
    function focusItem(destination) {
        const entry = itemFor(destination)
        if (entry)
            entry.forceActiveFocus()
    }

    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Escape || event.key === Qt.Key_Back) {
            if (!event.isAutoRepeat && header.backToHome())
                event.accepted = true
        } else if (event.key === Qt.Key_Down) {
            header.moveDown()
            event.accepted = true
        }
    }

    // The glass pill, as two half discs and a plain band between them: one rounded rectangle this wide
    // is drawn as long thin slices across its whole width, which the software rasteriser pays dearly for.
    Item {
        id: shell
        objectName: "topBarShell"
        anchors.fill: parent
        readonly property color fill: AppColors.withOpacity(AppColors.surface1, 0.82)
        readonly property real cap: height / 2

        Repeater {
            model: 2
            Item {
                required property int index
                x: index === 0 ? 0 : shell.width - shell.cap
                width: shell.cap
                height: shell.height
                clip: true
                Rectangle {
                    x: index === 0 ? 0 : -shell.cap
                    width: shell.height
                    height: shell.height
                    radius: shell.cap
                    color: shell.fill
                    border.width: 1
                    border.color: AppColors.glassBorder
                }
            }
        }
        Rectangle {
            x: shell.cap
            y: 1
            width: shell.width - 2 * shell.cap
            height: shell.height - 2
            color: shell.fill
        }
        Repeater {
            model: 2
            Rectangle {
                required property int index
                x: shell.cap
                y: index === 0 ? 0 : shell.height - 1
                width: shell.width - 2 * shell.cap
                height: 1
                color: AppColors.glassBorder
            }
        }
    }

    ProfileButton {
        id: profileButton
        objectName: "profileButton"
        visible: header.leadingItem === null
        anchors.left: parent.left
        anchors.leftMargin: header.compact ? 10 : 14
        anchors.verticalCenter: parent.verticalCenter
        compact: header.compact
        name: header.profileName
        onActivated: header.profileActivated()
        KeyNavigation.right: navRepeater.count > 0 ? navRepeater.itemAt(0) : null
    }

    Row {
        id: navRow
        anchors.centerIn: parent
        spacing: header.compact ? 4 : 8

        Repeater {
            id: navRepeater
            model: header.items
            delegate: TopNavItem {
                required property var modelData
                required property int index
                readonly property int destination: modelData.destination
                objectName: modelData.destination === 0 ? header.homeItemName : modelData.focusName
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                codePoint: modelData.codePoint
                label: AppTexts.l10n[modelData.labelKey]
                iconOnly: modelData.iconOnly
                selectedIsBold: modelData.selectedIsBold
                selected: header.currentIndex === modelData.destination
                markBackground: modelData.destination !== 5
                compact: header.compact
                onActivated: header.destinationActivated(modelData.destination)
                KeyNavigation.left: index > 0 ? navRepeater.itemAt(index - 1) : (header.leadingItem || profileButton)
                KeyNavigation.right: index + 1 < navRepeater.count ? navRepeater.itemAt(index + 1) : header.trailingItem
            }
        }
    }

    DesktopClock {
        anchors.right: parent.right
        anchors.rightMargin: header.compact ? 20 : 28
        anchors.verticalCenter: parent.verticalCenter
    }
}
