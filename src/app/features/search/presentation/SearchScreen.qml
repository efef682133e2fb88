import QtQuick
import Orvik

// The global search page, destination 4 of the main layout: the query field, a notice while content is
// still loading, and the results below. Every edit goes to the global search; Enter also records the
// query in the recent searches. Down from the field goes to the first result (as soon as there is one),
// Up to the top navigation; on TV, back clears the query, then leaves for the top navigation.
FocusScope {
    id: screen

    // Moves focus to the Search item of the top navigation; given by the main layout.
    property var onFocusTopNavigation: null
    property real topInset: 0
    property real bottomInset: 0
    property MobileBottomNavVisibility bottomNavVisibility: null
    // Whether the main layout shows this destination.
    property bool shownAsDestination: visible
    readonly property bool tvMode: Responsive.isTV
    readonly property bool compact: !Responsive.isDesktop
    readonly property real layoutGap: Responsive.isDesktop ? 24 : (Responsive.deviceType === 1 ? 20 : 12)
    property int firstResultFocusRequest: 0
    readonly property alias searchModel: searchModel
    readonly property alias field: field

    signal openChannelRequested(double channelId, string channelName, bool asMergedChannel)
    signal openMovieRequested(double movieId, string title)
    signal openSeriesRequested(double seriesId, string title)
    // A message for the layout's snack bars: kind "warning" or "error".
    signal noticeRequested(string kind, string text)

    function focusContent() { field.input.forceActiveFocus() }
    function scrollToTop() {
        scroller.contentY = 0
        return true
    }
    function updateSearchQuery(text) { searchModel.textEdited(text) }
    function setSearchText(text) {
        field.text = text
        field.input.cursorPosition = text.length
        updateSearchQuery(text)
    }
    function clearQuery() { setSearchText("") }
    function requestFirstSearchResultFocus() {
        if (field.text.trim().length > 0)
            firstResultFocusRequest += 1
    }
    function clearFirstSearchResultFocusRequest() { firstResultFocusRequest = 0 }
    function focusTopNavigation() {
        if (typeof onFocusTopNavigation === "function")
            onFocusTopNavigation()
    }
    function handleTvBack() {
        if (!tvMode)
            return false
        if (field.text.length > 0) {
            clearQuery()
            if (!field.input.activeFocus)
                field.input.forceActiveFocus()
            return true
        }
        focusTopNavigation()
        return true
    }
    // On TV, or on phone and tablet with an empty field, the field takes the focus once the page shows.
    function scheduleSearchFieldFocus() {
        if (!tvMode && !(compact && field.text.length === 0))
            return
        Qt.callLater(function() {
            if (!screen.shownAsDestination || searchModel.voiceState !== 0 || field.input.activeFocus
                    || TvScrollNavigation.focusIsOn(scroller))
                return
            field.input.forceActiveFocus()
        })
    }
    // Scrolls the page so that `item` is fully in view.
    function showItem(item) {
        const top = item.mapToItem(content, 0, 0).y
        const bottom = top + item.height
        if (top < scroller.contentY)
            scroller.contentY = Math.max(0, top - 12)
        else if (bottom > scroller.contentY + scroller.height)
            scroller.contentY = Math.min(Math.max(0, scroller.contentHeight - scroller.height), bottom - scroller.height + 12)
    }

    onShownAsDestinationChanged: if (shownAsDestination) scheduleSearchFieldFocus()
    Component.onCompleted: {
        field.text = searchModel.lastQueryText()
        if (shownAsDestination)
            scheduleSearchFieldFocus()
    }

    SearchScreenModel {
        id: searchModel
        onOpenChannelRequested: (channelId, channelName, asMergedChannel) => screen.openChannelRequested(channelId, channelName, asMergedChannel)
        onOpenMovieRequested: (movieId, title) => screen.openMovieRequested(movieId, title)
        onOpenSeriesRequested: (seriesId, title) => screen.openSeriesRequested(seriesId, title)
        onMovieOpenFailed: screen.noticeRequested("error", AppTexts.l10n.errorLoadingContent)
        onVoiceSearchUnavailable: screen.noticeRequested("warning", AppTexts.l10n.voiceSearchUnavailable)
        onVoiceTranscriptChanged: {
            const transcript = searchModel.voiceTranscript
            if (transcript.length > 0 && transcript !== field.text) {
                field.text = transcript
                field.input.cursorPosition = transcript.length
            }
        }
    }
    Binding { target: searchModel; property: "query"; value: field.text }

    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Escape || event.key === Qt.Key_Back)
            event.accepted = screen.handleTvBack()
    }

    Rectangle { anchors.fill: parent; color: AppColors.background }

    Flickable {
        id: scroller
        objectName: "searchScroller"
        anchors.fill: parent
        anchors.topMargin: screen.topInset
        contentHeight: content.height + screen.bottomInset
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        focus: true

        property real lastY: 0
        onMovementStarted: if (screen.bottomNavVisibility) screen.bottomNavVisibility.userScrolling(true)
        onMovementEnded: if (screen.bottomNavVisibility) screen.bottomNavVisibility.userScrolling(false)
        onContentYChanged: {
            if (screen.bottomNavVisibility)
                screen.bottomNavVisibility.scrollUpdate(contentY, 0, contentY - lastY, dragging)
            lastY = contentY
        }
        Behavior on contentY {
            enabled: !scroller.dragging && !scroller.flicking
            NumberAnimation { duration: 180; easing.type: Easing.OutCubic }
        }

        Column {
            id: content
            width: scroller.width
            focus: true

            // The header: a search tile outside TV mode, then the field.
            Item {
                id: header
                width: parent.width
                height: screen.compact ? 72 : 88
                Row {
                    x: Responsive.safePadding
                    y: screen.compact ? 8 : 16
                    width: Math.min(parent.width - 2 * Responsive.safePadding, Responsive.isNativeTablet ? 720 : Number.MAX_VALUE)
                    spacing: screen.compact ? 12 : 16
                    Rectangle {
                        id: tile
                        visible: !screen.tvMode
                        width: screen.compact ? 48 : 56
                        height: width
                        radius: 8
                        color: AppColors.withOpacity(AppColors.accent, 0.14)
                        border.width: 1
                        border.color: AppColors.withOpacity(AppColors.accent, 0.35)
                        AppIconGlyph {
                            anchors.centerIn: parent
                            codePoint: AppIcons.magnifyingGlass
                            size: screen.compact ? 24 : 28
                            color: AppColors.accent
                        }
                    }
                    SearchQueryField {
                        id: field
                        objectName: "searchQueryField"
                        focus: true
                        width: parent.width - (tile.visible ? tile.width + parent.spacing : 0)
                        boxHeight: screen.compact ? 48 : 56
                        hintText: AppTexts.l10n.searchFieldHint
                        showSearchIcon: screen.tvMode
                        selectActivation: false
                        onEdited: (text) => screen.updateSearchQuery(text)
                        onCleared: screen.clearQuery()
                        onRequestResultsFocus: screen.requestFirstSearchResultFocus()
                        onNavigateUp: screen.focusTopNavigation()
                        onSubmitted: (text) => searchModel.submitted(text)
                        // Escape gives up the field for the page's tab in the top navigation, where the
                        // focus shows and the arrows go on (Down comes back to the field); without a top
                        // navigation, Back goes on to the layout's step back to Home.
                        canLeave: typeof screen.onFocusTopNavigation === "function"
                        onLeaveRequested: screen.focusTopNavigation()
                        onFieldFocusedChanged: if (fieldFocused && scroller.contentY > 0) scroller.contentY = 0
                        Keys.onDownPressed: (event) => { event.accepted = results.kind === SearchScreenModel.Landing && results.focusLanding() }
                    }
                }
            }

            // Content loading in the background: the results will grow.
            Item {
                visible: searchModel.backgroundLoading
                width: parent.width
                height: visible ? notice.height + 16 : 0
                Rectangle {
                    id: notice
                    objectName: "searchBackgroundNotice"
                    x: Responsive.safePadding
                    y: 8
                    width: parent.width - 2 * Responsive.safePadding
                    height: noticeRow.implicitHeight + 20
                    radius: 8
                    color: Qt.rgba(1, 0.757, 0.027, 0.1)
                    border.width: 1
                    border.color: "#FFC107"
                    Row {
                        id: noticeRow
                        x: 12
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8
                        AppIconGlyph { codePoint: AppIcons.info; size: 16; color: "#FFC107"; anchors.verticalCenter: parent.verticalCenter }
                        StyledText {
                            width: notice.width - 60
                            text: AppTexts.l10n.searchBackgroundLoadingNotice
                            textStyle: AppTextStyles.caption
                            color: "#FFC107"
                        }
                    }
                }
            }

            Item { width: 1; height: screen.layoutGap }

            SearchResultsView {
                id: results
                width: parent.width
                height: implicitHeight
                model: searchModel
                tvMode: screen.tvMode
                focusFirstResultRequest: screen.firstResultFocusRequest
                onFocusRequestHandled: screen.clearFirstSearchResultFocusRequest()
                onHistorySelected: (text) => {
                    screen.setSearchText(text)
                    field.input.forceActiveFocus()
                }
                onLeaveUp: field.input.forceActiveFocus()
                onItemShown: (item) => screen.showItem(item)
            }
        }
    }
}
