import QtQuick
import Orvik

// Media cards in each of their states, provider badges, title treatments and backdrops.
GalleryPage {
    id: page

    readonly property string base: gallery ? gallery.imageBase : ""
    function image(name) { return base.length > 0 ? base + "/" + name : "" }

    GallerySection {
        title: "Poster cards: artwork ready, loading, broken, none; marks; focus overlay"
        Row {
            spacing: 24
            MediaCard {
                objectName: "cardReady"
                cardWidth: 150
                imageUrl: page.image("poster/1.png")
                title: "Les Étoiles du Nord"
                subtitle: "2023"
                focus: true
            }
            MediaCard {
                objectName: "cardLoading"
                cardWidth: 150
                imageUrl: page.image("slow.png")
                title: "Chargement lent"
            }
            MediaCard {
                objectName: "cardBrokenImage"
                cardWidth: 150
                imageUrl: page.image("broken.jpg")
                title: "Image cassée"
                subtitle: "2024"
                showTitleOnHoverOnly: false
            }
            MediaCard {
                objectName: "cardNoImage"
                cardWidth: 150
                title: "Sans image, titre toujours visible"
                subtitle: "Série"
            }
            MediaCard {
                objectName: "cardMarks"
                cardWidth: 150
                imageUrl: page.image("poster/2.png")
                title: "Marques"
                badge: "4K"
                rating: 7.8
                progress: 0.42
                isWatched: true
                isFavorite: true
                showTitleOnHoverOnly: false
            }
            MediaCard {
                objectName: "cardBadgeOnly"
                cardWidth: 150
                imageUrl: page.image("poster/3.png")
                title: "Nouveau"
                badge: "NOUVEAU"
                badgeColor: "#E50914"
                progress: 1.4
                showTitleOnHoverOnly: false
                compactCaption: true
                titleMaxLines: 2
                subtitle: "Saison 2 · Épisode 4"
            }
        }
    }
    GallerySection {
        title: "Image only with title logo; channel cards; themed scope"
        Row {
            spacing: 24
            MediaCard {
                objectName: "cardTitleLogo"
                cardWidth: 150
                imageUrl: page.image("poster/4.png")
                titleLogoUrl: page.image("logo/title.png")
                title: "Logo de titre"
                showTitleOnHoverOnly: false
                showText: false
                progress: 0.3
            }
            MediaCard {
                objectName: "cardChannel"
                channel: true
                cardWidth: 240
                imageUrl: page.image("logo/channel.png")
                title: "Chaîne d'infos"
            }
            MediaCard {
                objectName: "cardChannelNoLogo"
                channel: true
                cardWidth: 240
                title: "Chaîne sans logo"
            }
            DeriroDedavorScope {
                MediaCard {
                    objectName: "cardThemed"
                    cardWidth: 150
                    imageUrl: page.image("poster/5.png")
                    title: "Dans le thème"
                    badge: "VF"
                    isFavorite: true
                    showTitleOnHoverOnly: false
                }
            }
        }
    }
    GallerySection {
        title: "Provider badges and title treatments"
        Column {
            spacing: 16
            Row {
                spacing: 12
                // Their logos come from the sample server: one served, one broken (the name stays).
                ProviderBadge { namesJson: "[\"Netflix\"]"; logoUrl: page.image("logo/channel.png") }
                ProviderBadge { namesJson: "[\"Amazon Studios\", \"Netflix\"]"; compact: true; logoUrl: page.image("broken.jpg") }
                ProviderBadge { namesJson: "[\"Studio Canal\"]" }
                ProviderBadge { namesJson: "[\"Une société de production au nom très long\"]" }
                ProviderBadge { objectName: "providerBadgeMalformed"; namesJson: "pas du json" }
            }
            Row {
                spacing: 24
                TmdbTitleTreatment {
                    width: 320
                    height: 64
                    title: "Logo chargé"
                    logoUrl: page.image("logo/title.png")
                    fallback: StyledText { text: "Logo chargé"; textStyle: AppTextStyles.h2 }
                }
                TmdbTitleTreatment {
                    width: 320
                    height: 64
                    title: "Le logo a échoué"
                    logoUrl: page.image("broken.jpg")
                    fallback: StyledText { text: "Le logo a échoué"; textStyle: AppTextStyles.h2 }
                }
            }
        }
    }
    GallerySection {
        title: "Immersive backdrops: content on the left, on the right, no address"
        Row {
            spacing: 16
            ImmersiveBackdropLayer { width: 360; height: 200; backdropUrl: page.image("backdrop.png") }
            ImmersiveBackdropLayer { width: 360; height: 200; backdropUrl: page.image("backdrop.png"); contentOnRight: true }
            ImmersiveBackdropLayer { width: 360; height: 200; backdropUrl: "   " }
        }
    }
}
