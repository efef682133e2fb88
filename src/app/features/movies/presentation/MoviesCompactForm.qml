import QtQuick
import Orvik

// The Movies destination on phones and tablets: the title with the view's count, the search field,
// then the category selector ("My list", "Watched", all films, the categories) beside the sort chip,
// over the poster grid. That header slides away while the grid scrolls and comes back whole when the
// category or the sort changes. Typing here searches the selected view as it stands.
FocusScope {
    id: form

    required property MoviesScreenModel model
    required property Item page
    readonly property Item sidebar: null
    readonly property bool sidebarOpen: false
    readonly property alias grid: moviesGrid
    readonly property alias search: searchField
    readonly property alias layout: frame
    // What brings the whole header back.
    readonly property string headerKey: model.selectedGroup + "|" + model.sort

    MobileCatalogCollapsingLayout {
        id: frame
        objectName: "moviesCompactFrame"
        anchors.fill: parent
        content: moviesGrid.grid
        resetKey: form.headerKey
        titleBar: MobileCatalogTitleBar {
            objectName: "moviesCompactCount"
            horizontalInset: Responsive.safePadding
            title: AppTexts.l10n.navMoviesLabel
            trailing: form.model.activeCount >= 0 ? AppTexts.l10n.moviesCount(form.model.activeCount) : ""
        }
        controls: MobileCatalogControls {
            horizontalInset: Responsive.safePadding
            search: searchField
            categorySelector: categories
            extras: [choices]
        }

        MoviesGrid {
            id: moviesGrid
            model: form.model
            startIndex: form.page.currentCard
            onCardBecameCurrent: (index) => form.page.currentCard = index
            anchors.fill: parent
            statesTopInset: frame.chromeHeight
            focus: true
            onLeftTop: categories.forceActiveFocus()
        }
    }

    // Placed into the header by its controls.
    MobileCatalogSearchField {
        id: searchField
        objectName: "movies_search"
        hint: AppTexts.l10n.moviesSearchHint
        text: form.model.searchText
        onEdited: (text) => form.model.searchText = text
        onCleared: form.model.searchText = ""
        onSubmitted: categories.forceActiveFocus()
        KeyNavigation.down: categories
    }
    SensitiveCategoryLock {
        id: categoryLock
        groups: form.model.groups
    }
    MobileCategorySelector {
        id: categories
        objectName: "moviesCategorySelector"
        contentType: "MOVIE"
        selectedGroup: form.model.selectedGroup
        // The sensitive categories stay out while they are locked: the PIN is asked in the wider forms.
        groups: categoryLock.namesWithoutLocked
        groupsStatus: form.model.groupsLoaded ? "ready" : "loading"
        allLabel: AppTexts.l10n.moviesAllMovies
        pinnedEntries: form.page.pinnedEntries
        dialogBackdrop: form.page
        maxChipWidth: Math.max(120, form.width - 2 * Responsive.safePadding - choices.width - 10)
        onCategorySelected: (id) => form.page.chooseGroup(id === undefined || id === null ? "" : id)
        onReloadRequested: form.model.retryGroups()
        KeyNavigation.up: searchField
        KeyNavigation.right: choices.first
        Keys.onDownPressed: (event) => { event.accepted = moviesGrid.focusContent() }
    }
    MoviesToolbarChoices {
        id: choices
        model: form.model
        leftNeighbour: categories
        enterGrid: function() { return moviesGrid.focusContent() }
        onSortChosen: form.page.scrollToTop()
    }
}
