import QtQuick
import QtQuick.Controls.Basic
import Orvik

// The part of the search page below the header: the landing view with the recent searches, the loading,
// no-results and failure views, or up to three rails of results (channels, movies, series). The movies
// and series rails ask for the next relevance page as focus or scrolling nears their end.
FocusScope {
    id: view

    property SearchScreenModel model: null
    property bool tvMode: Responsive.isTV
    // The page's pending first-result focus request, 0 for none.
    property int focusFirstResultRequest: 0
    readonly property int kind: model ? model.viewKind : SearchScreenModel.Landing
    readonly property real layoutGap: Responsive.isDesktop ? 24 : (Responsive.deviceType === 1 ? 20 : 12)
    readonly property real posterWidth: Responsive.posterWidth
    readonly property real channelCardWidth: tvMode ? 240 : Responsive.channelCardWidth
    readonly property var rails: [channelsRail, moviesRail, seriesRail]
    property int handledRequest: 0

    signal focusRequestHandled()
    signal historySelected(string text)
    // Up from the first rail or the recent searches.
    signal leaveUp()
    // A rail or chip took the focus: the page scrolls it into view.
    signal itemShown(Item item)

    implicitHeight: kind === SearchScreenModel.Landing ? landing.implicitHeight
                  : kind === SearchScreenModel.Loading ? loading.implicitHeight
                  : kind === SearchScreenModel.Empty ? empty.implicitHeight
                  : kind === SearchScreenModel.Failure ? failure.implicitHeight
                  : results.implicitHeight

    function shownRails() {
        return rails.filter(function(rail) { return rail.visible })
    }
    // The first rail shown takes a request it has not handled yet, after the frame.
    function takeFocusRequest() {
        if (focusFirstResultRequest === 0 || focusFirstResultRequest === handledRequest || kind !== SearchScreenModel.Results)
            return
        const first = shownRails()[0]
        if (!first)
            return
        handledRequest = focusFirstResultRequest
        Qt.callLater(function() {
            if (first.visible && first.focusFirstItem())
                view.focusRequestHandled()
        })
    }
    // The first recent search when there is one.
    function focusLanding() {
        const chip = chipRepeater.itemAt(0)
        if (!chip || !recent.visible)
            return false
        chip.forceActiveFocus()
        return true
    }
    function focusChip(index, event) {
        const chip = chipRepeater.itemAt(index)
        event.accepted = chip !== null
        if (chip)
            chip.forceActiveFocus()
    }
    function moveBetweenRails(rail, forward) {
        const shown = shownRails()
        const next = shown.indexOf(rail) + (forward ? 1 : -1)
        if (next < 0) {
            view.leaveUp()
            return true
        }
        if (next >= shown.length)
            return false
        shown[next].focusFirstItem()
        return true
    }
    onFocusFirstResultRequestChanged: {
        if (focusFirstResultRequest === 0)
            handledRequest = 0
        takeFocusRequest()
    }
    onKindChanged: takeFocusRequest()

    // A rail of one category of results.
    component ResultRail: CarouselRow {
        id: rail
        property SearchResultListModel cards: null
        property string section: ""
        property int category: -1
        property bool channelCards: false
        signal chosen(int row)

        width: view.width
        visible: cards !== null && cards.count > 0
        model: cards ? cards.count : 0
        title: view.model ? view.model.sectionTitle(section, cards ? cards.count : 0, view.tvMode) : ""
        compactHeader: view.tvMode
        onBackAtStart: function() { return false }
        onItemFocused: (index) => {
            if (category >= 0)
                view.model.railItemFocused(category, index)
        }
        onActiveFocusChanged: if (activeFocus) view.itemShown(rail)
        Keys.onUpPressed: (event) => { event.accepted = view.moveBetweenRails(rail, false) }
        Keys.onDownPressed: (event) => { event.accepted = view.moveBetweenRails(rail, true) }
        Connections {
            target: rail.list
            enabled: rail.category >= 0
            function onContentXChanged() {
                const list = rail.list
                const end = list.originX + list.contentWidth + list.rightMargin
                view.model.railScrolled(rail.category, end - (list.contentX + list.width), rail.itemWidth + rail.gutter)
            }
        }
        delegate: Component {
            MediaCard {
                property int itemIndex: 0
                readonly property int row: itemIndex
                objectName: "searchCard-" + rail.section + "-" + row
                channel: rail.channelCards
                cardWidth: rail.itemWidth
                title: rail.cards.revision, rail.cards.titleAt(row)
                imageUrl: rail.cards.revision, rail.cards.imageAt(row)
                rating: rail.cards.revision, rail.cards.ratingAt(row)
                onTapped: rail.chosen(row)
            }
        }
    }

    // Landing: what the page is for and the recent searches.
    Column {
        id: landing
        objectName: "searchLanding"
        visible: view.kind === SearchScreenModel.Landing
        x: Responsive.safePadding
        width: view.width - 2 * Responsive.safePadding
        spacing: 0

        Column {
            width: parent.width
            spacing: 12
            topPadding: 24
            AppIconGlyph { codePoint: AppIcons.magnifyingGlass; size: Responsive.isDesktop ? 64 : 48; color: AppColors.textSecondary }
            StyledText {
                width: parent.width
                text: AppTexts.l10n.searchLandingTitle
                textStyle: AppTextStyles.h2
                wrapMode: Text.WordWrap
            }
            StyledText {
                width: parent.width
                text: view.tvMode ? AppTexts.l10n.searchLandingHintTv : AppTexts.l10n.searchLandingHint
                textStyle: AppTextStyles.bodyMedium
                color: AppColors.textSecondary
                wrapMode: Text.WordWrap
            }
        }
        Column {
            id: recent
            visible: view.model !== null && view.model.history.length > 0
            width: parent.width
            topPadding: Responsive.isDesktop ? 48 : 24
            spacing: 16
            StyledText {
                text: AppTexts.l10n.recentSearches
                textStyle: AppTextStyles.sectionTitle
            }
            Flow {
                id: chips
                width: parent.width
                spacing: 12
                Repeater {
                    id: chipRepeater
                    model: view.model ? view.model.history : []
                    delegate: FocusableScaleWidget {
                        id: chip
                        required property string modelData
                        required property int index
                        objectName: "recentSearch-" + index
                        focusScale: 1.05
                        borderRadius: 8
                        tooltip: modelData
                        onTapped: view.historySelected(modelData)
                        onActiveFocusChanged: if (activeFocus) view.itemShown(chip)
                        Keys.onUpPressed: (event) => { view.leaveUp(); event.accepted = true }
                        Keys.onLeftPressed: (event) => view.focusChip(index - 1, event)
                        Keys.onRightPressed: (event) => view.focusChip(index + 1, event)
                        Rectangle {
                            width: chipRow.implicitWidth + 32
                            height: chipRow.implicitHeight + 24
                            radius: 8
                            color: AppColors.surface2
                            border.width: 1
                            border.color: AppColors.border
                            Row {
                                id: chipRow
                                anchors.centerIn: parent
                                spacing: 8
                                AppIconGlyph {
                                    anchors.verticalCenter: parent.verticalCenter
                                    codePoint: 0xE1A0 // clock, turning back
                                    size: 18
                                    color: AppColors.textSecondary
                                }
                                StyledText {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: chip.modelData
                                    textStyle: AppTextStyles.bodyMedium
                                    color: AppColors.textPrimary
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // A search without results yet.
    Column {
        id: loading
        objectName: "searchLoading"
        visible: view.kind === SearchScreenModel.Loading
        x: Responsive.safePadding
        width: view.width - 2 * Responsive.safePadding
        topPadding: 48
        spacing: 24
        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            running: loading.visible
            palette.dark: AppColors.accent
        }
        StyledText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: AppTexts.l10n.searching
            textStyle: AppTextStyles.bodyMedium
            color: AppColors.textSecondary
        }
    }

    Column {
        id: empty
        objectName: "searchEmpty"
        visible: view.kind === SearchScreenModel.Empty
        x: Responsive.safePadding
        width: view.width - 2 * Responsive.safePadding
        topPadding: 24
        spacing: 12
        AppIconGlyph { codePoint: 0xE30E; size: Responsive.isDesktop ? 64 : 48; color: AppColors.textSecondary } // magnifying glass, minus
        StyledText {
            width: parent.width
            text: view.model ? AppTexts.l10n.searchNoResultsFor(view.model.query) : ""
            textStyle: AppTextStyles.h2
            wrapMode: Text.WordWrap
        }
        StyledText {
            width: parent.width
            text: AppTexts.l10n.tryDifferentKeywords
            textStyle: AppTextStyles.bodyMedium
            color: AppColors.textSecondary
        }
    }

    Column {
        id: failure
        objectName: "searchFailure"
        visible: view.kind === SearchScreenModel.Failure
        x: Responsive.safePadding
        width: view.width - 2 * Responsive.safePadding
        topPadding: Responsive.isDesktop ? 48 : 24
        spacing: 0
        AppIconGlyph {
            anchors.horizontalCenter: parent.horizontalCenter
            codePoint: AppIcons.warningCircle
            size: Responsive.isDesktop ? 80 : 60
            color: "#CF6679"
        }
        Item { width: 1; height: Responsive.isDesktop ? 24 : 16 }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: AppTexts.l10n.searchError
            font.family: AppTextStyles.h2.font.family
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: AppColors.textPrimary
        }
        Item { width: 1; height: 8 }
        StyledText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: !view.model ? "" : view.model.failureKind === 0 ? AppTexts.l10n.noInternetConnection
                                   : view.model.failureKind === 1 ? AppTexts.l10n.connectionTimedOut
                                   : AppTexts.l10n.searchUnavailable
            textStyle: AppTextStyles.bodyMedium
            color: AppColors.textSecondary
        }
    }

    Column {
        id: results
        objectName: "searchResults"
        visible: view.kind === SearchScreenModel.Results
        width: view.width
        spacing: 0

        // A newer search is running under the results shown.
        Item {
            visible: view.model !== null && view.model.isLoading
            width: parent.width
            height: 6
            clip: true
            Rectangle {
                id: sweep
                width: parent.width / 3
                height: 2
                color: AppColors.accent
                NumberAnimation on x {
                    running: sweep.parent.visible
                    loops: Animation.Infinite
                    from: -sweep.width
                    to: results.width
                    duration: 1200
                }
            }
        }

        ResultRail {
            id: channelsRail
            objectName: "searchChannelsRail"
            cards: view.model ? view.model.channels : null
            section: AppTexts.l10n.searchChannelsSection
            channelCards: true
            itemWidth: view.channelCardWidth
            itemHeight: view.channelCardWidth * 9 / 16 + 40
            onChosen: (row) => view.model.openChannel(row)
        }
        Item { visible: channelsRail.visible && (moviesRail.visible || seriesRail.visible); width: 1; height: 12 }
        ResultRail {
            id: moviesRail
            objectName: "searchMoviesRail"
            cards: view.model ? view.model.movies : null
            section: AppTexts.l10n.searchMoviesSection
            category: SearchScreenModel.Movies
            itemWidth: view.posterWidth
            itemHeight: view.posterWidth * 1.5
            onChosen: (row) => view.model.openMovie(row)
        }
        Item { visible: moviesRail.visible && seriesRail.visible; width: 1; height: 12 }
        ResultRail {
            id: seriesRail
            objectName: "searchSeriesRail"
            cards: view.model ? view.model.series : null
            section: AppTexts.l10n.searchSeriesSection
            category: SearchScreenModel.Series
            itemWidth: view.posterWidth
            itemHeight: view.posterWidth * 1.5
            onChosen: (row) => view.model.openSeries(row)
        }
        Item { width: 1; height: Responsive.isDesktop ? 48 : (Responsive.deviceType === 1 ? 36 : 24) }
    }

    Connections {
        target: view.model ? view.model.channels : null
        function onCountChanged() { view.takeFocusRequest() }
    }
    Connections {
        target: view.model ? view.model.movies : null
        function onCountChanged() { view.takeFocusRequest() }
    }
    Connections {
        target: view.model ? view.model.series : null
        function onCountChanged() { view.takeFocusRequest() }
    }
}
