import QtQuick
import QtQuick.Controls.Basic
import Orvik

// The Live TV destination. On desktop windows: the resizable groups sidebar (editable order and names)
// beside the channel list with its search bar, banner and live preview; the bar's first button hides or
// shows the sidebar. On a television: a fixed 220-wide sidebar led by "TV Guide", and the banner and rows
// without a search bar; choosing a group hands the focus to its rows. In narrower windows: the title
// with the channel count, the search field and the category selector above the rows, which open the
// player at once. All lead their groups with the pinned "My list" and history entries. Group, search and
// filters live in the screen's model while the destination is kept.
FocusScope {
    id: screen

    property int destinationIndex: 1
    property real topInset: 0
    property real bottomInset: 0
    property var onFocusTopNavigation: null
    property MobileBottomNavVisibility bottomNavVisibility: null
    property bool shownAsDestination: visible
    readonly property bool desktop: Responsive.isDesktop
    // The remote-control form, whose sidebar leads with an entry that opens the remote-control guide.
    property bool tvLayout: Responsive.isTV
    readonly property alias model: liveModel
    property bool sidebarVisible: true
    property real sidebarWidth: 320
    readonly property real sidebarMaxWidth: CatalogSidebarResizeRules.maxWidthFor(width)
    readonly property real shownSidebarWidth: CatalogSidebarResizeRules.clamped(sidebarWidth, CatalogSidebarResizeRules.minWidth,
                                                                                 sidebarMaxWidth)
    readonly property var savedViewEntries: [
        { id: "__favorites__", label: AppTexts.l10n.myList, icon: AppIcons.heart },
        { id: "__history__", label: AppTexts.l10n.watched, icon: AppIcons.clockCounterClockwise }
    ]
    signal noticeRequested(string kind, string text)
    // The remote-control guide, on the group selected here.
    signal guideRequested(string group)
    // The grid guide, opened by the compact form's guide chip.
    signal gridGuideRequested(string group)

    function focusContent() {
        const list = channelList()
        if (list && list.focusPreferredRow())
            return
        if (desktop && sidebarVisible && formLoader.item.sidebar)
            formLoader.item.sidebar.focusSelectedCategory()
        else if (list)
            list.focusSearch()
    }
    function scrollToTop() {
        const list = channelList()
        if (list)
            list.rows.positionViewAtBeginning()
        return true
    }
    function focusTop() {
        if (typeof onFocusTopNavigation === "function")
            onFocusTopNavigation()
    }
    function channelList() { return formLoader.item ? formLoader.item.channelList : null }
    function focusSidebar() {
        if (sidebarVisible && formLoader.item && formLoader.item.sidebar)
            formLoader.item.sidebar.focusSelectedCategory()
        else if (formLoader.item && formLoader.item.toggleButton)
            formLoader.item.toggleButton.forceActiveFocus(Qt.OtherFocusReason)
    }

    LiveTvScreenModel {
        id: liveModel
        shown: screen.shownAsDestination
        onNoticeRequested: (kind, text) => screen.noticeRequested(kind, text)
    }
    // Sensitive groups stand as one locked entry while the profile locks them.
    SensitiveCategoryLock {
        id: groupLock
        groups: liveModel.groups
        onAccessGranted: Qt.callLater(() => screen.focusSidebar())
    }

    Rectangle { anchors.fill: parent; color: AppColors.background }

    // Up and Back that nothing inside took go to the top navigation.
    // From the sidebar's first row Up goes to its edit button first.
    Keys.onUpPressed: (event) => {
        event.accepted = true
        const sidebar = formLoader.item ? formLoader.item.sidebar : null
        if (sidebar && sidebar.activeFocus && !sidebar.editButtonFocused)
            sidebar.focusEditButton()
        else
            screen.focusTop()
    }
    // Down from the sidebar's edit button goes to the row under it.
    Keys.onDownPressed: (event) => {
        const sidebar = formLoader.item ? formLoader.item.sidebar : null
        event.accepted = sidebar !== null && sidebar.editButtonFocused
                         && FocusMoves.moveFocus(screen.Window.activeFocusItem, FocusMoves.Down)
    }
    Keys.onEscapePressed: (event) => {
        event.accepted = screen.desktop && typeof screen.onFocusTopNavigation === "function"
        if (event.accepted)
            screen.focusTop()
    }

    Loader {
        id: formLoader
        anchors.fill: parent
        anchors.topMargin: screen.topInset
        focus: true
        sourceComponent: !screen.desktop ? compactForm : screen.tvLayout ? tvForm : desktopForm
    }

    Component {
        id: desktopForm
        FocusScope {
            readonly property alias channelList: channels
            readonly property alias sidebar: sidebar
            readonly property Item toggleButton: channels.leadingItem
            focus: true

            Item {
                id: sidebarBox
                objectName: "liveSidebarBox"
                width: screen.sidebarVisible ? screen.shownSidebarWidth : 0
                height: parent.height
                clip: true
                enabled: screen.sidebarVisible
                // The sidebar keeps its full width (and its state) while the box hides it.
                CategoriesSidebar {
                    id: sidebar
                    objectName: "liveGroupsSidebar"
                    width: screen.shownSidebarWidth
                    height: parent.height
                    contentType: "CHANNEL"
                    groups: groupLock.names
                    sensitiveCategoriesLocked: groupLock.locked
                    lockedCategoryLabels: ({ [groupLock.lockedEntry]: AppTexts.l10n.sensitiveCategoryLocked })
                    onLockedCategorySelected: groupLock.requestAccess()
                    groupsStatus: liveModel.groupsStatus
                    selectedGroup: liveModel.selectedGroup
                    pinnedEntries: screen.savedViewEntries
                    allCountLabel: liveModel.allChannelsCountLabel
                    dialogBackdrop: screen
                    onGroupSelected: (name) => liveModel.selectedGroup = name
                    onRetryRequested: liveModel.retryGroups()
                    onRequestContentFocus: function() {
                        if (!channels.focusPreferredRow())
                            channels.focusSearch()
                    }
                }
            }
            CatalogSidebarResizeHandle {
                id: handle
                objectName: "liveSidebarResize"
                visible: screen.sidebarVisible
                anchors.left: sidebarBox.right
                height: parent.height
                panelWidth: screen.shownSidebarWidth
                maxWidth: screen.sidebarMaxWidth
                onResized: (width) => screen.sidebarWidth = width
            }
            ChannelsList {
                id: channels
                objectName: "liveChannelsList"
                property Item leadingItem: null
                anchors.left: handle.visible ? handle.right : sidebarBox.right
                anchors.right: parent.right
                height: parent.height
                focus: true
                model: liveModel
                dialogBackdrop: screen
                onFocusSidebar: function() { screen.focusSidebar() }
                onFocusTopNavigation: function() { screen.focusTop() }
                onNoticeRequested: (kind, text) => screen.noticeRequested(kind, text)
                leadingAction: Component {
                    FocusableScaleWidget {
                        id: toggle
                        objectName: "liveSidebarToggle"
                        width: 56
                        height: 56
                        focusScale: 1.05
                        borderRadius: 12
                        tooltip: screen.sidebarVisible ? AppTexts.l10n.hideCategories : AppTexts.l10n.showCategories
                        Component.onCompleted: channels.leadingItem = toggle
                        onTapped: {
                            toggle.forceActiveFocus(Qt.OtherFocusReason)
                            screen.sidebarVisible = !screen.sidebarVisible
                        }
                        keyHandler: (event, pressed) => {
                            if (!pressed)
                                return false
                            if (event.key === Qt.Key_Right) { channels.focusSearch(); return true }
                            if (event.key === Qt.Key_Down) { channels.focusPreferredRow(); return true }
                            if (event.key === Qt.Key_Left && screen.sidebarVisible) { screen.focusSidebar(); return true }
                            if (event.key === Qt.Key_Up) { screen.focusTop(); return true }
                            return false
                        }
                        LiveBarButtonFace { codePoint: AppIcons.list; active: screen.sidebarVisible }
                    }
                }
                trailingAction: Component {
                    FocusableScaleWidget {
                        objectName: "liveGuideButton"
                        width: 56
                        height: 56
                        focusScale: 1.05
                        borderRadius: 12
                        tooltip: AppTexts.l10n.tvGuide
                        onTapped: screen.guideRequested(liveModel.selectedGroup)
                        keyHandler: (event, pressed) => {
                            if (!pressed)
                                return false
                            if (event.key === Qt.Key_Left) { channels.focusSearch(); return true }
                            if (event.key === Qt.Key_Right) return channels.focusHiddenToggle()
                            if (event.key === Qt.Key_Down) { channels.focusPreferredRow(); return true }
                            if (event.key === Qt.Key_Up) { screen.focusTop(); return true }
                            return false
                        }
                        LiveBarButtonFace { codePoint: AppIcons.monitorPlay }
                    }
                }
            }
        }
    }

    Component {
        id: tvForm
        FocusScope {
            readonly property alias channelList: channels
            readonly property alias sidebar: sidebar
            readonly property Item toggleButton: null
            focus: true

            CategoriesSidebar {
                id: sidebar
                objectName: "liveGroupsSidebar"
                // Room for the focused entry's frame and the panel's rounded corners.
                x: 12
                width: 220
                height: parent.height - 16
                tvMode: true
                contentType: "CHANNEL"
                groups: groupLock.names
                sensitiveCategoriesLocked: groupLock.locked
                lockedCategoryLabels: ({ [groupLock.lockedEntry]: AppTexts.l10n.sensitiveCategoryLocked })
                onLockedCategorySelected: groupLock.requestAccess()
                groupsStatus: liveModel.groupsStatus
                selectedGroup: liveModel.selectedGroup
                pinnedEntries: [guideEntry].concat(screen.savedViewEntries)
                allCountLabel: liveModel.allChannelsCountLabel
                readonly property var guideEntry: ({
                    id: "__guide__", label: AppTexts.l10n.tvGuide, icon: AppIcons.monitorPlay,
                    action: () => screen.guideRequested(liveModel.selectedGroup)
                })
                dialogBackdrop: screen
                onGroupSelected: (name) => liveModel.selectedGroup = name
                onRetryRequested: liveModel.retryGroups()
                // A group chosen while its rows are on their way: the focus waits on its entry.
                onRequestContentFocus: function() { channels.focusRowsWhenReady() }
            }
            ChannelsList {
                id: channels
                objectName: "liveChannelsList"
                anchors.left: sidebar.right
                anchors.leftMargin: 8
                anchors.right: parent.right
                height: parent.height
                focus: true
                tvLayout: true
                showSearchBar: false
                model: liveModel
                dialogBackdrop: screen
                onFocusSidebar: function() { sidebar.focusSelectedCategory() }
                onFocusTopNavigation: function() { screen.focusTop() }
                onNoticeRequested: (kind, text) => screen.noticeRequested(kind, text)
            }
        }
    }

    Component {
        id: compactForm
        FocusScope {
            readonly property alias channelList: channels
            readonly property Item sidebar: null
            readonly property Item toggleButton: null
            focus: true

            Column {
                id: header
                x: Responsive.safePadding
                width: parent.width - 2 * Responsive.safePadding
                topPadding: 16
                spacing: 12
                StyledText {
                    text: AppTexts.l10n.liveTv
                    textStyle: AppTextStyles.h1
                }
                StyledText {
                    objectName: "liveChannelCount"
                    visible: text.length > 0
                    text: liveModel.channelCountText
                    textStyle: AppTextStyles.bodyMedium
                    color: AppColors.textSecondary
                }
                TvImeTextField {
                    id: compactSearch
                    objectName: "liveCompactSearch"
                    width: parent.width
                    placeholderText: AppTexts.l10n.searchChannelHint
                    text: liveModel.searchText
                    onTextEdited: liveModel.setSearchText(text)
                    onAccepted: focus = false
                }
                // The chips scroll sideways on a narrow window, keeping the focused one in view.
                Flickable {
                    id: chipStrip
                    // Room around the chips for their focus frame.
                    x: -4
                    width: parent.width + 8
                    height: chipRow.height + 8
                    contentWidth: chipRow.width + 8
                    contentHeight: height
                    flickableDirection: Flickable.HorizontalFlick
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    function reveal(item) {
                        if (item.x < contentX)
                            contentX = Math.max(0, item.x - 4)
                        else if (item.x + item.width > contentX + width)
                            contentX = Math.min(contentWidth - width, item.x + item.width + 4 - width)
                    }
                    Row {
                        id: chipRow
                        x: 4
                        y: 4
                        spacing: 8
                        MobileCategorySelector {
                            id: compactCategories
                            onActiveFocusChanged: if (activeFocus) chipStrip.reveal(this)
                            objectName: "liveCategorySelector"
                            KeyNavigation.right: compactHiddenToggle.visible ? compactHiddenToggle : compactGuideChip
                            contentType: "CHANNEL"
                            selectedGroup: liveModel.selectedGroup
                            // The sensitive groups stay out while they are locked: the PIN is asked in the wider forms.
                            groups: groupLock.namesWithoutLocked
                            groupsStatus: liveModel.groupsStatus
                            allLabel: AppTexts.l10n.allChannels
                            pinnedEntries: [
                                { id: "__favorites__", label: AppTexts.l10n.myList, icon: AppIcons.heart },
                                { id: "__history__", label: AppTexts.l10n.liveHistory, icon: AppIcons.clockCounterClockwise }
                            ]
                            dialogBackdrop: screen
                            onCategorySelected: (id) => liveModel.selectedGroup = (id === undefined || id === null ? "" : id)
                        }
                        MobileCatalogIconButton {
                            id: compactHiddenToggle
                            onActiveFocusChanged: if (activeFocus) chipStrip.reveal(this)
                            objectName: "liveCompactHiddenToggle"
                            visible: liveModel.hidingOffered
                            anchors.verticalCenter: compactGuideChip.verticalCenter
                            glyph: active ? AppIcons.eyeSlash : AppIcons.eye
                            active: liveModel.showHidden
                            tooltip: active ? AppTexts.l10n.hideHiddenChannels : AppTexts.l10n.showHiddenChannelsAction
                            onTapped: liveModel.toggleShowHidden()
                            keyHandler: (event, pressed) => {
                                if (!pressed) return false
                                if (event.key === Qt.Key_Left) { compactCategories.forceActiveFocus(); return true }
                                if (event.key === Qt.Key_Right) { compactGuideChip.forceActiveFocus(); return true }
                                if (event.key === Qt.Key_Down) { channels.focusPreferredRow(); return true }
                                if (event.key === Qt.Key_Up) { compactSearch.forceActiveFocus(); return true }
                                return false
                            }
                        }
                        FocusableScaleWidget {
                            id: compactGuideChip
                            onActiveFocusChanged: if (activeFocus) chipStrip.reveal(this)
                            objectName: "liveGuideChip"
                            width: guideChipLabel.implicitWidth + 48
                            height: compactCategories.height
                            focusScale: 1.03
                            borderRadius: 14
                            tooltip: AppTexts.l10n.tvGuide
                            onTapped: screen.gridGuideRequested(liveModel.selectedGroup)
                            keyHandler: (event, pressed) => {
                                if (!pressed) return false
                                if (event.key === Qt.Key_Left) { (compactHiddenToggle.visible ? compactHiddenToggle : compactCategories).forceActiveFocus(); return true }
                                if (event.key === Qt.Key_Right && compactSportChip.visible) { compactSportChip.forceActiveFocus(); return true }
                                if (event.key === Qt.Key_Down) { channels.focusPreferredRow(); return true }
                                if (event.key === Qt.Key_Up) { compactSearch.forceActiveFocus(); return true }
                                return false
                            }
                            Rectangle {
                                anchors.fill: parent
                                radius: 14
                                color: AppColors.surface2
                                border.width: 1
                                border.color: AppColors.border
                                Row {
                                    x: 12
                                    anchors.verticalCenter: parent.verticalCenter
                                    spacing: 6
                                    AppIconGlyph {
                                        anchors.verticalCenter: parent.verticalCenter
                                        codePoint: AppIcons.television
                                        size: 18
                                        color: AppColors.textPrimary
                                    }
                                    StyledText {
                                        id: guideChipLabel
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: AppTexts.l10n.tvGuide
                                        textStyle: AppTextStyles.tuned(AppTextStyles.label, 14, 600)
                                    }
                                }
                            }
                        }
                        MobileCatalogChip {
                            id: compactSportChip
                            onActiveFocusChanged: if (activeFocus) chipStrip.reveal(this)
                            objectName: "liveSportChip"
                            visible: liveModel.sportChipShown
                            anchors.verticalCenter: compactGuideChip.verticalCenter
                            glyph: AppIcons.soccerBall
                            label: "Sport"
                            action: () => PageNavigator.openSportHubPage()
                            keyHandler: (event, pressed) => {
                                if (!pressed) return false
                                if (event.key === Qt.Key_Left) { compactGuideChip.forceActiveFocus(); return true }
                                if (event.key === Qt.Key_Down) { channels.focusPreferredRow(); return true }
                                if (event.key === Qt.Key_Up) { compactSearch.forceActiveFocus(); return true }
                                return false
                            }
                        }
                    }
                }
            }
            ChannelsList {
                id: channels
                objectName: "liveChannelsList"
                anchors.top: header.bottom
                anchors.topMargin: 8
                anchors.bottom: parent.bottom
                width: parent.width
                compact: true
                focus: true
                bottomPadding: screen.bottomInset
                model: liveModel
                dialogBackdrop: screen
                onFocusTopNavigation: function() { compactSearch.forceActiveFocus() }
                onNoticeRequested: (kind, text) => screen.noticeRequested(kind, text)
            }
        }
    }
}
