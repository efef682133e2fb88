import QtQuick
import Orvik

// The Movies destination on phones and tablets: the title with the view's count, the search field,
// then the category selector ("My list", "Watched", all films, the categories) beside the sort chip,
// over the poster grid. Typing here searches the selected view as it stands.
FocusScope {
    id: form

    required property MoviesScreenModel model
    required property Item page
    readonly property Item sidebar: null
    readonly property bool sidebarOpen: false
    readonly property alias grid: moviesGrid
    readonly property alias search: searchField

    Column {
        id: header
        x: Responsive.safePadding
        width: parent.width - 2 * Responsive.safePadding
        topPadding: 16
        spacing: 12
        StyledText {
            text: AppTexts.l10n.navMoviesLabel
            textStyle: AppTextStyles.h1
        }
        StyledText {
            objectName: "moviesCompactCount"
            visible: form.model.activeCount >= 0
            text: form.model.activeCount >= 0 ? AppTexts.l10n.moviesCount(form.model.activeCount) : ""
            textStyle: AppTextStyles.bodyMedium
            color: AppColors.textSecondary
        }
        MobileCatalogSearchField {
            id: searchField
            objectName: "movies_search"
            width: parent.width
            hint: AppTexts.l10n.moviesSearchHint
            text: form.model.searchText
            onEdited: (text) => form.model.searchText = text
            onCleared: form.model.searchText = ""
            onSubmitted: categories.forceActiveFocus()
            KeyNavigation.down: categories
        }
        Row {
            spacing: 10
            MobileCategorySelector {
                id: categories
                objectName: "moviesCategorySelector"
                contentType: "MOVIE"
                selectedGroup: form.model.selectedGroup
                groups: form.model.groups
                groupsStatus: form.model.groupsLoaded ? "ready" : "loading"
                allLabel: AppTexts.l10n.moviesAllMovies
                pinnedEntries: form.page.pinnedEntries
                dialogBackdrop: form.page
                maxChipWidth: Math.max(120, header.width - choices.width - 10)
                onCategorySelected: (id) => form.page.chooseGroup(id === undefined || id === null ? "" : id)
                onReloadRequested: form.model.retryGroups()
                KeyNavigation.up: searchField
                KeyNavigation.right: choices.first
                Keys.onDownPressed: (event) => { event.accepted = moviesGrid.focusContent() }
            }
            MoviesToolbarChoices {
                id: choices
                model: form.model
                sortOnly: true
                leftNeighbour: categories
                enterGrid: function() { return moviesGrid.focusContent() }
                onSortChosen: form.page.scrollToTop()
            }
        }
    }

    MoviesGrid {
        id: moviesGrid
        model: form.model
        anchors { left: parent.left; right: parent.right; top: header.bottom; topMargin: 8; bottom: parent.bottom }
        focus: true
        onLeftTop: categories.forceActiveFocus()
    }
}
