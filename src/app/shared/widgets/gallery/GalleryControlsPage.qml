import QtQuick
import Orvik

// Small shared views: the snack bars of each kind (one with an action), the back and play buttons, the
// secret-text toggle, a synopsis that folds, one that fits, and lines of facts that wrap with their
// separators.
GalleryPage {
    id: page

    property int actions: 0
    property int plays: 0
    property int backs: 0
    property bool secretShown: false
    readonly property string longSynopsis: "Au cœur d'un hiver sans fin, une cartographe part sur les traces d'une expédition disparue. "
        + "Entre glaciers, villages oubliés et souvenirs enfouis, elle découvre que la carte qu'elle suit a été "
        + "dessinée pour elle, des années plus tôt, par quelqu'un qui savait qu'elle viendrait. Chaque étape la "
        + "rapproche d'une vérité que sa famille a toujours tue, et d'un choix qu'elle ne pourra pas défaire."

    GallerySection {
        title: "Snack bars: error, warning, information, success, a custom bar with an action"
        Row {
            spacing: 12
            ThemedButton { objectName: "snackError"; text: "Erreur"; focus: true; onClicked: snackBars.error("Impossible de charger la source.") }
            ThemedButton { objectName: "snackWarning"; text: "Avertissement"; onClicked: snackBars.warning("Replay non disponible pour ce programme") }
            ThemedButton { objectName: "snackInfo"; text: "Information"; onClicked: snackBars.info("Appuyez encore sur Retour pour quitter") }
            ThemedButton { objectName: "snackSuccess"; text: "Succès"; onClicked: snackBars.success("Ajouté à vos favoris") }
            ThemedButton {
                objectName: "snackCustom"
                text: "Avec action"
                onClicked: snackBars.custom("#B48CF2", AppIcons.trash, "« Le Voyage » a été retiré de votre liste.", "Annuler")
            }
        }
    }
    GallerySection {
        title: "Back button; play buttons: regular, compact, light, loading with and without a label; secret-text toggle"
        Row {
            spacing: 12
            AppBackButton { objectName: "galleryBack"; action: function() { page.backs += 1 } }
            Item {
                width: 220
                height: regularPlay.height
                PrimaryPlayButton { id: regularPlay; objectName: "playRegular"; label: "Lecture"; action: function() { page.plays += 1 } }
            }
            Item {
                width: 170
                height: compactPlay.height
                PrimaryPlayButton { id: compactPlay; compact: true; label: "Bande-annonce"; glyph: 0xE58C }
            }
            Item {
                width: 170
                height: lightPlay.height
                PrimaryPlayButton { id: lightPlay; light: true; compact: true; label: "Reprendre" }
            }
            Item {
                width: 170
                height: loadingPlay.height
                PrimaryPlayButton { id: loadingPlay; objectName: "playLoading"; loading: true; compact: true; label: "Reprendre"; action: function() { page.plays += 100 } }
            }
            Item {
                width: 170
                height: loadingEmpty.height
                PrimaryPlayButton { id: loadingEmpty; loading: true; compact: true }
            }
            ObscuredTextToggle { objectName: "secretToggle"; obscured: !page.secretShown; onToggled: page.secretShown = !page.secretShown }
        }
    }
    GallerySection {
        title: "Synopsis: folded with More, and one that fits in three lines"
        Row {
            spacing: 32
            ExpandableSynopsis { objectName: "longSynopsis"; width: 420; text: page.longSynopsis }
            ExpandableSynopsis { width: 420; text: "Une courte histoire qui tient en une ligne." }
        }
    }
    GallerySection {
        title: "Facts that wrap: separators only between facts of one line"
        Row {
            spacing: 32
            Repeater {
                model: [520, 260]
                delegate: Rectangle {
                    required property int modelData
                    width: modelData
                    height: facts.height + 16
                    color: AppColors.surface1
                    radius: 8
                    SeparatedWrap {
                        id: facts
                        objectName: "facts-" + parent.modelData
                        x: 8
                        y: 8
                        maxWidth: parent.width - 16
                        model: ["2024", "Drame", "Aventure", "2 h 14", "VF", "4K", "16+"]
                        delegate: StyledText { property var modelData; text: modelData; textStyle: AppTextStyles.label }
                        separator: StyledText { text: "|"; textStyle: AppTextStyles.label; color: AppColors.textTertiary }
                    }
                }
            }
        }
    }

    SnackBarHost {
        id: snackBars
        parent: page
        onActionTriggered: page.actions += 1
    }
}
