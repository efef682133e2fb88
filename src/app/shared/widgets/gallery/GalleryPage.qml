import QtQuick
import Orvik

// One scrolling page of the gallery: its sections in a column. The page follows the focus, so that
// whatever has it is in view, and arrow keys that no view took move the focus to the nearest view.
FocusScope {
    id: page

    default property alias sections: column.data
    property alias flickable: flick
    readonly property var gallery: parent && parent.parent ? parent.parent : null

    Connections {
        target: page.Window.window
        function onActiveFocusItemChanged() {
            const item = page.Window.window ? page.Window.window.activeFocusItem : null
            if (!item || !column.contains(column.mapFromItem(item, 0, 0)))
                return
            const top = column.mapFromItem(item, 0, 0).y
            const bottom = top + item.height
            if (top < flick.contentY)
                flick.contentY = Math.max(0, top - 48)
            else if (bottom > flick.contentY + flick.height)
                flick.contentY = Math.min(flick.contentHeight - flick.height, bottom - flick.height + 24)
        }
    }
    Keys.onPressed: (event) => {
        const directions = { [Qt.Key_Left]: FocusMoves.Left, [Qt.Key_Right]: FocusMoves.Right,
                             [Qt.Key_Up]: FocusMoves.Up, [Qt.Key_Down]: FocusMoves.Down }
        if (event.key in directions && page.Window.activeFocusItem)
            event.accepted = FocusMoves.moveFocus(page.Window.activeFocusItem, directions[event.key])
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: column.implicitHeight + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: flick.width
            spacing: 28
            topPadding: 24
        }
    }
}
