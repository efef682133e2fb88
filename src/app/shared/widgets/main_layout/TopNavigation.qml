import QtQuick
import Orvik

// The header of the desktop layout: the profile button, the navigation items in a glass pill that
// scrolls when they do not fit, and a second pill with the owner's trailing control (the new-seasons
// bell) and the clock. The main layout shows it above every destination but Home, whose screen draws
// the same header itself.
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
    // A navigation item gained the focus (each time one does).
    signal navigationFocused()
    // Back while the focus is inside: answers whether it stepped back to Home.
    property var backToHome: function() { return false }
    // The owner's own controls at the ends (a profile button, a bell); with a leading one the
    // layout's profile button is left out.
    property Item leadingItem: null
    property Item trailingItem: null

    height: compact ? 68 : 86
    readonly property real pillInset: compact ? 10 : 14
    readonly property real pillHeight: compact ? 48 : 56
    // Where the owner's trailing control sits, in the bar's coordinates.
    readonly property real trailingSlotX: trailingPill.x + pillInset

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

    // The bar's two glass pills: the navigation in the centre and, at the right edge, the owner's
    // trailing control, a divider and the clock.
    GlassPill {
        id: navPill
        objectName: "topBarNavigationPill"
        visible: navRepeater.count > 0
        anchors.centerIn: parent
        width: Math.min(navRow.width + 2 * header.pillInset, header.compact ? 760 : 900)
        height: header.pillHeight
        shadowOpacity: 0.16
    }
    GlassPill {
        id: trailingPill
        objectName: "topBarTrailingPill"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: trailingRow.width + 2 * header.pillInset
        height: header.pillHeight
        shadowOpacity: 0.12
    }

    // Built only where no leading item of the page takes its place.
    Loader {
        id: profileButton
        active: header.leadingItem === null
        anchors.left: parent.left
        anchors.leftMargin: header.compact ? 10 : 14
        anchors.verticalCenter: parent.verticalCenter
        sourceComponent: ProfileButton {
            objectName: "profileButton"
            compact: header.compact
            name: header.profileName
            onActivated: header.profileActivated()
            KeyNavigation.right: navRepeater.count > 0 ? navRepeater.itemAt(0) : null
        }
    }

    Flickable {
        id: navScroll
        anchors.centerIn: parent
        width: Math.min(navRow.width, navPill.width - 2 * header.pillInset)
        height: navRow.height
        contentWidth: navRow.width
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentWidth > width
        clip: interactive

        Row {
            id: navRow
            spacing: header.compact ? 4 : 6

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
                    selectedColor: modelData.destination === 0 ? AppColors.selectedNavBackground : "transparent"
                    compact: header.compact
                    onActivated: header.destinationActivated(modelData.destination)
                    onActiveFocusChanged: {
                        if (!activeFocus)
                            return
                        if (navScroll.interactive)
                            navScroll.contentX = Math.max(0, Math.min(x, navScroll.contentWidth - navScroll.width))
                        header.navigationFocused()
                    }
                    KeyNavigation.left: index > 0 ? navRepeater.itemAt(index - 1) : (header.leadingItem || profileButton.item)
                    KeyNavigation.right: index + 1 < navRepeater.count ? navRepeater.itemAt(index + 1) : header.trailingItem
                }
            }
        }
    }

    Row {
        id: trailingRow
        anchors.right: parent.right
        anchors.rightMargin: header.pillInset
        anchors.verticalCenter: parent.verticalCenter
        spacing: header.compact ? 10 : 12
        // Room for the owner's control, placed by the owner at `trailingSlotX`.
        Item {
            visible: header.trailingItem !== null
            width: header.trailingItem ? header.trailingItem.width : 0
            height: 1
        }
        Rectangle {
            visible: header.trailingItem !== null
            anchors.verticalCenter: parent.verticalCenter
            width: 1
            height: header.compact ? 18 : 22
            color: Qt.rgba(1, 1, 1, 0.12)
        }
        DesktopClock {
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: header.compact ? 14 : 15
        }
    }

    // A glass pill with its shadow 8 below.
    component GlassPill: Item {
        id: glass
        property real shadowOpacity: 0.12

        PillShape {
            y: 8
            width: glass.width
            height: glass.height
            fill: Qt.rgba(0, 0, 0, glass.shadowOpacity)
        }
        PillShape {
            width: glass.width
            height: glass.height
            fill: AppColors.withOpacity(AppColors.surface1, 0.82)
            outline: Qt.rgba(1, 1, 1, 0.08)
        }
    }

    // A pill as two half discs and a plain band between them: one rounded rectangle this wide is drawn
    // as long thin slices across its whole width, which the software rasteriser pays dearly for.
    component PillShape: Item {
        id: shape
        property color fill
        property color outline: "transparent"
        readonly property real cap: height / 2
        readonly property int outlineWidth: outline.a > 0 ? 1 : 0

        Repeater {
            model: 2
            Item {
                required property int index
                x: index === 0 ? 0 : shape.width - shape.cap
                width: shape.cap
                height: shape.height
                clip: true
                Rectangle {
                    x: index === 0 ? 0 : -shape.cap
                    width: shape.height
                    height: shape.height
                    radius: shape.cap
                    color: shape.fill
                    border.width: shape.outlineWidth
                    border.color: shape.outline
                }
            }
        }
        Rectangle {
            x: shape.cap
            y: shape.outlineWidth
            width: shape.width - 2 * shape.cap
            height: shape.height - 2 * shape.outlineWidth
            color: shape.fill
        }
        Repeater {
            model: shape.outlineWidth > 0 ? 2 : 0
            Rectangle {
                required property int index
                x: shape.cap
                y: index === 0 ? 0 : shape.height - 1
                width: shape.width - 2 * shape.cap
                height: 1
                color: shape.outline
            }
        }
    }
}
