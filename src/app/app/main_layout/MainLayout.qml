import QtQuick
import Orvik

// The shell of the signed-in user: seven destinations, the three most recently shown kept alive, the
// top navigation on desktop windows and the bottom bar on phone and tablet windows, Back as a step
// back to Home and press-again-to-exit, and the programme reminders.
FocusScope {
    id: layout
    objectName: "mainLayout"
    focus: true

    readonly property int currentIndex: NavigationIndex.currentIndex
    readonly property bool desktop: Responsive.isDesktop
    readonly property bool compactHeader: Responsive.isTV || height < 760 || width < 1280
    readonly property real headerHeight: compactHeader ? 68 : 86
    readonly property real topSystemInset: 0
    readonly property real headerTop: topSystemInset + 18
    readonly property real contentTopInset: headerHeight + headerTop + 18
    readonly property real bottomBarSpace: desktop ? 0 : 62 + 6 + 24
    // Double back to exit: a TV remote, or a desktop-sized window on Windows. Without it, Back still
    // steps back to Home.
    readonly property bool doubleBackExitEnabled: Responsive.isTV || Responsive.isWindowsDesktop
    readonly property var destinations: [
        { labelKey: "navHomeLabel", codePoint: AppIcons.house },
        { labelKey: "navLiveTvLabel", codePoint: AppIcons.television },
        { labelKey: "navMoviesLabel", codePoint: AppIcons.filmStrip },
        { labelKey: "navSeriesLabel", codePoint: AppIcons.monitorPlay },
        { labelKey: "navSearchLabel", codePoint: AppIcons.magnifyingGlass },
        { labelKey: "navSettingsLabel", codePoint: AppIcons.gearSix },
        { labelKey: "navSportLabel", codePoint: AppIcons.soccerBall }
    ]
    // A narrow window counts no Back towards quitting: its Back goes no further than the layout either.
    Keys.onPressed: (event) => { event.accepted = event.key === Qt.Key_Escape || event.key === Qt.Key_Back }
    property int previousIndex: -1
    // The first destination is built at once, under the splash; the ones switched to later are built
    // over the frames after the switch, which shows the empty background first.
    property bool buildInBackground: false
    readonly property bool currentPageCoversWindow: {
        const slot = destinationRepeater.count > currentIndex ? destinationRepeater.itemAt(currentIndex) : null
        return !!slot && !!slot.page && slot.page.coversWindow === true
    }
    property string profileName: ""
    readonly property alias snackBars: snackBars
    readonly property alias reminderDialog: reminderDialog
    readonly property alias controller: controller

    signal profileSelectionRequested()
    // The settings' sources entry.
    signal manageSourcesRequested()
    signal openPlayerRequested(double channelId, string channelName)
    signal guideRequested(string group)
    // A movie or series chosen in the search, for its detail page.
    signal openMovieDetailRequested(double movieId, string title)
    signal openSeriesDetailRequested(double seriesId, string title)
    // A page the settings open over the layout (a category page, parental control).
    signal settingsPageRequested(string page, var properties)
    // Home's entry to the profile's favourites.
    signal favoritesRequested()
    signal gridGuideRequested(string group)
    // Home's see-all of continue watching.
    signal continueWatchingRequested()

    function destinationPage(index) {
        const slot = destinationRepeater.itemAt(index)
        return slot ? slot.page : null
    }
    // The top-navigation item of a destination; for Home, the home screen's own home tab.
    function topNavigationItemOf(index) {
        if (!layout.desktop)
            return null
        if (index === 0) {
            const home = destinationPage(0)
            return home && home.header ? home.header.itemFor(0) : null
        }
        return topNavigation.itemFor(index)
    }
    // The current destination's first screen is complete (a page that does not say counts as ready).
    function firstScreenReady() {
        const page = destinationPage(layout.currentIndex)
        return !page || typeof page.firstScreenReady !== "function" || page.firstScreenReady()
    }
    function beginReveal() {
        const page = destinationPage(layout.currentIndex)
        if (page && typeof page.beginReveal === "function")
            page.beginReveal()
    }
    function focusTopNavigation(index) {
        const item = topNavigationItemOf(index)
        if (item)
            item.forceActiveFocus()
    }
    // A page still being built takes the focus as soon as it is there.
    function focusContent(index) {
        const page = destinationPage(index)
        if (page)
            page.focusContent()
        else if (destinationRepeater.itemAt(index))
            destinationRepeater.itemAt(index).contentFocusWanted = true
    }
    function selectDestination(index) { controller.selectDestination(index) }
    // Desktop: a Back that no view of a destination took steps to the destination's item of the top bar,
    // from where Back goes to Home; only Home's own Back counts towards quitting.
    function backToTopNavigation() {
        if (layout.currentIndex === 0 || layout.focusIsOnNavigation())
            return false
        const item = topNavigationItemOf(layout.currentIndex)
        if (!item || !item.visible)
            return false
        item.forceActiveFocus()
        return true
    }
    function backToHomeFromTopNavigation() {
        if (!controller.backToHome())
            return false
        homeFocusAfterBack.restart()
        return true
    }
    function tapBottomBar(index) {
        if (index === layout.currentIndex) {
            navVisibility.show()
            const page = destinationPage(index)
            if (page)
                page.scrollToTop()
        }
        controller.selectDestination(index)
    }

    MainLayoutController {
        id: controller
        onShowReminder: (reminder) => {
            reminderDialog.reminder = reminder
            reminderDialog.open()
        }
        onReminderChannelNotFound: snackBars.warning(AppTexts.l10n.reminderChannelNotFound)
        onOpenPlayer: (channelId, channelName) => layout.openPlayerRequested(channelId, channelName)
    }
    MobileBottomNavVisibility { id: navVisibility }
    RetainedDestinationStack {
        id: retained
        currentIndex: layout.currentIndex
        onFirstBuilt: (index) => controller.destinationFirstBuilt(index)
    }

    Connections {
        target: NavigationIndex
        function onCurrentIndexChanged() {
            const previous = layout.previousIndex
            const next = NavigationIndex.currentIndex
            controller.destinationChanged(previous, next)
            navVisibility.show()
            layout.previousIndex = next
            if (layout.desktop && previous !== next) {
                focusAfterSwitch.target = next
                focusAfterSwitch.restart()
            } else if (previous !== next) {
                // No top bar to hold the focus: the keys go on in the destination chosen on the bottom bar.
                layout.focusContent(next)
            }
        }
    }
    // Whether the focus is on a navigation bar: the layout's own or Home's header.
    function focusIsOnNavigation() {
        const home = destinationPage(0)
        const bars = [topNavigation, home ? home.header : null]
        for (let item = layout.Window.activeFocusItem; item; item = item.parent) {
            if (bars.indexOf(item) >= 0)
                return true
        }
        return false
    }
    // After the switch has been laid out, a focus left out of sight goes to the destination's item. So
    // does a focus on a bar: a destination coming back brings its focus back onto the bar item it was
    // left by, which is not the one just chosen.
    Timer {
        id: focusAfterSwitch
        property int target: 0
        interval: 0
        onTriggered: {
            if (target !== NavigationIndex.currentIndex)
                return
            const item = layout.topNavigationItemOf(target)
            if (item && item.visible && layout.focusIsOnNavigation())
                item.forceActiveFocus()
            else
                FocusRules.keepFocusVisible(item)
        }
    }
    Timer {
        id: homeFocusAfterBack
        interval: 0
        onTriggered: layout.focusTopNavigation(0)
    }

    DoubleBackExitScope {
        id: backScope
        anchors.fill: parent
        exitEnabled: layout.doubleBackExitEnabled
        message: AppTexts.l10n.pressBackAgainToExit
        backToHome: layout.desktop ? function() { return layout.backToTopNavigation() }
                                   : function() { return controller.backToHome() }
        // The message stays as long as a second Back quits, no longer.
        onShowExitMessage: (text) => { snackBars.hide(); snackBars.info(text, exitWindowMs) }
        onExitRequested: Qt.quit()

        // Not drawn under a destination that paints the whole window itself (`coversWindow`).
        Rectangle {
            anchors.fill: parent
            color: AppColors.background
            visible: !layout.currentPageCoversWindow
        }

        Item {
            id: destinationStack
            anchors.fill: parent

            Repeater {
                id: destinationRepeater
                model: 7
                delegate: FocusScope {
                    id: slot
                    required property int index
                    readonly property bool current: index === layout.currentIndex
                    readonly property Item page: loader.item
                    objectName: "destination-" + index
                    anchors.fill: parent
                    visible: current
                    focus: current
                    enabled: current

                    // A destination no longer kept is dropped in a frame of its own, not in the one that
                    // builds the next. `built` changes only here: a binding to both `kept` and the turn
                    // could drop the page and build it anew as `kept` changes.
                    readonly property bool kept: retained.kept.indexOf(index) >= 0
                    property bool built: false
                    property bool contentFocusWanted: false
                    onCurrentChanged: if (!current) contentFocusWanted = false
                    Component.onCompleted: built = kept
                    onKeptChanged: {
                        if (kept)
                            built = true
                        else
                            teardown.wait()
                    }
                    FrameTurn {
                        id: teardown
                        waiting: false
                        onReadyChanged: if (ready && !slot.kept) slot.built = false
                    }

                    Loader {
                        id: loader
                        anchors.fill: parent
                        active: slot.built
                        asynchronous: layout.buildInBackground
                        focus: true
                        sourceComponent: slot.index === 0 ? homeComponent
                                       : slot.index === 1 ? liveTvComponent
                                       : slot.index === 2 ? moviesComponent
                                       : slot.index === 3 ? seriesComponent
                                       : slot.index === 4 ? searchComponent
                                       : slot.index === 5 ? settingsComponent
                                       : sportComponent
                        onLoaded: {
                            item.destinationIndex = slot.index
                            // Built after the switch: the focus the switch or a key could not place yet.
                            if (slot.current && slot.contentFocusWanted)
                                item.focusContent()
                            else if (slot.current && layout.desktop && asynchronous)
                                FocusRules.keepFocusVisible(layout.topNavigationItemOf(slot.index))
                            slot.contentFocusWanted = false
                        }
                    }
                }
            }
        }

        TopNavigation {
            id: topNavigation
            objectName: "topNavigation"
            visible: layout.desktop && layout.currentIndex !== 0
            enabled: visible
            x: Responsive.safePadding
            y: layout.headerTop
            width: parent.width - 2 * Responsive.safePadding
            compact: layout.compactHeader
            items: controller.topNavItems
            currentIndex: layout.currentIndex
            profileName: layout.profileName
            homeItemName: "navHome"
            backToHome: function() { return layout.backToHomeFromTopNavigation() }
            onDestinationActivated: (destination) => layout.selectDestination(destination)
            onProfileActivated: layout.profileSelectionRequested()
            onMoveDown: layout.focusContent(layout.currentIndex)
            trailingItem: layoutBell

            NewSeasonsBell {
                id: layoutBell
                objectName: "layoutNewSeasonsBell"
                x: topNavigation.trailingSlotX
                anchors.verticalCenter: parent.verticalCenter
                KeyNavigation.left: topNavigation.itemFor(5)
                // Gone with the top bar on a phone form: the destination's content takes the focus.
                onFocusHandOverWanted: if (!layout.desktop) layout.focusContent(layout.currentIndex)
            }
        }

        // Built only where it shows: hidden, it would still restyle and animate its items at each switch.
        Loader {
            anchors.fill: parent
            active: !layout.desktop
            sourceComponent: MobileBottomNav {
                currentIndex: layout.currentIndex
                visibility: navVisibility
                blurSource: destinationStack
                onTapped: (index) => layout.tapBottomBar(index)
            }
        }
    }

    SnackBarHost { id: snackBars; bottomInset: layout.bottomBarSpace }

    ReminderDialog {
        id: reminderDialog
        backdropSource: backScope
        onIgnore: { controller.ignoreReminder(); close() }
        onWatch: { controller.watchReminder(); close() }
        onClosed: controller.reminderDialogClosed()
    }

    Component {
        id: searchComponent
        SearchScreen {
            property int destinationIndex: 4
            objectName: "page-4"
            shownAsDestination: visible && layout.currentIndex === 4
            topInset: layout.desktop ? layout.contentTopInset : 0
            bottomInset: layout.bottomBarSpace
            bottomNavVisibility: navVisibility
            onFocusTopNavigation: layout.desktop ? function() { layout.focusTopNavigation(4) } : null
            onOpenChannelRequested: (channelId, channelName) => layout.openPlayerRequested(channelId, channelName)
            onOpenMovieRequested: (movieId, title) => layout.openMovieDetailRequested(movieId, title)
            onOpenSeriesRequested: (seriesId, title) => layout.openSeriesDetailRequested(seriesId, title)
            onNoticeRequested: (kind, text) => snackBars.show(kind, text)
        }
    }

    Component {
        id: liveTvComponent
        LiveTvScreen {
            objectName: "page-1"
            shownAsDestination: visible && layout.currentIndex === 1
            topInset: layout.desktop ? layout.contentTopInset : 0
            bottomInset: layout.bottomBarSpace
            bottomNavVisibility: navVisibility
            onFocusTopNavigation: layout.desktop ? function() { layout.focusTopNavigation(1) } : null
            onNoticeRequested: (kind, text) => snackBars.show(kind, text)
            onGuideRequested: group => layout.guideRequested(group)
            onGridGuideRequested: group => layout.gridGuideRequested(group)
        }
    }

    Component {
        id: sportComponent
        SportHubScreen {
            property int destinationIndex: 6
            objectName: "page-6"
            shownAsDestination: visible && layout.currentIndex === 6
            topInset: layout.desktop ? layout.contentTopInset : 0
            bottomInset: layout.bottomBarSpace
            bottomNavVisibility: navVisibility
            onFocusTopNavigation: layout.desktop ? function() { layout.focusTopNavigation(6) } : null
            onNoticeRequested: (kind, text) => snackBars.show(kind, text)
        }
    }

    // Home draws its own header, the same as the layout's, with its own home tab.
    Component {
        id: homeComponent
        HomeScreen {
            phone: !layout.desktop
            headerTop: layout.headerTop
            compactHeader: layout.compactHeader
            headerItems: controller.topNavItems
            profileName: layout.profileName
            bottomInset: layout.bottomBarSpace
            bottomNavVisibility: navVisibility
            backdropSource: backScope
            onDestinationActivated: (destination) => layout.selectDestination(destination)
            onProfileActivated: layout.profileSelectionRequested()
            onOpenMovieDetailRequested: (movieId, title) => layout.openMovieDetailRequested(movieId, title)
            onOpenSeriesDetailRequested: (seriesId, title) => layout.openSeriesDetailRequested(seriesId, title)
            onNoticeRequested: (kind, text) => snackBars.show(kind, text)
            onFavoritesRequested: layout.favoritesRequested()
            onContinueWatchingRequested: layout.continueWatchingRequested()
            Component.onCompleted: if (layout.desktop) Qt.callLater(function() { header.focusItem(0) })
        }
    }

    Component {
        id: seriesComponent
        SeriesScreen {
            objectName: "page-3"
            topInset: layout.desktop ? layout.contentTopInset : 0
            bottomInset: layout.bottomBarSpace
            bottomNavVisibility: navVisibility
            onFocusTopNavigation: layout.desktop ? function() { layout.focusTopNavigation(3) } : null
            onOpenSeriesRequested: (seriesId, title) => layout.openSeriesDetailRequested(seriesId, title)
        }
    }

    Component {
        id: moviesComponent
        MoviesScreen {
            objectName: "page-2"
            shownAsDestination: visible && layout.currentIndex === 2
            topInset: layout.desktop ? layout.contentTopInset : 0
            bottomInset: layout.bottomBarSpace
            bottomNavVisibility: navVisibility
            onFocusTopNavigation: layout.desktop ? function() { layout.focusTopNavigation(2) } : null
            onNoticeRequested: (kind, text) => snackBars.show(kind, text)
            onOpenMovieRequested: (movieId, title) => layout.openMovieDetailRequested(movieId, title)
        }
    }

    Component.onCompleted: {
        layout.previousIndex = layout.currentIndex
        layout.buildInBackground = true
        controller.start()
        // The layout may be gone by then (signed out at once, the window closed).
        Qt.callLater(function() {
            if (!controller)
                return
            controller.firstFrame()
            if (layout.desktop)
                layout.focusTopNavigation(layout.currentIndex)
            else
                layout.focusContent(layout.currentIndex)
        })
    }

    Component {
        id: settingsComponent
        SettingsScreenRedesigned {
            objectName: "page-5"
            topInset: layout.desktop ? layout.contentTopInset : 0
            bottomInset: layout.bottomBarSpace
            profileName: layout.profileName
            backdropSource: backScope
            onFocusTopNavigation: layout.desktop ? function() { layout.focusTopNavigation(5) } : null
            onPageRequested: (page, properties) => layout.settingsPageRequested(page, properties)
            onManageSourcesRequested: layout.manageSourcesRequested()
            onNoticeRequested: (kind, text) => snackBars.show(kind, text)
        }
    }
}
