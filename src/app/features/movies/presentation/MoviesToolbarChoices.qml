import QtQuick
import Orvik

// The choices of the movies toolbar after its search field: the sort (its menu opens under it), the
// hide-watched switch and the count. Down enters the grid (`enterGrid` answers whether it could).
Row {
    id: choices

    required property MoviesScreenModel model
    // Left of the sort chip.
    property Item leftNeighbour: null
    property var enterGrid: function() { return false }
    readonly property alias first: sortChip
    signal sortChosen()

    spacing: 10
    height: 44

    MobileCatalogChip {
        id: sortChip
        objectName: "moviesSortChip"
        glyph: AppIcons.slidersHorizontal
        label: { AppTexts.l10n; return AppTexts.l10n.moviesSortLabel + " : " + choices.model.sortLabel(choices.model.sort) }
        caret: true
        selected: choices.model.sort !== choices.model.sortOptions[0]
        action: function() { sortMenu.open() }
        KeyNavigation.left: choices.leftNeighbour
        KeyNavigation.right: hideWatchedChip
        keyHandler: (event, pressed) => pressed && event.key === Qt.Key_Down && choices.enterGrid()
    }
    MobileCatalogChip {
        id: hideWatchedChip
        objectName: "moviesHideWatchedChip"
        glyph: choices.model.hideWatched ? AppIcons.eyeSlash : AppIcons.eye
        label: AppTexts.l10n.moviesHideWatched
        selected: choices.model.hideWatched
        action: function() { choices.model.hideWatched = !choices.model.hideWatched }
        KeyNavigation.left: sortChip
        keyHandler: (event, pressed) => pressed && event.key === Qt.Key_Down && choices.enterGrid()
    }
    StyledText {
        objectName: "moviesCount"
        anchors.verticalCenter: parent.verticalCenter
        visible: choices.model.activeCount >= 0
        text: choices.model.activeCount >= 0 ? AppTexts.l10n.moviesCount(choices.model.activeCount) : ""
        textStyle: AppTextStyles.label
        color: AppColors.textSecondary
    }

    MoviesSortMenu {
        id: sortMenu
        x: sortChip.x
        y: 48
        current: choices.model.sort
        options: choices.model.sortOptions
        labelOf: function(sort) { return choices.model.sortLabel(sort) }
        onChosen: (sort) => {
            choices.model.sort = sort
            choices.sortChosen()
        }
        onClosed: sortChip.forceActiveFocus()
    }
}
