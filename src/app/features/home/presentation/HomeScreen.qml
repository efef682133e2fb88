import QtQuick
import Orvik

// The home page. On desktop windows the hero fills the window behind everything: the focused title's
// backdrop, the top bar, and the title block; the rails fill the rest below it and are scrolled by code
// only, as the focus walks them. On phones and tablets one scrolling list holds a hero banner and the
// rails of poster cards. Down and Up move between the top bar and the rails, Back on a rail's first card
// jumps to the topmost rail above that takes focus, else to the Home tab.
FocusScope {
    id: home

    property int destinationIndex: 0
    property bool phone: false
    property real headerTop: 18
    property bool compactHeader: false
    property var headerItems: []
    property string profileName: ""
    property real bottomInset: 0
    // The system status bar drawn over the top of the window, where there is one.
    property real statusInset: 0
    property var bottomNavVisibility: null
    property Item backdropSource: null
    // The focus when a card was last activated: a tapped new release hands the focus on from it.
    property Item tappedFocusNode: null
    // The desktop form's backdrop fills the window: the main layout draws no background under it.
    readonly property bool coversWindow: !phone
    readonly property alias spotlight: spotlight
    readonly property alias header: header
    readonly property alias model: homeModel
    readonly property alias regions: regions
    readonly property real sectionGap: phone ? (Responsive.isMobile ? 24 : 36) : 32
    readonly property real cardWidth: phone ? Responsive.carouselPosterWidth : Responsive.immersiveCardWidth
    readonly property real cardHeight: phone ? Responsive.carouselPosterHeight : cardWidth * 0.5625
    readonly property var sections: [newReleasesRail, continueWatchingRail, myListRail, popularMoviesRail,
                                     popularSeriesRail, recentMoviesRail, recentSeriesRail]
    // What Up and Down walk, top to bottom: the rails and, on phones and tablets, the Sport Hub shortcut
    // and the downloads rail.
    readonly property var keyOrder: [sportHubShortcut, newReleasesRail, continueWatchingRail, downloadsRail, myListRail,
                                     popularMoviesRail, popularSeriesRail, recentMoviesRail, recentSeriesRail]

    signal destinationActivated(int destination)
    signal profileActivated()
    signal openMovieDetailRequested(double movieId, string title)
    signal openSeriesDetailRequested(double seriesId, string title)
    signal noticeRequested(string kind, string text)
    signal favoritesRequested()
    signal continueWatchingRequested()

    objectName: "page-0"

    // Asked by the splash while its curtain covers the home: true once nothing holds the first screen.
    function firstScreenReady() {
        return homeModel.revealBlockers(spotlight.debouncePending, spotlight.preparations).length === 0
    }
    function beginReveal() { homeModel.beginReveal() }
    function focusContent() {
        for (const section of keyOrder)
            if (section.takeFocus())
                return true
        return false
    }
    function focusFirstNewRelease() {
        if (!newReleasesRail.focusable || !newReleasesRail.row.focusFirstItem())
            return false
        regions.markInitialFocusHandled(HomeFocusRegions.NewReleases)
        return true
    }
    function scrollToTop() { railsArea.scrollTo(0) }
    // Up or Down out of a rail: the next rail that takes focus that way, else the top bar going up.
    function leaveRail(section, direction) {
        const start = keyOrder.indexOf(section)
        for (let index = start + direction; index >= 0 && index < keyOrder.length; index += direction)
            if (keyOrder[index].takeFocus())
                return true
        return direction < 0 && focusHomeTab()
    }
    // A rail that empties under the focus gives it to the next rail down, else up.
    function leaveEmptiedRail(section) {
        if (!leaveRail(section, 1))
            leaveRail(section, -1)
    }
    // The card at `index` of `count` is about to leave its rail: its left neighbour takes the focus
    // when it was the last, the next rail when it was alone; only while `node` still owns the focus.
    function handOffFromLeavingCard(section, node, count, index) {
        if (count > 1)
            FocusMoves.handOffFocusFromRemovedCard(node, count, index, FocusMoves.Down)
        else if (FocusMoves.ownsFocusOnReturn(node))
            leaveEmptiedRail(section)
    }
    // Back on a rail's first card: the first card of the topmost rail above it that takes focus, else
    // the Home tab.
    function backFromRailStart(section) {
        for (const region of regions.railsAbove(section.region))
            if (sectionOf(region).takeFirstCard())
                return true
        return focusHomeTab()
    }
    // Below the first two rails that show when the page is built, a rail is out of sight.
    function outOfSightAtStart(section) {
        let shownAbove = 0
        for (const other of sections) {
            if (other === section)
                return shownAbove >= 2
            if (other.shown)
                ++shownAbove
        }
        return false
    }
    function sectionOf(region) {
        for (const section of sections)
            if (section.region === region)
                return section
        return null
    }
    // One wheel notch over the rails moves one region; the focus stays where it is.
    function wheelStep(deltaY) {
        const target = regions.wheelStep(deltaY)
        if (target < 0)
            return
        if (target === HomeFocusRegions.Hero)
            scrollToTop()
        else
            ScrollReveal.alignInNearestList(sectionOf(target), 0.08, 320)
    }
    // Any control of the top bar took the focus: the hero is the region, nothing new is prepared.
    function topBarFocused() {
        regions.activate(HomeFocusRegions.Hero)
        spotlight.clear()
        scrollToTop()
    }
    // On a phone, above the rails: the banner's Play, else the profile button.
    function focusHomeTab() {
        if (phone)
            return phoneHero.item !== null && phoneHero.item.focusTop()
        header.focusItem(0)
        return true
    }
    function showCard(section, index, card) {
        spotlight.userInteraction()
        spotlight.selectInRail(card, section.rail, index)
    }
    function askRemoval(section, index, cardItem) {
        const railName = section.rail.railName
        const dialog = removalDialog.use()
        dialog.railName = railName
        dialog.itemKey = homeModel.removalKey(railName, index)
        dialog.itemName = homeModel.removalName(railName, index)
        dialog.cardItem = cardItem
        homeModel.removalDialogShown()
        dialog.ask(homeModel.removalTitle(railName), homeModel.removalMessage(railName, index))
    }

    // A key no view of the home took also ends the cinematic state, and goes on; Down with no rail or
    // top bar focused (the phone form has no top bar to come down from) enters the rails.
    Keys.onPressed: (event) => {
        interactions.interacted()
        event.accepted = event.key === Qt.Key_Down && focusContent()
    }

    HomeFocusRegions { id: regions }
    HomeInteractionListener {
        id: interactions
        anchors.fill: parent
        spotlight: home.spotlight
    }
    HomeSpotlight {
        id: spotlight
        // The splash curtain disables the content it covers: no trailer plays under it.
        previewEnabled: !home.phone && home.visible && home.enabled
    }
    HomeScreenModel {
        id: homeModel
        onOpenMovieDetailRequested: (movieId, title) => home.openMovieDetailRequested(movieId, title)
        onOpenSeriesDetailRequested: (seriesId, title) => home.openSeriesDetailRequested(seriesId, title)
        onNoticeRequested: (kind, text) => home.noticeRequested(kind, text)
        onCardRemoved: (row, count) => FocusMoves.handOffFocusFromRemovedCard(removalDialog.item.cardItem, count, row)
        onNewReleaseLeaving: (row, count) => home.handOffFromLeavingCard(newReleasesRail, home.tappedFocusNode, count, row)
        onOpenSeriesAtSeasonRequested: (seriesId, title, season) => PageNavigator.openSeries(seriesId, title, season)
    }
    // The hero starts on the first popular movie, until a card takes the focus.
    Connections {
        target: homeModel.popularMovies
        function onRevisionChanged() {
            if (homeModel.popularMovies.count > 0)
                spotlight.showFirst(homeModel.popularMovies.card(0))
        }
    }
    Component.onCompleted: if (homeModel.popularMovies.count > 0) spotlight.showFirst(homeModel.popularMovies.card(0))

    // The backdrop alone covers the window (the main layout draws no background under it), with the
    // focused title's trailer between its picture and its shades once the dwell has passed.
    HomeSpotlightBackdrop {
        objectName: "homeBackdrop"
        anchors.fill: parent
        visible: !home.phone
        spotlight: home.spotlight
        HomeSpotlightTrailerLayer {
            objectName: "homeTrailerLayer"
            anchors.fill: parent
            spotlight: home.spotlight
        }
    }

    // The top bar and the spotlight's title block; while the trailer plays cinematic the bar fades out
    // and takes no input.
    HomeSpotlightOverlay {
        id: overlay
        objectName: "homeSpotlightOverlay"
        visible: !home.phone
        width: parent.width
        height: visible ? implicitHeight : 0
        z: 2
        headerTop: home.headerTop
        spotlight: home.spotlight

        TopNavigation {
            id: header
            objectName: "homeHeader"
            visible: !home.phone
            enabled: visible
            focus: !home.phone
            width: parent.width
            compact: home.compactHeader
            items: home.headerItems
            currentIndex: 0
            profileName: home.profileName
            onDestinationActivated: (destination) => home.destinationActivated(destination)
            onProfileActivated: home.profileActivated()
            onMoveDown: home.focusContent()
            leadingItem: profileButton
            trailingItem: bell
            onNavigationFocused: home.topBarFocused()
        }
        // Home's own ends of the top bar: the profile pill (back to the profile selection) and the
        // new-seasons bell, left of the clock. Down from either goes to the rails as from the bar's items.
        HomeProfileButton {
            id: profileButton
            visible: !home.phone
            showsName: true
            onProfileSelectionRequested: home.profileActivated()
            compact: home.compactHeader
            x: header.x + (home.compactHeader ? 10 : 14)
            z: 1
            anchors.verticalCenter: header.verticalCenter
            KeyNavigation.right: header.itemFor(0)
            Keys.onDownPressed: home.focusContent()
            onActiveFocusChanged: if (activeFocus) home.topBarFocused()
        }
        NewSeasonsBell {
            id: bell
            visible: !home.phone
            x: header.x + header.trailingSlotX
            z: 1
            anchors.verticalCenter: header.verticalCenter
            KeyNavigation.left: header.itemFor(5)
            // Hidden only by the phone form, which has a bell and a top of its own.
            onFocusHandOverWanted: if (home.phone) home.focusHomeTab()
            // Every press goes to the first new release, when there is one.
            Keys.onDownPressed: (event) => {
                if (event.isAutoRepeat || !home.focusFirstNewRelease())
                    home.focusContent()
            }
            onActiveFocusChanged: if (activeFocus) home.topBarFocused()
        }
    }

    // Behind the desktop rails the backdrop darkens towards the bottom, so the cards stand out.
    Rectangle {
        visible: !home.phone
        y: railsVeil.y
        width: railsVeil.width
        height: railsVeil.height
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 0.3; color: Qt.rgba(0, 0, 0, 0.34) }
            GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.72) }
        }
    }

    HomeCinematicVeil {
        id: railsVeil
        y: home.phone ? 0 : overlay.height
        width: parent.width
        height: parent.height - y
        cinematic: spotlight.cinematic

        Flickable {
            id: railsArea
            objectName: "homeRails"
            width: railsVeil.width
            height: railsVeil.height
            clip: !home.phone
            interactive: home.phone
            boundsBehavior: Flickable.StopAtBounds
            contentWidth: width
            contentHeight: railsColumn.height
            focus: true

            WheelHandler {
                enabled: !home.phone
                acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
                onWheel: (event) => home.wheelStep(-event.angleDelta.y)
            }
            function scrollTo(offset) {
                scrollAnimation.to = Math.max(0, Math.min(offset, contentHeight - height))
                scrollAnimation.restart()
            }
            NumberAnimation {
                id: scrollAnimation
                target: railsArea
                property: "contentY"
                duration: AppMotion.duration(280)
                easing.type: Easing.OutCubic
            }

            Column {
                id: railsColumn
                width: railsArea.width
                bottomPadding: home.sectionGap + (home.phone ? 108 + home.bottomInset : 0)

                // The phone form's banner, never built on the desktop form: a sketch while popular films
                // load or the first spotlight is prepared, "No content available" without any.
                Loader {
                    id: phoneHero
                    objectName: "homePhoneHero"
                    active: home.phone
                    visible: active
                    width: parent.width
                    sourceComponent: Item {
                        readonly property string spotlightKey: spotlight.presentation.key || ""
                        // Read again whenever a rail that holds films changes.
                        readonly property int filmsRevision: homeModel.popularMovies.revision + homeModel.recentMovies.revision
                                                             + homeModel.continueWatching.revision + homeModel.myList.revision
                        readonly property bool hasMovie: filmsRevision >= 0 && homeModel.hasSpotlightMovie(spotlightKey)
                        width: railsColumn.width
                        height: spotlight.hasPresentation ? banner.height : placeholder.height
                        // A tap on the bell or the profile button stays theirs: the banner under them does
                        // not open its film as well. Seen at each press, after the controls saw it.
                        property bool pressOnControls: false
                        function focusTop() {
                            railsArea.scrollTo(0)
                            if (!banner.focusPlay())
                                phoneProfile.forceActiveFocus()
                            return true
                        }
                        // The bell and the profile button above Play, the rails below: the arrows that the
                        // banner's controls leave.
                        readonly property bool controlsFocused: phoneProfile.activeFocus || phoneBell.activeFocus
                        Keys.onUpPressed: (event) => {
                            event.accepted = !controlsFocused
                            if (event.accepted)
                                phoneProfile.forceActiveFocus()
                        }
                        Keys.onDownPressed: (event) => {
                            event.accepted = (controlsFocused && banner.focusPlay()) || home.focusContent()
                        }
                        PointHandler { onActiveChanged: if (active) parent.pressOnControls = controlsPoint.active }

                        HeroBanner {
                            id: banner
                            objectName: "homePhoneBanner"
                            visible: spotlight.hasPresentation
                            width: parent.width
                            spotlight: home.spotlight
                            showPlay: parent.hasMovie
                            onPlayRequested: homeModel.playSpotlightMovie(parent.spotlightKey)
                            onTapped: if (!parent.pressOnControls) homeModel.openSpotlightMovie(parent.spotlightKey)
                        }
                        HomeHeroPlaceholder {
                            id: placeholder
                            visible: !spotlight.hasPresentation
                            width: parent.width
                            loading: homeModel.popularMovies.status === HomeRailModel.Loading
                                     || (homeModel.popularMovies.status === HomeRailModel.Items && homeModel.popularMovies.count > 0)
                        }
                        Row {
                            y: home.statusInset + 6
                            anchors.right: parent.right
                            anchors.rightMargin: Responsive.safePadding - 6
                            spacing: 8
                            NewSeasonsBell {
                                id: phoneBell
                                overlay: true
                                visible: phoneBell.model.count > 0
                                onFocusHandOverWanted: phoneProfile.forceActiveFocus(Qt.OtherFocusReason)
                                KeyNavigation.right: phoneProfile
                            }
                            HomeProfileButton {
                                id: phoneProfile
                                objectName: "homePhoneProfileButton"
                                KeyNavigation.left: phoneBell.visible ? phoneBell : null
                            }
                            PointHandler { id: controlsPoint }
                        }
                    }
                }
                Loader {
                    id: sportHubShortcut
                    active: home.phone && homeModel.sportHubShortcutShown
                    visible: active
                    width: parent.width
                    function takeFocus() { return item !== null && item.takeFocus() }
                    sourceComponent: SportHubShortcutCard {
                        width: railsColumn.width
                        onLeaveRequested: (direction) => home.leaveRail(sportHubShortcut, direction)
                    }
                }
                Item {
                    width: 1
                    height: home.phone ? 16 : 40
                }
                HomeRailSection {
                    id: newReleasesRail
                    width: parent.width
                    // The profile's news alone: no loading row, and no gap without them.
                    keepsGapWithoutCards: false
                    showsLoadingRow: false
                    cardsDeferred: home.outOfSightAtStart(newReleasesRail)
                    region: HomeFocusRegions.NewReleases
                    rail: homeModel.newReleases
                    title: AppTexts.l10n.newSeasonsTitle
                    handsOffWhenEmptied: true
                    onSeeAll: function() { home.destinationActivated(3) }
                }
                HomeRailSection {
                    id: continueWatchingRail
                    width: parent.width
                    cardsDeferred: home.outOfSightAtStart(continueWatchingRail)
                    region: HomeFocusRegions.ContinueWatching
                    rail: homeModel.continueWatching
                    title: AppTexts.l10n.continueWatchingTitle
                    helperText: AppTexts.l10n.homeContinueWatchingHint
                    removable: true
                    onSeeAll: function() { home.continueWatchingRequested() }
                }
                // Phones and tablets only; the loader is what the page's key walk steps through.
                Loader {
                    id: downloadsRail
                    active: home.phone
                    visible: active
                    width: parent.width
                    height: item ? item.height : 0
                    function takeFocus() { return item !== null && item.takeFocus() }
                    sourceComponent: HomeDownloadsRail {
                        width: railsColumn.width
                        posterWidth: home.cardWidth
                        posterHeight: home.cardHeight
                        gap: home.sectionGap
                        onLeaveRequested: (direction) => home.leaveRail(downloadsRail, direction)
                        onEmptiedUnderFocus: home.leaveEmptiedRail(downloadsRail)
                    }
                }
                HomeRailSection {
                    id: myListRail
                    width: parent.width
                    cardsDeferred: home.outOfSightAtStart(myListRail)
                    region: HomeFocusRegions.MyList
                    rail: homeModel.myList
                    title: AppTexts.l10n.myList
                    helperText: AppTexts.l10n.homeMyListHint
                    removable: true
                    onSeeAll: function() { home.favoritesRequested() }
                }
                HomeRailSection {
                    id: popularMoviesRail
                    width: parent.width
                    cardsDeferred: home.outOfSightAtStart(popularMoviesRail)
                    region: HomeFocusRegions.PopularMovies
                    rail: homeModel.popularMovies
                    title: AppTexts.l10n.homeRailPopularMovies
                    onSeeAll: function() { home.destinationActivated(2) }
                }
                HomeRailSection {
                    id: popularSeriesRail
                    width: parent.width
                    cardsDeferred: home.outOfSightAtStart(popularSeriesRail)
                    region: HomeFocusRegions.PopularSeries
                    rail: homeModel.popularSeries
                    title: AppTexts.l10n.homeRailPopularSeries
                    onSeeAll: function() { home.destinationActivated(3) }
                }
                HomeRailSection {
                    id: recentMoviesRail
                    width: parent.width
                    cardsDeferred: home.outOfSightAtStart(recentMoviesRail)
                    region: HomeFocusRegions.RecentlyAdded
                    rail: homeModel.recentMovies
                    title: AppTexts.l10n.homeRailRecentMovies
                }
                HomeRailSection {
                    id: recentSeriesRail
                    width: parent.width
                    cardsDeferred: home.outOfSightAtStart(recentSeriesRail)
                    region: HomeFocusRegions.RecentlyAddedSeries
                    rail: homeModel.recentSeries
                    title: AppTexts.l10n.homeRailRecentSeries
                    onSeeAll: function() { home.destinationActivated(3) }
                }
            }
        }
    }

    Item {
        visible: !home.phone
        y: railsVeil.y
        width: railsVeil.width
        height: railsVeil.height
        HomeRailsBottomFade {}
    }

    // What every rail shares: its card size, its hand-overs to the page.
    Repeater {
        model: home.sections
        delegate: Item {
            required property var modelData
            Component.onCompleted: regions.setPresent(modelData.region, modelData.focusable)
            Binding { target: modelData; property: "poster"; value: home.phone }
            Binding { target: modelData; property: "cardWidth"; value: home.cardWidth }
            Binding { target: modelData; property: "cardHeight"; value: home.cardHeight }
            Binding { target: modelData; property: "gap"; value: home.sectionGap }
            Binding { target: modelData; property: "page"; value: home }
            Connections {
                target: modelData
                function onFocusableChanged() { regions.setPresent(modelData.region, modelData.focusable) }
                function onCardFocused(index, card) {
                    regions.activate(modelData.region)
                    homeModel.cardFocused(modelData.rail.railName, index)
                    home.showCard(modelData, index, card)
                }
                function onActivated(index) {
                    home.tappedFocusNode = home.Window.activeFocusItem
                    homeModel.activate(modelData.rail.railName, index)
                }
                function onLeaveRequested(direction) { home.leaveRail(modelData, direction) }
                function onEmptiedUnderFocus() { home.leaveEmptiedRail(modelData) }
                function onRetryRequested() { homeModel.retry(modelData.rail.railName) }
                function onRemovalRequested(index, cardItem) { home.askRemoval(modelData, index, cardItem) }
            }
        }
    }

    HomeStatusBarVeil {
        visible: home.phone
        width: parent.width
        height: home.statusInset
        page: railsArea
    }

    // Built the first time a card's removal is asked.
    FirstUseLoader {
        id: removalDialog
        // It carries the card it names, not its row: the rail may reload while it is open.
        sourceComponent: RemovalConfirmationDialog {
            property string railName: ""
            property string itemKey: ""
            property string itemName: ""
            property Item cardItem: null
            backdropSource: home.backdropSource
            onAnswered: (confirmed) => {
                if (!confirmed) {
                    homeModel.removalDialogShown()
                    return
                }
                homeModel.remove(railName, itemKey, itemName)
            }
        }
    }
}
