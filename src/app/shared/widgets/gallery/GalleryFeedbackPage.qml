import QtQuick
import Orvik

// The non-content states of the lists: the skeletons (the grid under its TV status card), the empty
// and failed views, a list dimmed by the reload overlay, and the removal confirmation.
GalleryPage {
    id: page

    property int retries: 0
    property int opened: 0
    property string removal: "none yet"

    GallerySection {
        title: "Skeletons: poster grid with its status card, list, category list"
        Row {
            spacing: 24
            SkeletonGrid {
                width: 620
                height: 330
                status: Component {
                    TvProgressiveLoadingStatus {
                        loadingMessage: "Chargement des films…"
                        recoveryMessage: "Le chargement prend plus de temps que prévu."
                        retryLabel: AppTexts.l10n.retry
                    }
                }
            }
            SkeletonList {
                width: 320
                height: 330
                count: 4
            }
            SkeletonCategoryList {
                width: 200
                height: 330
                count: 8
            }
        }
    }
    GallerySection {
        title: "Empty; failed without retry; failed with a message and retry"
        Row {
            spacing: 24
            Rectangle {
                width: 360
                height: 400
                color: AppColors.surface1
                radius: 12
                EmptyStateWidget {
                    anchors.fill: parent
                    icon: 0xE2A8
                    title: "Aucun favori"
                    message: "Ajoutez des chaînes, films ou séries à vos favoris"
                }
            }
            Rectangle {
                width: 300
                height: 400
                color: AppColors.surface1
                radius: 12
                ErrorStateWidget {
                    anchors.fill: parent
                }
            }
            Rectangle {
                width: 360
                height: 400
                color: AppColors.surface1
                radius: 12
                ErrorStateWidget {
                    objectName: "retryingError"
                    anchors.fill: parent
                    message: "Le serveur n'a pas répondu."
                    retryAction: function() { page.retries += 1 }
                }
            }
        }
    }
    GallerySection {
        title: "A list while it reloads (taps do nothing), and the removal confirmation"
        Row {
            spacing: 24
            CatalogLoadingOverlay {
                objectName: "reloadingList"
                width: 420
                height: 220
                shown: true
                Column {
                    anchors.fill: parent
                    spacing: 6
                    Repeater {
                        model: 5
                        delegate: Rectangle {
                            required property int index
                            width: 420
                            height: 38
                            radius: 8
                            color: AppColors.surface2
                            StyledText { x: 12; anchors.verticalCenter: parent.verticalCenter; text: "Élément " + (index + 1) }
                            TapHandler { onTapped: page.opened += 1 }
                        }
                    }
                }
            }
            ThemedButton {
                objectName: "askRemoval"
                text: "Retirer de ma liste"
                onClicked: removalDialog.ask("Retirer de ma liste ?", "« Le Voyage » ne sera plus dans votre liste.")
            }
        }
    }

    RemovalConfirmationDialog {
        id: removalDialog
        backdropSource: page
        onAnswered: (confirmed) => page.removal = confirmed ? "confirmed" : "cancelled"
    }
}
