import QtQuick
import Orvik

// Carousel rows: a rail of ten thousand cards that builds only what is near the view, a short rail
// with its see-all card, a channel rail, a loading rail and an empty rail.
GalleryPage {
    id: page

    readonly property string base: gallery ? gallery.imageBase : ""
    readonly property int bigCount: gallery ? gallery.bigRailCount : 10000
    property int seeAllRuns: 0
    function image(name) { return base.length > 0 ? base + "/" + name : "" }

    CarouselRow {
        id: bigRail
        objectName: "bigRail"
        width: parent.width
        title: "Rail de " + page.bigCount + " titres"
        helperText: "Chaque carte n'est construite que près de la vue."
        model: page.bigCount
        itemWidth: 150
        itemHeight: 225
        focus: true
        onSeeAll: function() { page.seeAllRuns += 1 }
        delegate: MediaCard {
            property int itemIndex: 0
            objectName: "railCard-" + itemIndex
            cardWidth: 150
            imageUrl: page.image("poster/" + (itemIndex % 12 + 1) + ".png")
            title: "Titre " + (itemIndex + 1)
            subtitle: "Série"
            rating: itemIndex % 3 === 0 ? 6.5 + (itemIndex % 7) / 2 : 0
            isWatched: itemIndex % 5 === 2
            progress: itemIndex % 4 === 1 ? 0.35 : 0
        }
    }
    CarouselRow {
        objectName: "shortRail"
        width: parent.width
        title: "Onze titres et la carte « Voir tout »"
        compactHeader: true
        model: 11
        itemWidth: 150
        itemHeight: 225
        onSeeAll: function() { page.seeAllRuns += 1 }
        delegate: MediaCard {
            property int itemIndex: 0
            objectName: "shortCard-" + itemIndex
            cardWidth: 150
            imageUrl: page.image("poster/" + (itemIndex % 12 + 1) + ".png")
            title: "Film " + (itemIndex + 1)
        }
    }
    CarouselRow {
        objectName: "channelRail"
        width: parent.width
        title: "Chaînes en direct"
        model: 8
        itemWidth: 240
        itemHeight: 240 * 9 / 16 + 40
        delegate: MediaCard {
            property int itemIndex: 0
            channel: true
            cardWidth: 240
            imageUrl: itemIndex % 3 === 2 ? "" : page.image("logo/channel.png")
            title: "Chaîne " + (itemIndex + 1)
        }
    }
    CarouselRow {
        objectName: "loadingRail"
        width: parent.width
        title: "Chargement"
        isLoading: true
        itemWidth: 150
        itemHeight: 120
    }
    CarouselRow {
        objectName: "emptyRail"
        width: parent.width
        title: "Rail vide"
        model: 0
        itemWidth: 150
        itemHeight: 60
    }
}
