import QtQuick
import Orvik

// The frame of the empty and error views: centred, at most 640 wide inside the safe padding, and
// scrolling when the space is short.
Flickable {
    id: frame

    default property alias content: column.data
    readonly property bool desktop: Responsive.isDesktop
    property alias spacing: column.spacing

    contentHeight: Math.max(height, column.implicitHeight)
    interactive: column.implicitHeight > height
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Column {
        id: column
        width: Math.min(640, frame.width - 2 * Responsive.safePadding)
        x: (frame.width - width) / 2
        y: Math.max(0, (frame.height - implicitHeight) / 2)
    }
}
