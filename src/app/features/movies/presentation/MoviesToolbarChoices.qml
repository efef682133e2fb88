import QtQuick
import Orvik

// The sort of the movies toolbar, its last control: the chip and the menu that opens under it. Down
// enters the grid (`enterGrid` answers whether it could).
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
        label: AppTexts.l10n.moviesSortChip(choices.model.sortLabel(choices.model.sort))
        caret: true
        selected: choices.model.sort !== choices.model.sortOptions[0]
        action: function() { sortMenu.use().open() }
        KeyNavigation.left: choices.leftNeighbour
        keyHandler: (event, pressed) => pressed && event.key === Qt.Key_Down && choices.enterGrid()
    }
    // Built the first time it opens.
    FirstUseLoader {
        id: sortMenu
        sourceComponent: MoviesSortMenu {
            // Under the chip, ending where it ends: the chip stands at the window's right edge.
            parent: sortChip
            x: sortChip.width - width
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
}
