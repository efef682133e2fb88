import QtQuick
import Orvik

// The phone category selector in its three looks and the category sheet it opens, as a bottom sheet
// and as a side panel.
GalleryPage {
    id: page

    property var reloads: 0
    readonly property var groups: ["FR| Action", "FR| Comédie", "EN| Documentaries", "Jeunesse", "Policier",
                                   "Science-fiction", "Sport", "Thriller"]
    readonly property var pinned: [
        { icon: 0xE2A8, id: "__favorites__", label: "Favoris" },
        { icon: 0xE184, id: "__watched__", label: "Déjà vus" }
    ]

    GallerySection {
        title: "Selectors: nothing chosen, a pinned entry, a group"
        Row {
            spacing: 16
            MobileCategorySelector {
                id: selector
                objectName: "categorySelector"
                contentType: "MOVIE"
                allLabel: "Tous les films"
                groups: page.groups
                pinnedEntries: page.pinned
                dialogBackdrop: page
                focus: true
                onCategorySelected: (id) => selectedGroup = (id === undefined ? "" : id)
                onReloadRequested: page.reloads += 1
            }
            MobileCategorySelector {
                contentType: "SERIES"
                allLabel: "Toutes les séries"
                pinnedEntries: page.pinned
                selectedGroup: "__favorites__"
            }
            MobileCategorySelector {
                contentType: "CHANNEL"
                allLabel: "Toutes les chaînes"
                groups: page.groups
                selectedGroup: "FR| Action"
            }
        }
    }
    GallerySection {
        title: "The sheet: as a bottom sheet with a search, and as a side panel"
        Row {
            spacing: 24
            CategoryBottomSheet {
                objectName: "inlineSheet"
                width: 380
                height: 560
                contentType: "SERIES"
                allLabel: "Toutes les séries"
                groups: page.groups
                pinnedEntries: page.pinned
                selectedGroup: "Jeunesse"
            }
            CategoryBottomSheet {
                objectName: "inlineSidePanel"
                width: 380
                height: 560
                asSidePanel: true
                contentType: "CHANNEL"
                allLabel: "Toutes les chaînes"
                groups: page.groups
                selectedGroup: ""
            }
        }
    }
}
