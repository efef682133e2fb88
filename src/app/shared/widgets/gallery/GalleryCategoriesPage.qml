import QtQuick
import Orvik

// Category sidebars: a desktop sidebar of five thousand groups with pinned and locked entries beside its
// resize handle and a rail that takes the focus from it, a TV sidebar in the themed scope, and the
// loading, failed and empty states.
GalleryPage {
    id: page

    property real sidebarWidth: 300
    property string lastLocked: ""
    readonly property int categoryCount: gallery ? gallery.categoryCount : 5000
    readonly property var pinned: [
        { icon: 0xE2A8, id: "__favorites__", label: "Favoris" },
        { icon: 0xE184, id: "__watched__", label: "Déjà vus" }
    ]
    function sampleGroups(count) {
        const groups = []
        for (let i = 1; i <= count; ++i)
            groups.push("FR| Catégorie " + i)
        groups.splice(3, 0, "__orvik_player_locked_sensitive_category__")
        return groups
    }

    GallerySection {
        title: "Desktop sidebar: pinned entries, a locked entry, 5000 groups; resize handle; content"
        Row {
            height: 480
            CategoriesSidebar {
                id: sidebar
                objectName: "bigSidebar"
                width: page.sidebarWidth
                height: 480
                contentType: "MOVIE"
                groups: page.sampleGroups(page.categoryCount)
                pinnedEntries: page.pinned
                lockedCategoryLabels: ({ "__orvik_player_locked_sensitive_category__": "Contenu verrouillé" })
                selectedGroup: "FR| Catégorie 3"
                dialogBackdrop: page
                onGroupSelected: (name) => selectedGroup = name
                onLockedCategorySelected: (id) => page.lastLocked = id
                onRequestContentFocus: function() { contentRail.goToFirstItem() }
            }
            CatalogSidebarResizeHandle {
                objectName: "sidebarResizeHandle"
                height: 480
                panelWidth: page.sidebarWidth
                onResized: (width) => page.sidebarWidth = width
            }
            CarouselRow {
                id: contentRail
                objectName: "contentRail"
                width: 600
                title: "Contenu de la catégorie"
                model: 20
                itemWidth: 120
                itemHeight: 180
                delegate: MediaCard {
                    property int itemIndex: 0
                    objectName: "contentCard-" + itemIndex
                    cardWidth: 120
                    title: "Film " + (itemIndex + 1)
                    imageUrl: page.gallery && page.gallery.imageBase.length > 0
                              ? page.gallery.imageBase + "/poster/" + (itemIndex % 12 + 1) + ".png" : ""
                }
            }
        }
    }
    GallerySection {
        title: "TV sidebar in the themed scope; loading; failed; empty"
        Row {
            spacing: 24
            DeriroDedavorScope {
                width: 244
                height: 360
                CategoriesSidebar {
                    objectName: "tvSidebar"
                    anchors.fill: parent
                    tvMode: true
                    contentType: "SERIES"
                    groups: ["Action", "Comédie", "Documentaires", "Jeunesse", "Policier", "Science-fiction"]
                    pinnedEntries: page.pinned
                    selectedGroup: "__favorites__"
                }
            }
            CategoriesSidebar {
                objectName: "loadingSidebar"
                width: 240
                height: 360
                groupsStatus: "loading"
            }
            CategoriesSidebar {
                objectName: "errorSidebar"
                width: 240
                height: 360
                groupsStatus: "error"
            }
            CategoriesSidebar {
                objectName: "emptySidebar"
                width: 240
                height: 360
                groups: []
            }
        }
    }
}
