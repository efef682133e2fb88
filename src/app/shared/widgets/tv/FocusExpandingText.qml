import QtQuick
import Orvik

// A label of at most `collapsedLines` lines that shows all of its text while its row has the focus.
StyledText {
    id: label

    property Item focusItem: null
    property int collapsedLines: 2
    readonly property bool expanded: focusItem !== null && focusItem.activeFocus

    wrapMode: Text.WordWrap
    maximumLineCount: expanded ? 1000 : collapsedLines
    elide: expanded ? Text.ElideNone : Text.ElideRight
}
