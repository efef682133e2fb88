import QtQuick
import QtQuick.Controls.Basic
import Orvik

// What the active profile has watched: the header with Back, the movies and series tabs, and per tab a
// grid of poster cards that builds only the cards in sight. OK opens the title's page; Delete or Menu
// on a film takes it out of the history; Back closes the page.
FocusScope {
    id: screen
    objectName: "watchedScreen"

    property var navigator: null
    property int currentTab: 0
    property Item moviesTab: null
    property Item seriesTab: null
    readonly property WatchedScreenModel watchedModel: watched
    readonly property bool desktop: Responsive.isDesktop
    readonly property real spacing: Responsive.isMobile ? 12 : (desktop ? 24 : 20)
    readonly property real bottomMargin: desktop ? 0 : 108
    signal closeRequested()

    function focusTabs() {
        const tab = currentTab === 0 ? moviesTab : seriesTab
        if (tab)
            tab.forceActiveFocus()
    }
    function focusContent() {
        const tab = currentTab === 0 ? moviesPane : seriesPane
        if (!tab.focusContent())
            focusTabs()
    }

    WatchedScreenModel {
        id: watched
        onRemoved: AppSnackBar.success(AppTexts.l10n.watchedRemoved)
        onRemovalFailed: message => AppSnackBar.error(message)
        onOpenMovieRequested: (movieId, title) => PageNavigator.openMovie(movieId, title)
        onOpenSeriesRequested: (seriesId, title) => PageNavigator.openSeries(seriesId, title)
        // A grid that empties under the focus hands it to its tab.
        // The model's status is read here: the panes' bindings may not have followed it yet.
        onMoviesChanged: if (screen.currentTab === 0) screen.keepFocusOnTab(moviesStatus)
        onSeriesChanged: if (screen.currentTab === 1) screen.keepFocusOnTab(seriesStatus)
    }

    function keepFocusOnTab(status) {
        if (screen.StackView.status === StackView.Active && status !== WatchedScreenModel.Items
                && !(moviesTab && moviesTab.activeFocus) && !(seriesTab && seriesTab.activeFocus) && !back.activeFocus)
            Qt.callLater(screen.focusTabs)
    }
    // Back from the player: the focus returns to the card it was on.
    StackView.onActivated: if (!screen.activeFocus) screen.forceActiveFocus()

    Rectangle { anchors.fill: parent; color: AppColors.background }

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Escape || event.key === Qt.Key_Back) {
            screen.closeRequested()
            event.accepted = true
        }
    }

    Row {
        id: header
        x: Responsive.safePadding
        y: Responsive.safePadding
        spacing: 16
        AppBackButton {
            id: back
            objectName: "watchedBackButton"
            visible: screen.navigator !== null && screen.navigator.depth > 1
            action: function() { screen.closeRequested() }
            keyHandler: (event, pressed) => {
                if (pressed && (event.key === Qt.Key_Down || event.key === Qt.Key_Right)) { screen.focusTabs(); return true }
                return false
            }
        }
        AppIconGlyph {
            anchors.verticalCenter: parent.verticalCenter
            codePoint: AppIcons.checkCircle
            active: true
            size: screen.desktop ? 32 : 26
            color: AppColors.accent
        }
        StyledText {
            anchors.verticalCenter: parent.verticalCenter
            text: AppTexts.l10n.watchedTitle
            objectName: "watchedTitle"
            // Larger and bold on the desktop; above the tabs in size on every form. A `font.bold` set
            // here would replace the style's whole font, size included.
            textStyle: screen.desktop ? AppTextStyles.pageTitle : AppTextStyles.h2
        }
    }

    Row {
        id: tabs
        x: Responsive.safePadding
        anchors.top: header.bottom
        anchors.topMargin: 20
        spacing: 8
        Repeater {
            model: [AppTexts.l10n.watchedMoviesTab, AppTexts.l10n.watchedSeriesTab]
            delegate: FocusableScaleWidget {
                id: tab
                required property int index
                required property string modelData
                objectName: index === 0 ? "watchedMoviesTab" : "watchedSeriesTab"
                focus: index === screen.currentTab
                width: label.implicitWidth + 40
                height: 48
                borderRadius: 10
                focusScale: 1.04
                Component.onCompleted: if (index === 0) screen.moviesTab = tab; else screen.seriesTab = tab
                onTapped: screen.currentTab = index
                keyHandler: (event, pressed) => {
                    if (!pressed)
                        return false
                    if (event.key === Qt.Key_Left && index === 1) { screen.currentTab = 0; screen.moviesTab.forceActiveFocus(); return true }
                    if (event.key === Qt.Key_Right && index === 0) { screen.currentTab = 1; screen.seriesTab.forceActiveFocus(); return true }
                    if (event.key === Qt.Key_Down) { screen.focusContent(); return true }
                    if (event.key === Qt.Key_Up && back.visible) { back.forceActiveFocus(); return true }
                    return false
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 10
                    color: tab.activeFocus ? AppColors.surface2 : "transparent"
                }
                StyledText {
                    id: label
                    anchors.centerIn: parent
                    text: tab.modelData
                    textStyle: AppTextStyles.button
                    color: index === screen.currentTab ? AppColors.textPrimary : AppColors.textSecondary
                }
                Rectangle {
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 12; rightMargin: 12 }
                    height: 3
                    radius: 1.5
                    color: AppColors.accent
                    visible: index === screen.currentTab
                }
            }
        }
    }
    WatchedTabPane {
        id: moviesPane
        objectName: "watchedMoviesPane"
        anchors { left: parent.left; right: parent.right; top: tabs.bottom; bottom: parent.bottom; topMargin: 16 }
        visible: screen.currentTab === 0
        status: watched.moviesStatus
        errorMessage: watched.moviesError
        cards: watched.movies
        emptyIcon: AppIcons.filmStrip
        spacing: screen.spacing
        bottomMargin: screen.bottomMargin
        removable: true
        onChosen: row => watched.openMovie(row)
        onRemoveRequested: row => watched.removeMovie(row)
        onRetryRequested: watched.retryMovies()
        onLeftTop: screen.focusTabs()
    }
    WatchedTabPane {
        id: seriesPane
        objectName: "watchedSeriesPane"
        anchors.fill: moviesPane
        visible: screen.currentTab === 1
        status: watched.seriesStatus
        errorMessage: watched.seriesError
        cards: watched.series
        emptyIcon: AppIcons.monitorPlay
        spacing: screen.spacing
        bottomMargin: screen.bottomMargin
        onChosen: row => watched.openSeries(row)
        onRetryRequested: watched.retrySeries()
        onLeftTop: screen.focusTabs()
    }

    Component.onCompleted: Qt.callLater(screen.focusTabs)
}
