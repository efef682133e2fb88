import QtQuick
import Orvik

// A title's rating, already formatted, beside the rating star in extra-bold white.
MetadataTag {
    glyph: AppIcons.star
    fillOpacity: 0.22
    borderOpacity: 0.10
    labelWeight: 800
}
