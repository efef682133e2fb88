import QtQuick
import Orvik

// The version picker: its cards in each state, the same cards in their TV form (the recommended card's
// hint line, the longer action texts), and the sheet it opens with sample versions of a title.
GalleryPage {
    id: page

    property string lastChoice: "none yet"
    readonly property var versions: [
        { sourceLabel: "Portail Nord", title: "Le Voyage VOSTFR", resolution: "FHD", streamUrl: "http://a/1", itemId: 1, category: "FR| Films" },
        { sourceLabel: "Source 2", title: "Le Voyage", resolution: "4K", streamUrl: "http://a/2", itemId: 2, category: "VF| Cinéma" },
        { sourceLabel: "Liste M3U", resolution: "SD", streamUrl: "http://a/3", itemId: 3 },
        { sourceLabel: "Portail Sud", title: "[EN] The Journey", resolution: "FHD", streamUrl: "http://a/4", itemId: 4 },
        { sourceLabel: "Source 5", title: "Le Voyage HDCAM", resolution: "HDCAM", streamUrl: "http://a/5", itemId: 5 }
    ]

    function openPicker(currentIndex) {
        picker.pick(versions, "Le Voyage", currentIndex >= 0 ? versions[currentIndex] : null,
                    page.gallery ? page.gallery.image("logo/title.png") : "")
    }

    GallerySection {
        title: "Version cards: recommended, current, plain, without quality or category"
        Column {
            width: 560
            spacing: 8
            SourceCard {
                objectName: "cardRecommended"
                width: parent.width
                position: 0
                shownTitle: "Le Voyage"
                sourceLabel: "Source 2"
                category: "VF| Cinéma"
                resolution: "4K"
                resolutionColor: "#F59E0B"
                languageTag: "VF"
                recommended: true
            }
            SourceCard {
                width: parent.width
                position: 1
                shownTitle: "Le Voyage VOSTFR"
                sourceLabel: "Portail Nord"
                category: "FR| Films"
                resolution: "FHD"
                resolutionColor: "#60A5FA"
                languageTag: "VOSTFR"
                current: true
            }
            SourceCard {
                width: parent.width
                position: 2
                shownTitle: "Liste M3U"
                sourceLabel: "Liste M3U"
            }
        }
    }
    GallerySection {
        title: "The picker sheet (opened by the test); last choice: " + page.lastChoice
        ThemedButton {
            objectName: "openSourcePicker"
            text: "Choisir une version"
            focus: true
            onClicked: page.openPicker(0)
        }
    }
    GallerySection {
        title: "TV form: the recommended card's hint line; the current and plain cards' longer actions"
        Column {
            width: 560
            spacing: 8
            SourceCard {
                objectName: "tvCardRecommended"
                width: parent.width
                tv: true
                position: 0
                shownTitle: "Le Voyage"
                sourceLabel: "Source 2"
                category: "VF| Cinéma"
                resolution: "4K"
                resolutionColor: "#F59E0B"
                languageTag: "VF"
                recommended: true
            }
            SourceCard {
                objectName: "tvCardCurrent"
                width: parent.width
                tv: true
                position: 1
                shownTitle: "Le Voyage VOSTFR"
                sourceLabel: "Portail Nord"
                resolution: "FHD"
                resolutionColor: "#60A5FA"
                languageTag: "VOSTFR"
                current: true
            }
            SourceCard {
                objectName: "tvCardPlain"
                width: parent.width
                tv: true
                position: 2
                shownTitle: "Liste M3U"
                sourceLabel: "Liste M3U"
            }
        }
    }

    SourcePickerSheet {
        id: picker
        onFinished: (option) => page.lastChoice = option ? String(option.itemId) : "dismissed"
    }
}
