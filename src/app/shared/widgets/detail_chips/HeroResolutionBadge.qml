import QtQuick
import Orvik

// A detail hero's resolution ("4K", "1080p") in upper case, extra-bold white.
MetadataTag {
    borderOpacity: 0.16
    labelWeight: 800
    upperCase: true
}
