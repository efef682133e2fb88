import QtQuick
import Orvik

// The facts of the series hero, 8 apart, scrolling sideways when they do not fit: the rating, the year,
// the season count, the resolution and the first network (a catalogue series: its status in place of
// the last two), each only when known. Without any it takes no space.
Flickable {
    id: metadata

    property var items: []

    visible: items.length > 0
    height: visible ? row.implicitHeight : 0
    contentWidth: row.implicitWidth
    contentHeight: row.implicitHeight
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    interactive: contentWidth > width

    Row {
        id: row
        spacing: 8
        Repeater {
            model: metadata.items
            delegate: Loader {
                required property var modelData
                objectName: "seriesMetadata-" + modelData.kind
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                sourceComponent: modelData.kind === "rating" ? rating
                               : modelData.kind === "resolution" ? resolution
                               : modelData.kind === "provider" ? provider : fact
                Component {
                    id: rating
                    GlowingRatingBadge { label: modelData.text }
                }
                Component {
                    id: resolution
                    HeroResolutionBadge { label: modelData.text }
                }
                Component {
                    id: provider
                    ProviderBadge { namesJson: JSON.stringify([modelData.text]) }
                }
                Component {
                    id: fact
                    MetadataTag {
                        glyph: modelData.kind === "year" ? AppIcons.calendar : modelData.kind === "status" ? AppIcons.broadcast : AppIcons.stack
                        label: modelData.text
                    }
                }
            }
        }
    }
}
