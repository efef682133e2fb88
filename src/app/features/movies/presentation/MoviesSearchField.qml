import QtQuick
import Orvik

// The movies toolbar's search field. In "My list" or "Watched" its hint says that a search looks
// through all films (typing leaves them, see the model). Every edit and the clear button bring the
// grid back to its start; the clear button leaves the focus in the field.
MobileCatalogSearchField {
    id: field

    property MoviesScreenModel model: null
    property var scrollToTop: null

    hint: model.pinned ? AppTexts.l10n.moviesSearchAllHint : AppTexts.l10n.moviesSearchHint
    text: model.searchText
    onEdited: (text) => {
        if (typeof scrollToTop === "function")
            scrollToTop()
        model.searchText = text
    }
    onCleared: {
        model.searchText = ""
        if (typeof scrollToTop === "function")
            scrollToTop()
        field.forceActiveFocus()
    }
}
