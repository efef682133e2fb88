import QtQuick
import Orvik

// Builds its content only while `wanted`, and no sooner than the frame after the one that shows its
// page: what shows only until the data arrives, such as a skeleton, is then often never built at all.
Loader {
    property bool wanted: true

    active: wanted && turn.ready

    FrameTurn { id: turn }
}
