import QtQuick
import Orvik

// The head of the phone detail pages: centred with a title logo, every line and an active action;
// left-aligned (a tablet in landscape) with a broken logo showing the text title and no facts, names
// or synopsis; a logo still loading; and an action label at twice the text size in a narrow action.
GalleryPage {
    id: page

    readonly property string base: gallery ? gallery.imageBase : ""
    function image(name) { return base.length > 0 ? base + "/" + name : "" }
    property int plays: 0
    property bool inList: false

    GallerySection {
        title: "Phone hero: logo title, facts, names, play, actions (one active), synopsis"
        Rectangle {
            width: Math.min(parent.width, 560)
            height: centred.height + 48
            color: AppColors.surface1
            radius: 16
            PhoneDetailHero {
                id: centred
                objectName: "heroCentred"
                focus: true
                y: 24
                width: parent.width
                leansLeft: false
                title: "Nordlys"
                logoUrl: page.image("logo/title.png")
                facts: ["2024", "1 h 52", "★ 7,8"]
                names: PhoneDetailRules.namesFromJsonList('["Drame", "Aventure", " ", "Thriller"]')
                synopsis: "  Au nord du cercle polaire, une équipe de chercheurs découvre une station abandonnée dont les "
                          + "journaux de bord racontent un hiver que personne n'a jamais vécu. Chaque page les rapproche "
                          + "d'une vérité que la glace gardait depuis trente ans, et d'un choix qu'aucun d'eux n'est prêt à faire.  "
                mainAction: PrimaryPlayButton {
                    objectName: "heroPlay"
                    label: "Lecture"
                    action: function() { page.plays += 1 }
                }
                actions: [
                    PhoneDetailAction {
                        objectName: "actionList"
                        glyph: page.inList ? AppIcons.check : AppIcons.plus
                        label: "Dans ma liste"
                        active: page.inList
                        onTapped: page.inList = !page.inList
                    },
                    PhoneDetailAction { objectName: "actionTrailer"; glyph: AppIcons.playCircle; label: "Bande-annonce" },
                    PhoneDetailAction { objectName: "actionDownload"; glyph: AppIcons.downloadSimple; label: "Télécharger" },
                    PhoneDetailAction { objectName: "actionGuide"; glyph: AppIcons.television; label: "Programme TV"; overrideColor: "#7EA6D8" }
                ]
            }
        }
    }
    GallerySection {
        title: "Leaning left within 520: broken logo gives the text title; no facts, names, synopsis"
        Rectangle {
            width: parent.width
            height: leaning.height + 48
            color: AppColors.surface1
            radius: 16
            PhoneDetailHero {
                id: leaning
                objectName: "heroLeaning"
                x: 24
                y: 24
                width: parent.width - 48
                leansLeft: true
                title: "La Dernière Traversée de l'Atlantique Nord"
                logoUrl: page.image("broken.jpg")
                synopsis: "   "
                mainAction: PrimaryPlayButton { label: "Reprendre" }
                actions: [
                    PhoneDetailAction { glyph: AppIcons.heart; label: "Favori"; active: true; activeColor: "#E50914" },
                    PhoneDetailAction { glyph: AppIcons.info; label: "Infos" }
                ]
            }
        }
    }
    GallerySection {
        title: "A title logo that answers slowly: an empty box of the logo's height, no text in its place"
        Rectangle {
            width: Math.min(parent.width, 560)
            height: slow.height + 48
            color: AppColors.surface1
            radius: 16
            PhoneDetailHero {
                id: slow
                objectName: "heroSlowLogo"
                y: 24
                width: parent.width
                leansLeft: false
                title: "Chargement lent"
                logoUrl: page.image("slow.png")
                facts: ["2021"]
                mainAction: PrimaryPlayButton { label: "Lecture" }
            }
        }
    }
    GallerySection {
        title: "70-pixel actions at text scale 2.0, 1.0 and 1.6: labels fit their widest word"
        Row {
            spacing: 24
            PhoneDetailAction { objectName: "actionScaled"; width: 70; glyph: AppIcons.television; label: "Programme TV"; ambientScale: 2.0 }
            PhoneDetailAction { objectName: "actionUnscaled"; width: 70; glyph: AppIcons.television; label: "Programme TV"; ambientScale: 1.0 }
            PhoneDetailAction { width: 70; glyph: AppIcons.downloadSimple; label: "Téléchargements"; ambientScale: 1.6 }
        }
    }
}
