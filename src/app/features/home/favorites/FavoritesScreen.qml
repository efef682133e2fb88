import QtQuick
import QtQuick.Controls.Basic
import Orvik

// "My list": every favourite of the active profile in one grid that builds only the cards in sight,
// with the filter tabs (all, TV, films, series) beside the title in a wide desktop window and under it
// otherwise. OK plays a channel and opens the page of a film or a series; Delete or Menu on a card, or its
// heart, takes it out of the list at once; Back closes the page.
FocusScope {
    id: screen
    objectName: "favoritesScreen"

    property var navigator: null
    readonly property FavoritesScreenModel favoritesModel: favorites
    readonly property bool desktop: Responsive.isDesktop
    readonly property bool tabsInTitleRow: desktop && width >= 1280
    readonly property real spacing: Responsive.isMobile ? 12 : (desktop ? 24 : 20)
    readonly property real bottomMargin: desktop ? 0 : 108
    // The card to focus again once the list read after a removal is in.
    property int focusAfterRemoval: -1
    signal closeRequested()

    function focusTabs() {
        const tab = tabRepeater.itemAt(favorites.filter)
        if (tab)
            tab.forceActiveFocus()
    }
    // False when there is nothing to focus.
    function focusContent() {
        if (favorites.status === FavoritesScreenModel.Items) {
            if (grid.currentIndex < 0)
                grid.currentIndex = 0
            grid.forceActiveFocus()
            return true
        }
        if (favorites.status === FavoritesScreenModel.Failed) { error.forceActiveFocus(); return true }
        return false
    }
    function removeCard(row) {
        screen.focusAfterRemoval = row
        favorites.remove(row)
    }

    FavoritesScreenModel {
        id: favorites
        onRemoved: message => AppSnackBar.success(message)
        onRemovalFailed: message => AppSnackBar.error(message)
        onOpenMovieRequested: (movieId, title) => PageNavigator.openMovie(movieId, title)
        onOpenSeriesRequested: (seriesId, title) => PageNavigator.openSeries(seriesId, title)
    }
    // The list read again after a removal (done or not) is in.
    Connections {
        target: favorites.cards
        function onModelReset() { Qt.callLater(screen.placeFocusAfterChange) }
    }

    // After a removal the focus stays on the card that took the removed one's place; a list that
    // emptied under the focus hands it to the current tab.
    function placeFocusAfterChange() {
        const row = screen.focusAfterRemoval
        screen.focusAfterRemoval = -1
        if (row < 0 || screen.StackView.status !== StackView.Active)
            return
        if (favorites.status === FavoritesScreenModel.Items) {
            grid.currentIndex = Math.min(row, favorites.cards.count - 1)
            grid.forceActiveFocus()
        } else {
            screen.focusTabs()
        }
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
        width: screen.width - 2 * Responsive.safePadding - (screen.tabsInTitleRow ? tabs.width + 24 : 0)
        AppBackButton {
            id: back
            objectName: "favoritesBackButton"
            visible: screen.navigator !== null && screen.navigator.depth > 1
            action: function() { screen.closeRequested() }
            keyHandler: (event, pressed) => {
                if (pressed && (event.key === Qt.Key_Down || event.key === Qt.Key_Right)) { screen.focusTabs(); return true }
                return false
            }
        }
        AppIconGlyph {
            id: titleIcon
            anchors.verticalCenter: parent.verticalCenter
            codePoint: AppIcons.heart
            active: true
            size: screen.desktop ? 32 : 26
            color: AppColors.accent
        }
        StyledText {
            objectName: "favoritesTitle"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, header.width - titleIcon.width - header.spacing - (back.visible ? back.width + header.spacing : 0))
            elide: Text.ElideRight
            text: AppTexts.l10n.myList
            textStyle: screen.desktop ? AppTextStyles.pageTitle : AppTextStyles.h2
            font.bold: screen.desktop
        }
    }

    Flickable {
        id: tabsArea
        objectName: "favoritesTabs"
        readonly property real rowWidth: screen.width - 2 * Responsive.safePadding
        x: screen.tabsInTitleRow ? screen.width - Responsive.safePadding - width
           : Responsive.safePadding + (screen.desktop ? 0 : Math.max(0, (rowWidth - width) / 2))
        y: screen.tabsInTitleRow ? header.y + (header.height - height) / 2 : header.y + header.height + 20
        width: Math.min(tabs.width, rowWidth)
        height: tabs.height
        contentWidth: tabs.width
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.HorizontalFlick

        Row {
            id: tabs
            spacing: 8
            Repeater {
                id: tabRepeater
                model: [AppTexts.l10n.categoriesAll, AppTexts.l10n.bottomNavTvLabel, AppTexts.l10n.navMoviesLabel, AppTexts.l10n.navSeriesLabel]
                delegate: FocusableScaleWidget {
                    id: tab
                    required property int index
                    required property string modelData
                    readonly property bool current: index === favorites.filter
                    objectName: "favoritesTab-" + index
                    focus: current
                    width: label.implicitWidth + 40
                    height: 48
                    borderRadius: 10
                    focusScale: 1.04
                    selected: current
                    onTapped: favorites.filter = index
                    onActiveFocusChanged: if (activeFocus) tabsArea.contentX = Math.max(0, Math.min(x, tabsArea.contentWidth - tabsArea.width))
                    keyHandler: (event, pressed) => {
                        if (!pressed)
                            return false
                        if (event.key === Qt.Key_Left && index > 0) { tabRepeater.itemAt(index - 1).forceActiveFocus(); return true }
                        if (event.key === Qt.Key_Right && index < tabRepeater.count - 1) { tabRepeater.itemAt(index + 1).forceActiveFocus(); return true }
                        if (event.key === Qt.Key_Down) { screen.focusContent(); return true }
                        if (event.key === Qt.Key_Up && back.visible) { back.forceActiveFocus(); return true }
                        return false
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: 10
                        color: tab.activeFocus ? AppColors.surface2 : (tab.current ? AppColors.surface1 : "transparent")
                    }
                    StyledText {
                        id: label
                        anchors.centerIn: parent
                        text: tab.modelData
                        textStyle: AppTextStyles.button
                        color: tab.current ? AppColors.textPrimary : AppColors.textSecondary
                    }
                    Rectangle {
                        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 12; rightMargin: 12 }
                        height: 3
                        radius: 1.5
                        color: AppColors.accent
                        visible: tab.current
                    }
                }
            }
        }
    }

    Item {
        id: body
        anchors { left: parent.left; right: parent.right }
        y: Math.max(header.y + header.height, tabsArea.y + tabsArea.height) + 16
        height: Math.max(0, screen.height - y)

        LoadingSpinner {
            objectName: "favoritesLoading"
            anchors.centerIn: parent
            size: 40
            visible: favorites.status === FavoritesScreenModel.Loading
        }
        ErrorStateWidget {
            id: error
            objectName: "favoritesError"
            anchors.fill: parent
            visible: favorites.status === FavoritesScreenModel.Failed
            message: favorites.errorMessage
            retryAction: function() { favorites.retry() }
        }
        EmptyStateWidget {
            objectName: "favoritesEmpty"
            anchors.fill: parent
            visible: favorites.status === FavoritesScreenModel.Empty
            icon: AppIcons.heart
            title: AppTexts.l10n.favoritesEmptyTitle
            message: AppTexts.l10n.favoritesEmptySubtitle
        }

        GridView {
            id: grid
            objectName: "favoritesGrid"
            readonly property int columns: Math.max(1, Responsive.gridColumns)
            anchors { fill: parent; leftMargin: Responsive.safePadding; rightMargin: Responsive.safePadding }
            visible: favorites.status === FavoritesScreenModel.Items
            clip: true
            model: favorites.cards
            cellWidth: width / columns
            // The poster and its caption (title and subtitle) under it.
            cellHeight: (cellWidth - screen.spacing) * 1.5 + screen.spacing + 8 + MediaCardRules.compactCaptionHeight(Responsive.textScaleFactor)
            bottomMargin: Responsive.safePadding + screen.bottomMargin
            topMargin: 8
            keyNavigationEnabled: true
            cacheBuffer: 0
            boundsBehavior: Flickable.StopAtBounds

            Keys.onPressed: event => {
                if (event.key === Qt.Key_Up && grid.currentIndex < grid.columns) {
                    screen.focusTabs()
                    event.accepted = true
                } else if ((event.key === Qt.Key_Delete || event.key === Qt.Key_Menu) && grid.currentIndex >= 0) {
                    screen.removeCard(grid.currentIndex)
                    event.accepted = true
                }
            }

            delegate: FocusScope {
                id: cell
                required property int index
                required property string title
                required property string subtitle
                required property string imageUrl
                required property bool live
                width: grid.cellWidth
                height: grid.cellHeight
                MediaCard {
                    id: card
                    objectName: "favoritesCard-" + cell.index
                    x: screen.spacing / 2
                    y: screen.spacing / 2
                    focus: true
                    cardWidth: grid.cellWidth - screen.spacing
                    title: cell.title
                    subtitle: cell.subtitle
                    imageUrl: cell.imageUrl
                    useContainFit: cell.live
                    showTitleOnHoverOnly: false
                    compactCaption: true
                    badge: cell.live ? AppTexts.l10n.liveBadgeLabel : ""
                    badgeColor: cell.live ? AppColors.liveBadge : "transparent"
                    badgeRightOffset: 52
                    premiumCatalogStyle: true
                    onTapped: {
                        grid.currentIndex = cell.index
                        favorites.open(cell.index)
                    }
                }
                FocusableScaleWidget {
                    objectName: "favoritesRemove-" + cell.index
                    x: card.x + card.width - width - 8
                    y: card.y + 8
                    width: 36
                    height: 36
                    borderRadius: 18
                    focusScale: 1.05
                    tooltip: AppTexts.l10n.removeFromMyList
                    onTapped: screen.removeCard(cell.index)
                    Rectangle {
                        anchors.fill: parent
                        radius: width / 2
                        color: Qt.rgba(0, 0, 0, 0.55)
                    }
                    AppIconGlyph {
                        anchors.centerIn: parent
                        codePoint: AppIcons.heart
                        active: true
                        size: 18
                        color: AppColors.accent
                    }
                }
            }
        }
    }

    Component.onCompleted: Qt.callLater(screen.focusTabs)
}
