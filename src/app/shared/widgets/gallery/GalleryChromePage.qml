import QtQuick
import Orvik

// The phone header of a catalogue over a long list: its title bar with a trailing count, the search
// field, the category selector and the extra controls (a chip that opens a choice, a static chip and
// two icon buttons, one on and one off, on a second line when they do not fit), sliding away with the
// list and back; changing the category shows it whole again.
Item {
    id: page

    property string category: ""
    property string query: ""
    property string submitted: ""
    property int clears: 0
    property bool recentFirst: false
    property bool favouritesOnly: false
    readonly property alias list: rows
    readonly property alias layout: frame

    MobileCatalogCollapsingLayout {
        id: frame
        anchors.fill: parent
        content: rows
        resetKey: page.category
        titleBar: MobileCatalogTitleBar {
            title: "Films"
            trailing: "12 480 titres"
        }
        controls: MobileCatalogControls {
            search: MobileCatalogSearchField {
                objectName: "catalogSearch"
                hint: "Rechercher un film..."
                focus: true
                onEdited: (text) => page.query = text
                onSubmitted: (text) => page.submitted = text
                onCleared: { text = ""; page.query = ""; page.clears += 1 }
            }
            categorySelector: MobileCategorySelector {
                objectName: "catalogCategory"
                contentType: "MOVIE"
                allLabel: "Tous les films"
                selectedGroup: page.category
                maxChipWidth: 170
            }
            extras: [
                MobileCatalogChip {
                    objectName: "chipSort"
                    glyph: AppIcons.slidersHorizontal
                    label: page.recentFirst ? "Récents" : "A à Z"
                    caret: true
                    selected: page.recentFirst
                    action: function() { page.recentFirst = !page.recentFirst }
                },
                MobileCatalogChip {
                    objectName: "chipCount"
                    glyph: AppIcons.filmStrip
                    label: "4K"
                },
                MobileCatalogIconButton {
                    objectName: "buttonFavourites"
                    glyph: AppIcons.heart
                    tooltip: "Favoris"
                    active: page.favouritesOnly
                    onTapped: page.favouritesOnly = !page.favouritesOnly
                },
                MobileCatalogIconButton {
                    objectName: "buttonLayout"
                    glyph: AppIcons.list
                    tooltip: "Liste"
                    active: true
                }
            ]
        }
        ListView {
            id: rows
            objectName: "chromeContent"
            anchors.fill: parent
            model: 200
            delegate: Rectangle {
                required property int index
                width: ListView.view.width
                height: 64
                color: index % 2 ? AppColors.surface1 : AppColors.background
                StyledText { x: 16; anchors.verticalCenter: parent.verticalCenter; text: "Film " + (index + 1) }
            }
        }
    }
}
