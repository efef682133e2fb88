import QtQuick

// A layer over all the rows of a guide's list, beside its channel column: what the rows leave on it is
// clipped to the hours, with one clip for every row.
Item {
    required property Flickable view
    property real columnWidth: 0

    parent: view.contentItem
    x: columnWidth
    y: view.originY
    width: Math.max(0, view.width - columnWidth)
    height: view.contentHeight
    clip: true
}
