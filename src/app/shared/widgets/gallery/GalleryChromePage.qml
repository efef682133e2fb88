import QtQuick
import Orvik

// The phone frame of a catalogue: its title bar and controls over a long list, sliding away with the
// list and back; changing the category shows the whole chrome again.
Item {
    id: page

    property string category: ""
    readonly property alias list: rows
    readonly property alias layout: frame

    MobileCatalogCollapsingLayout {
        id: frame
        anchors.fill: parent
        content: rows
        resetKey: page.category
        titleBar: Rectangle {
            height: 60
            color: AppColors.background
            StyledText { x: 16; anchors.verticalCenter: parent.verticalCenter; text: "Films"; textStyle: AppTextStyles.h2 }
        }
        controls: Column {
            spacing: 10
            bottomPadding: 12
            Rectangle {
                x: 16
                width: parent.width - 32
                height: 44
                radius: 12
                color: AppColors.surface2
                StyledText { x: 40; anchors.verticalCenter: parent.verticalCenter; text: "Rechercher un film..."; color: AppColors.textTertiary }
                AppIconGlyph { x: 12; anchors.verticalCenter: parent.verticalCenter; codePoint: AppIcons.magnifyingGlass; size: 18 }
            }
            Row {
                x: 16
                spacing: 8
                MobileCategorySelector { contentType: "MOVIE"; allLabel: "Tous les films"; selectedGroup: page.category; maxChipWidth: 200 }
                Rectangle {
                    width: sortLabel.implicitWidth + 24
                    height: 40
                    radius: 14
                    color: Qt.rgba(1, 1, 1, 0.055)
                    border.width: 1
                    border.color: Qt.rgba(1, 1, 1, 0.1)
                    StyledText { id: sortLabel; anchors.centerIn: parent; text: "Récents"; textStyle: AppTextStyles.label }
                }
            }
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
