import QtQuick
import Orvik

// Every shared catalogue view with sample data in each of its states, in one page that only the GUI
// tests open (it is not reachable from the product's navigation).
Rectangle {
    id: gallery
    objectName: "sharedViewsGallery"
    color: AppColors.background

    property int bigRailCount: 10000
    property int categoryCount: 5000

    function sampleGroups(count) {
        const groups = []
        for (let i = 1; i <= count; ++i)
            groups.push("FR| Catégorie " + i)
        return groups
    }

    // The page follows the focus, so that whatever has it is in view.
    Connections {
        target: gallery.Window.window
        function onActiveFocusItemChanged() {
            const item = gallery.Window.window ? gallery.Window.window.activeFocusItem : null
            if (!item || !column.contains(column.mapFromItem(item, 0, 0)))
                return
            const top = column.mapFromItem(item, 0, 0).y
            const bottom = top + item.height
            if (top < page.contentY)
                page.contentY = Math.max(0, top - 24)
            else if (bottom > page.contentY + page.height)
                page.contentY = Math.min(page.contentHeight - page.height, bottom - page.height + 24)
        }
    }

    Flickable {
        id: page
        anchors.fill: parent
        contentHeight: column.implicitHeight + 48
        clip: true

        Column {
            id: column
            width: page.width
            spacing: 28
            topPadding: 24

            Row {
                x: Responsive.safePadding
                spacing: 24
                MediaCard {
                    objectName: "cardNoImage"
                    cardWidth: 160
                    title: "Sans image"
                    showTitleOnHoverOnly: false
                }
                MediaCard {
                    objectName: "cardBrokenImage"
                    cardWidth: 160
                    imageUrl: "http://127.0.0.1:9/broken.jpg"
                    title: "Image cassée"
                    subtitle: "2024"
                    showTitleOnHoverOnly: false
                }
                MediaCard {
                    objectName: "cardMarks"
                    cardWidth: 160
                    title: "Marques"
                    badge: "4K"
                    rating: 7.8
                    progress: 0.42
                    isWatched: true
                    isFavorite: true
                    showTitleOnHoverOnly: false
                }
                MediaCard {
                    objectName: "cardChannel"
                    channel: true
                    cardWidth: 260
                    title: "Chaîne d'infos"
                    badge: AppTexts.l10n.liveBadgeLabel
                    badgeColor: AppColors.liveBadge
                }
            }

            CarouselRow {
                id: bigRail
                objectName: "bigRail"
                width: column.width
                title: "Rail de " + gallery.bigRailCount + " titres"
                helperText: "Chaque carte n'est construite que près de la vue."
                model: gallery.bigRailCount
                itemWidth: 150
                itemHeight: 225
                focus: true
                onSeeAll: function() {}
                delegate: MediaCard {
                    objectName: "railCard-" + parent.modelIndex
                    cardWidth: 150
                    title: "Titre " + (parent.modelIndex + 1)
                    subtitle: "Série"
                }
            }

            Row {
                x: Responsive.safePadding
                spacing: 24
                CategoriesSidebar {
                    id: sidebar
                    objectName: "bigSidebar"
                    height: 420
                    groups: gallery.sampleGroups(gallery.categoryCount)
                    customNames: ({ "FR| Catégorie 2": "Mes favoris" })
                    selectedGroup: "FR| Catégorie 3"
                    onGroupSelected: (name) => selectedGroup = name
                    onRequestContentFocus: function() { bigRail.focusFirstItem() }
                }
                TvProgressiveLoadingStatus {
                    loadingMessage: "Chargement du catalogue…"
                    recoveryMessage: "Le chargement prend plus de temps que prévu."
                    retryLabel: "Réessayer"
                    recoveryDelayMs: 1000
                }
            }

            CarouselRow {
                objectName: "loadingRail"
                width: column.width
                title: "Chargement"
                isLoading: true
                itemWidth: 150
                itemHeight: 120
            }

            CarouselRow {
                objectName: "emptyRail"
                width: column.width
                title: "Rail vide"
                model: 0
                itemWidth: 150
                itemHeight: 60
            }
        }
    }
}
