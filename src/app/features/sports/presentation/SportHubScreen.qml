import QtQuick
import Orvik

// The Sport Hub: one day of sports events in sections (now on your channels, my teams, then each
// competition), with a day switcher, sport chips and a no-spoilers chip above. Activating a card opens
// the event's details, from which its channel plays. Arrows move between chips and cards; Up from the
// chips, Escape and Back hand the focus to the main layout's navigation.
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
    readonly property real inset: Responsive.safePadding
    readonly property real cardHeight: 144
    readonly property real gridMaximum: 340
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
        else
            allChip.forceActiveFocus()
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
        hub.openEvent(eventId)
        details.open()
    }

    // The card whose game was opened: the focus comes back to it when the page gets it again (after the
    // player), or to the first card when that one is gone.
    property Item lastCard: null
    onActiveFocusChanged: if (activeFocus && Window.activeFocusItem === screen)
                              Qt.callLater(screen.restoreFocus)
    function restoreFocus() {
        if (Window.activeFocusItem !== screen)
            return
        if (screen.lastCard && screen.lastCard.visible)
            screen.lastCard.forceActiveFocus()
        else
            screen.focusContent()
    }

    SportHubModel {
        id: hub
        shown: screen.shownAsDestination && !details.opened
        phoneLayout: Responsive.usesPhoneLayout
        onNoticeRequested: (kind, text) => screen.noticeRequested(kind, text)
    }

    // Focus that sat on the All chip while the day loaded moves to the first card once there is one.
    property bool parkedOnAllChip: false
    Connections {
        target: hub
        function onFirstCardKeyChanged() {
            if (hub.firstCardKey.length === 0)
                return
            if ((screen.parkedOnAllChip && allChip.activeFocus) || (firstCardHolder.hadFocus))
                Qt.callLater(screen.focusContent)
            screen.parkedOnAllChip = false
        }
    }
    QtObject {
        id: firstCardHolder
        property bool hadFocus: false
    }

    Keys.onPressed: (event) => {
        const directions = { [Qt.Key_Left]: FocusMoves.Left, [Qt.Key_Right]: FocusMoves.Right,
                             [Qt.Key_Up]: FocusMoves.Up, [Qt.Key_Down]: FocusMoves.Down }
        if (event.key in directions && screen.Window.activeFocusItem) {
            if (FocusMoves.moveFocusWithin(screen, screen.Window.activeFocusItem, directions[event.key]))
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
            if (!item || !sectionsColumn.contains(sectionsColumn.mapFromItem(item, 0, 0)) && !filters.contains(filters.mapFromItem(item, 0, 0)))
                return
            const top = content.mapFromItem(item, 0, 0).y
            const bottom = top + item.height
            if (top < body.contentY + 8)
                body.contentY = Math.max(0, top - 48)
            else if (bottom > body.contentY + body.height)
                body.contentY = Math.min(body.contentHeight - body.height, bottom - body.height + 24)
        }
    }

    Rectangle { anchors.fill: parent; color: AppColors.background; visible: screen.standalone }

    Flickable {
        id: body
        anchors.fill: parent
        anchors.topMargin: screen.topInset
        contentHeight: content.implicitHeight + screen.bottomInset + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content
            x: screen.inset
            width: body.width - 2 * screen.inset
            spacing: 16

            Row {
                visible: screen.standalone || !Responsive.isDesktop
                spacing: 10
                topPadding: 16
                AppIconGlyph {
                    anchors.verticalCenter: parent.verticalCenter
                    codePoint: AppIcons.soccerBall
                    size: 24
                    color: AppColors.accent
                }
                StyledText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Sport Hub"
                    textStyle: AppTextStyles.sized(AppTextStyles.h2, 24)
                }
            }

            Flow {
                id: filters
                width: parent.width
                spacing: 8

                SportHubChip {
                    id: previousDay
                    objectName: "sportDayPrevious"
                    codePoint: AppIcons.caretLeft
                    hint: AppTexts.l10n.sportsYesterday
                    onTapped: hub.shiftDay(-1)
                }
                Column {
                    width: Math.max(112, dayText.implicitWidth, dateText.implicitWidth)
                    height: 40
                    StyledText {
                        id: dayText
                        objectName: "sportDayLabel"
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: dateText.visible ? 2 : 10
                        text: hub.dayLabel
                        textStyle: AppTextStyles.sized(AppTextStyles.label, 14)
                        font.weight: Font.DemiBold
                    }
                    StyledText {
                        id: dateText
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: text.length > 0
                        y: 22
                        text: hub.dateLabel
                        textStyle: AppTextStyles.sized(AppTextStyles.caption, 12)
                        color: AppColors.textSecondary
                    }
                }
                SportHubChip {
                    objectName: "sportDayNext"
                    codePoint: AppIcons.caretRight
                    hint: AppTexts.l10n.sportsTomorrow
                    onTapped: hub.shiftDay(1)
                }
                Item { width: 8; height: 40 }
                SportHubChip {
                    id: allChip
                    objectName: "sportChip-all"
                    label: AppTexts.l10n.sportsAllSports
                    selected: hub.sportFilter.length === 0
                    onTapped: hub.selectSport("")
                }
                Repeater {
                    model: screen.sports
                    delegate: SportHubChip {
                        required property var modelData
                        objectName: "sportChip-" + modelData.wire
                        label: modelData.label
                        codePoint: modelData.wire === "football" ? AppIcons.soccerBall : 0
                        selected: hub.sportFilter === modelData.wire
                        onTapped: hub.selectSport(modelData.wire)
                    }
                }
                Item { width: 4; height: 40 }
                SportHubChip {
                    objectName: "sportNoSpoilers"
                    label: AppTexts.l10n.sportsNoSpoilers
                    codePoint: AppIcons.eyeSlash
                    selected: hub.hideScores
                    hint: hub.hideScores ? AppTexts.l10n.sportsShowScoresAction : AppTexts.l10n.sportsHideScoresAction
                    onTapped: hub.toggleHideScores()
                }
            }

            StyledText {
                visible: text.length > 0
                width: parent.width
                text: hub.warning
                textStyle: AppTextStyles.sized(AppTextStyles.caption, 12)
                color: "#FFC107"
            }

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

            Column {
                visible: hub.status === SportHubModel.Failed || hub.emptyText.length > 0
                width: parent.width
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
                        readonly property int columns: Math.max(1, Math.floor((width + 12) / (screen.gridMaximum * 0.75 + 12)))
                        readonly property real cellWidth: Math.min(screen.gridMaximum, (width - 12 * (columns - 1)) / columns)
                        width: sectionsColumn.width
                        spacing: 12

                        Row {
                            spacing: 10
                            Rectangle {
                                visible: section.modelData.kind === "now"
                                anchors.verticalCenter: parent.verticalCenter
                                width: 10; height: 10; radius: 5
                                color: "#E50914"
                            }
                            AppIconGlyph {
                                visible: section.modelData.kind !== "now"
                                anchors.verticalCenter: parent.verticalCenter
                                codePoint: section.modelData.kind === "favorites" ? AppIcons.heart : AppIcons.soccerBall
                                active: section.modelData.kind === "favorites"
                                size: 18
                                color: section.modelData.kind === "favorites" ? "#FFC107" : AppColors.textSecondary
                            }
                            StyledText {
                                objectName: "sportSectionTitle-" + section.modelData.key
                                anchors.verticalCenter: parent.verticalCenter
                                text: section.modelData.title
                                textStyle: AppTextStyles.sized(AppTextStyles.sectionTitle, 20)
                            }
                        }
                        Flow {
                            width: parent.width
                            spacing: 12
                            Repeater {
                                model: section.modelData.events
                                delegate: SportEventCard {
                                    id: card
                                    required property var modelData
                                    required property int index
                                    objectName: "sportCard-" + modelData.key
                                    event: modelData
                                    width: section.cellWidth
                                    height: screen.cardHeight
                                    onTapped: screen.openEvent(modelData.eventId, card)
                                    onFocusToggled: (focused) => {
                                        if (section.index === 0 && index === 0)
                                            firstCardHolder.hadFocus = focused
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    SportEventDetailsDialog {
        id: details
        hub: hub
        backdropSource: body
        onClosed: hub.closeEvent()
    }
}
