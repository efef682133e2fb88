import QtQuick
import Orvik

// The Sport Hub: one day of sports events in sections (now on your channels, my teams, then each
// competition), with a day switcher, sport chips and a no-spoilers chip above. On desktop and tablet
// windows the sections are grids of cards and an event's details open in a dialog; on phone windows
// "now" is a strip of cards, the other sections panels of rows, and the details open in a bottom sheet.
// As its own page on a landscape tablet the hub splits: the rows on the left, the details of the
// selected one on the right. Arrows move between chips and events; Up from the chips, Escape and Back
// hand the focus to the main layout's navigation.
FocusScope {
    id: screen
    objectName: "sportHubScreen"

    property var onFocusTopNavigation: null
    property real topInset: 0
    property real bottomInset: 0
    property MobileBottomNavVisibility bottomNavVisibility: null
    // Whether the page is what the user sees: the minute refresh runs only then.
    property bool shownAsDestination: visible
    property bool standalone: false
    readonly property alias hub: hub
    readonly property bool phone: Responsive.usesPhoneLayout
    property bool split: SportHubLayout.split(phone, standalone, Responsive.isNativeTablet, Responsive.isLandscape)
    // The filter bar holds every chip on one wrapping line.
    readonly property bool wideBar: !phone || split
    readonly property real inset: SportHubLayout.inset(phone, split, Responsive.isNativeTablet, Responsive.safePadding, width)
    readonly property real cardHeight: 144
    readonly property real gridMaximum: SportHubLayout.gridMaximum
    // The events a section builds in one frame: about a row of the grid.
    readonly property int eventsAtOnce: 3
    // Split view: the event whose details the pane shows, by default the first one.
    property string selectedEventId: ""
    readonly property string paneEventId: split ? (hasEvent(selectedEventId) ? selectedEventId : firstEventId()) : ""
    onPaneEventIdChanged: {
        if (paneEventId.length > 0)
            hub.openEvent(paneEventId)
        else if (!screen.detailsOpened)
            hub.closeEvent()
    }
    readonly property var sports: [
        { wire: "football", label: "Football" }, { wire: "f1", label: "F1" }, { wire: "tennis", label: "Tennis" },
        { wire: "rugby", label: "Rugby" }, { wire: "basketball", label: AppTexts.l10n.sportsBasketball }
    ]

    signal noticeRequested(string kind, string text)
    signal closeRequested()

    function focusContent() {
        const first = firstCard()
        screen.parkedOnAllChip = !first
        if (first)
            first.forceActiveFocus()
        else if (allChip)
            allChip.forceActiveFocus()
    }
    // Every announcement of the sections makes their cards again and the focused card goes with the old
    // ones: its key is kept, so that the first card's focus follows the new first card and any other
    // card's focus goes to the card made with the same key.
    property string focusedCardKey: ""
    property bool focusedCardFirst: false
    function cardFocus(key, sectionIndex, eventIndex, focused) {
        if (focused) {
            screen.focusedCardKey = key
            screen.focusedCardFirst = sectionIndex === 0 && eventIndex === 0
        } else if (screen.focusedCardKey === key) {
            Qt.callLater(screen.settleCardFocus)
        }
    }
    // A card taken away by a rebuild may say it lost the focus, which then falls back to the page: the
    // card made for its key takes it. Focus the user moved out of the cards forgets the key.
    function settleCardFocus() {
        const item = screen.Window.activeFocusItem
        if (item === screen) {
            const card = screen.focusedCardFirst ? screen.firstCard() : screen.findCard(sectionsColumn, "sportCard-" + screen.focusedCardKey)
            if (card)
                card.forceActiveFocus()
        } else if (!(item && screen.isWithin(item, sectionsColumn))) {
            screen.focusedCardKey = ""
        }
    }
    function cardMade(card, key) {
        if (key.length === 0 || screen.focusedCardKey.length === 0 || screen.Window.activeFocusItem !== screen)
            return
        if (key === (screen.focusedCardFirst ? hub.firstCardKey : screen.focusedCardKey))
            card.forceActiveFocus()
    }
    function isWithin(item, ancestor) {
        for (let node = item; node; node = node.parent)
            if (node === ancestor)
                return true
        return false
    }
    // Scrolls a sideways strip so that its focused card shows whole.
    function revealSideways(flickable, item) {
        const left = flickable.contentItem.mapFromItem(item, 0, 0).x
        if (left < flickable.contentX + screen.inset)
            flickable.contentX = Math.max(0, left - screen.inset)
        else if (left + item.width > flickable.contentX + flickable.width - screen.inset)
            flickable.contentX = Math.min(flickable.contentWidth - flickable.width, left + item.width - flickable.width + screen.inset)
    }
    function scrollToTop() {
        body.contentY = 0
        return true
    }
    function firstCard() {
        return hub.firstCardKey.length > 0 ? findCard(sectionsColumn, "sportCard-" + hub.firstCardKey) : null
    }
    function findCard(item, name) {
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i]
            if (child.objectName === name)
                return child
            const found = findCard(child, name)
            if (found)
                return found
        }
        return null
    }
    function focusTopNavigation() {
        if (screen.standalone || typeof screen.onFocusTopNavigation !== "function")
            return false
        screen.onFocusTopNavigation()
        return true
    }
    function openEvent(eventId, card) {
        screen.lastCard = card
        if (screen.split) {
            screen.selectedEventId = eventId
            return
        }
        hub.openEvent(eventId)
        const shell = screen.phone ? sheet : details
        shell.use().open()
    }
    function firstEventId() {
        const sections = hub.sections
        return sections.length > 0 ? sections[0].events[0].eventId : ""
    }
    function hasEvent(eventId) {
        if (eventId.length === 0)
            return false
        for (const section of hub.sections)
            for (const event of section.events)
                if (event.eventId === eventId)
                    return true
        return false
    }

    // The card whose game was opened: the focus comes back to it when the page gets it again (after the
    // player), or to the first card when that one is gone.
    property Item lastCard: null
    onActiveFocusChanged: if (activeFocus && Window.activeFocusItem === screen)
                              Qt.callLater(screen.restoreFocus)
    function restoreListFocus() {
        if (screen.lastCard && screen.lastCard.visible)
            screen.lastCard.forceActiveFocus()
        else
            screen.focusContent()
    }
    function restoreFocus() {
        if (Window.activeFocusItem === screen)
            screen.restoreListFocus()
    }

    SportHubModel {
        id: hub
        // Out of sight too while the window is minimised or another application has it in the back.
        shown: screen.shownAsDestination && !screen.detailsOpened && Qt.application.state === Qt.ApplicationActive
        phoneLayout: screen.phone
        onNoticeRequested: (kind, text) => screen.noticeRequested(kind, text)
    }

    // Focus that sat on the All chip while the day loaded moves to the first card once there is one.
    property bool parkedOnAllChip: false
    Connections {
        target: hub
        function onFirstCardKeyChanged() {
            if (hub.firstCardKey.length === 0)
                return
            if ((screen.parkedOnAllChip && allChip && allChip.activeFocus) || (screen.focusedCardFirst && screen.focusedCardKey.length > 0))
                Qt.callLater(screen.focusContent)
            screen.parkedOnAllChip = false
        }
    }

    Keys.onPressed: (event) => {
        const directions = { [Qt.Key_Left]: FocusMoves.Left, [Qt.Key_Right]: FocusMoves.Right,
                             [Qt.Key_Up]: FocusMoves.Up, [Qt.Key_Down]: FocusMoves.Down }
        const item = screen.Window.activeFocusItem
        if (event.key in directions && item) {
            // In the split view Up and Down walk the list, Right enters the pane and Left comes back.
            const inList = screen.split && screen.isWithin(item, sectionsColumn)
            if (inList && event.key === Qt.Key_Right && paneLoader.item) {
                paneLoader.item.focusFirst()
                event.accepted = true
            } else if (screen.split && event.key === Qt.Key_Left && screen.isWithin(item, pane)) {
                screen.restoreListFocus()
                event.accepted = true
            } else if ((inList && (event.key === Qt.Key_Up || event.key === Qt.Key_Down)
                        && FocusMoves.moveFocusWithin(sectionsColumn, item, directions[event.key]))
                    || FocusMoves.moveFocusWithin(screen, item, directions[event.key]))
                event.accepted = true
            else if (event.key === Qt.Key_Up)
                event.accepted = screen.focusTopNavigation()
            else
                event.accepted = true
        } else if ((event.key === Qt.Key_Escape || event.key === Qt.Key_Back) && !event.isAutoRepeat) {
            if (screen.standalone) {
                screen.closeRequested()
                event.accepted = true
            } else {
                event.accepted = screen.focusTopNavigation()
            }
        }
    }

    Connections {
        target: screen.Window.window
        function onActiveFocusItemChanged() {
            const item = screen.Window.window ? screen.Window.window.activeFocusItem : null
            if (!item)
                return
            const inChrome = chrome.contains(chrome.mapFromItem(item, 0, 0))
            if (chrome.chipStrip.visible && screen.isWithin(item, chrome.chipStrip))
                screen.revealSideways(chrome.chipStrip, item)
            if (!sectionsColumn.contains(sectionsColumn.mapFromItem(item, 0, 0)) && (screen.split || !inChrome))
                return
            const top = body.contentItem.mapFromItem(item, 0, 0).y
            const bottom = top + item.height
            // The bottom bar of a narrow window floats over the end of the list.
            const shownHeight = body.height - screen.bottomInset
            if (top < body.contentY + 8)
                body.contentY = Math.max(0, top - 48)
            else if (bottom > body.contentY + shownHeight)
                body.contentY = Math.max(0, Math.min(body.contentHeight - body.height, bottom - shownHeight + 24))
        }
    }

    Rectangle { anchors.fill: parent; color: AppColors.background; visible: screen.standalone }

    // The title row and the filter bar: at the top of the scrolling content, or above the two panes of
    // the split view.
    SportHubChrome {
        id: chrome
        parent: screen.split ? screen : body.contentItem
        x: screen.inset
        y: screen.split ? screen.topInset : 0
        width: screen.width - 2 * screen.inset
        hub: screen.hub
        wideBar: screen.wideBar
        standalone: screen.standalone
        sports: screen.sports
        upRequested: screen.focusTopNavigation
        onBackRequested: screen.closeRequested()
    }
    // The focus waits on the All chip while the day loads.
    readonly property Item allChip: chrome.allChip

    Flickable {
        id: body
        x: 0
        y: screen.split ? chrome.y + chrome.height + 4 : screen.topInset
        width: screen.split ? SportHubLayout.splitListWidth(screen.width) : screen.width
        height: screen.height - y
        contentHeight: content.y + content.implicitHeight + screen.bottomInset + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content
            x: screen.inset
            y: screen.split ? 0 : chrome.height + 16
            width: body.width - (screen.split ? 1 : 2) * screen.inset
            spacing: 16

            Item {
                visible: hub.status === SportHubModel.Loading && hub.sections.length === 0
                width: parent.width
                height: 240
                LoadingSpinner {
                    objectName: "sportHubLoading"
                    anchors.centerIn: parent
                    size: 32
                }
            }

            // Built only while there is something to say.
            Loader {
                active: hub.status === SportHubModel.Failed || hub.emptyText.length > 0
                visible: active
                width: parent.width
                sourceComponent: Column {
                    topPadding: 64
                    spacing: 16
                    StyledText {
                        objectName: "sportHubMessage"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: hub.status === SportHubModel.Failed ? hub.errorText : hub.emptyText
                        textStyle: AppTextStyles.bodyLarge
                        color: AppColors.textSecondary
                    }
                    ThemedButton {
                        objectName: "sportHubRetry"
                        visible: hub.status === SportHubModel.Failed
                        anchors.horizontalCenter: parent.horizontalCenter
                        variant: "outlined"
                        text: AppTexts.l10n.sportsRetry
                        onClicked: hub.retry()
                    }
                }
            }

            Column {
                id: sectionsColumn
                width: parent.width
                spacing: 24

                Repeater {
                    model: hub.sections
                    delegate: Column {
                        id: section
                        required property var modelData
                        required property int index
                        // "strip" of cards, "panel" of rows, or "grid" of cards.
                        readonly property string form: screen.phone && !screen.split && modelData.kind === "now" ? "strip"
                                                       : screen.phone || screen.split ? "panel" : "grid"
                        width: sectionsColumn.width
                        spacing: 12

                        // The events are built a few a frame: the first section's first ones with the
                        // page, the others in the frames after, out of sight meanwhile.
                        readonly property int eventCount: modelData.events.length
                        property int eventsBuilt: index === 0 ? screen.eventsAtOnce : 0
                        readonly property int eventsShown: Math.min(eventsBuilt, eventCount)
                        FrameTurn {
                            id: eventsTurn
                            waiting: section.eventsBuilt < section.eventCount
                            onReadyChanged: {
                                if (!ready || section.eventsBuilt >= section.eventCount)
                                    return
                                section.eventsBuilt += screen.eventsAtOnce
                                if (section.eventsBuilt < section.eventCount)
                                    wait()
                            }
                        }

                        Row {
                            width: parent.width
                            spacing: 10
                            Rectangle {
                                visible: section.modelData.kind === "now"
                                anchors.verticalCenter: parent.verticalCenter
                                width: 10; height: 10; radius: 5
                                color: "#E50914"
                            }
                            AppIconGlyph {
                                id: sectionIcon
                                objectName: "sportSectionIcon-" + section.modelData.key
                                visible: section.modelData.kind !== "now"
                                anchors.verticalCenter: parent.verticalCenter
                                codePoint: section.modelData.kind === "favorites" ? AppIcons.star : SportsIcons.ofWire(section.modelData.sport)
                                active: section.modelData.kind === "favorites"
                                size: 18
                                color: section.modelData.kind === "favorites" ? "#FFC107" : AppColors.textSecondary
                            }
                            StyledText {
                                objectName: "sportSectionTitle-" + section.modelData.key
                                anchors.verticalCenter: parent.verticalCenter
                                width: Math.min(implicitWidth, parent.width - 28 - (sectionCount.visible ? sectionCount.implicitWidth + 10 : 0))
                                text: section.modelData.title
                                textStyle: AppTextStyles.sized(AppTextStyles.sectionTitle, 20)
                            }
                            StyledText {
                                id: sectionCount
                                objectName: "sportSectionCount-" + section.modelData.key
                                visible: screen.phone && section.modelData.kind === "competition"
                                anchors.verticalCenter: parent.verticalCenter
                                text: section.modelData.count || ""
                                textStyle: AppTextStyles.sized(AppTextStyles.caption, 12)
                                color: AppColors.textSecondary
                            }
                        }

                        // Only the form that shows is built.
                        Loader {
                            sourceComponent: section.form === "grid" ? gridForm : section.form === "strip" ? stripForm : panelForm
                        }

                        Component {
                            id: gridForm
                            Flow {
                                width: section.width
                                spacing: 12
                                Repeater {
                                    model: section.eventsShown
                                    delegate: SportEventCard {
                                        id: card
                                        required property int index
                                        // The list can shrink before the repeater lets go of its last cards.
                                        readonly property var eventData: section.modelData.events[index] ?? ({})
                                        objectName: "sportCard-" + eventData.key
                                        readonly property int columns: Math.max(1, Math.floor((section.width + 12) / (screen.gridMaximum * 0.75 + 12)))
                                        event: eventData
                                        width: Math.min(screen.gridMaximum, (section.width - 12 * (columns - 1)) / columns)
                                        height: screen.cardHeight
                                        onTapped: screen.openEvent(eventData.eventId, card)
                                        onFocusToggled: (focused) => screen.cardFocus(eventData.key ?? "", section.index, index, focused)
                                        Component.onCompleted: screen.cardMade(card, eventData.key ?? "")
                                    }
                                }
                            }
                        }

                        // The strip reaches into the side insets; the focused card is kept in view.
                        Component {
                            id: stripForm
                            Flickable {
                                id: strip
                                x: -screen.inset
                                width: screen.width
                                height: screen.cardHeight + 8
                                contentWidth: stripRow.width + 2 * screen.inset
                                contentHeight: height
                                clip: true
                                boundsBehavior: Flickable.StopAtBounds
                                flickableDirection: Flickable.HorizontalFlick
                                readonly property int count: section.modelData.events.length
                                readonly property real cardWidth: SportHubLayout.stripCardWidth(count, screen.width, screen.inset)
                                Row {
                                    id: stripRow
                                    x: screen.inset
                                    y: 4
                                    spacing: 10
                                    Repeater {
                                        model: section.eventsShown
                                        delegate: SportEventCard {
                                            id: stripCard
                                            required property int index
                                            readonly property var eventData: section.modelData.events[index] ?? ({})
                                            objectName: "sportCard-" + eventData.key
                                            event: eventData
                                            width: strip.cardWidth
                                            height: screen.cardHeight
                                            onTapped: screen.openEvent(eventData.eventId, stripCard)
                                            onFocusToggled: (focused) => {
                                                screen.cardFocus(eventData.key ?? "", section.index, index, focused)
                                                if (focused)
                                                    screen.revealSideways(strip, stripCard)
                                            }
                                            Component.onCompleted: screen.cardMade(stripCard, eventData.key ?? "")
                                        }
                                    }
                                }
                            }
                        }

                        Component {
                            id: panelForm
                            Rectangle {
                                width: section.width
                                height: rows.height
                                radius: 14
                                color: AppColors.surface1
                                border.width: 1
                                border.color: AppColors.glassBorder
                                Column {
                                    id: rows
                                    width: parent.width
                                    Repeater {
                                        model: section.eventsShown
                                        delegate: Column {
                                            id: rowCell
                                            required property int index
                                            readonly property var eventData: section.modelData.events[index] ?? ({})
                                            width: rows.width
                                            Rectangle {
                                                visible: rowCell.index > 0
                                                x: 12
                                                width: parent.width - 24
                                                height: 1
                                                color: AppColors.glassBorder
                                            }
                                            SportEventRow {
                                                id: eventRow
                                                objectName: "sportCard-" + rowCell.eventData.key
                                                width: parent.width
                                                height: implicitHeight
                                                event: rowCell.eventData
                                                showCompetition: section.modelData.kind === "favorites"
                                                selected: screen.split && rowCell.eventData.eventId === screen.paneEventId
                                                onTapped: screen.openEvent(rowCell.eventData.eventId, eventRow)
                                                onFocusToggled: (focused) => screen.cardFocus(rowCell.eventData.key ?? "", section.index, rowCell.index, focused)
                                                Component.onCompleted: screen.cardMade(eventRow, rowCell.eventData.key ?? "")
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // The split view's details pane: the selected event, or the first one, in its inline form.
    Rectangle {
        id: pane
        objectName: "sportDetailsPane"
        readonly property real available: screen.height - y - screen.bottomInset - 16
        visible: screen.split && screen.paneEventId.length > 0
        x: body.x + body.width + 16
        y: body.y
        width: screen.width - x - Responsive.safePadding
        height: paneLoader.height + 32
        radius: 18
        color: AppColors.surface1
        border.width: 1
        border.color: AppColors.glassBorder
        Loader {
            id: paneLoader
            x: 16
            y: 16
            width: parent.width - 32
            active: screen.split
            sourceComponent: Component {
                SportEventDetailsView {
                    hub: screen.hub
                    embedded: true
                    backdropSource: body
                    maxContentHeight: pane.available - 32
                }
            }
        }
    }

    // The details' dialog and sheet are built the first time an event opens in them.
    readonly property bool detailsOpened: (details.item !== null && details.item.opened) || (sheet.item !== null && sheet.item.opened)
    FirstUseLoader {
        id: details
        sourceComponent: SportEventDetailsDialog {
            hub: screen.hub
            backdropSource: body
            onClosed: hub.closeEvent()
        }
    }
    FirstUseLoader {
        id: sheet
        sourceComponent: SportEventDetailsSheet {
            hub: screen.hub
            backdropSource: body
            onClosed: hub.closeEvent()
        }
    }
}
