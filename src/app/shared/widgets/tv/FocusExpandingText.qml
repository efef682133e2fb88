import QtQuick
import Orvik

// A label of at most `collapsedLines` lines that shows all of its text while its row has the focus;
// when the label grows on focus, the nearest list scrolls just enough to show the grown row.
StyledText {
    id: label

    property Item focusItem: null
    property int collapsedLines: 2
    readonly property bool expanded: focusItem !== null && focusItem.activeFocus
    property real heightBefore: -1

    wrapMode: Text.WordWrap
    maximumLineCount: expanded ? 1000 : collapsedLines
    elide: expanded ? Text.ElideNone : Text.ElideRight
    clip: expanded

    onExpandedChanged: {
        heightBefore = height
        if (expanded)
            Qt.callLater(revealGrownRow)
    }
    function revealGrownRow() {
        if (!expanded || !focusItem)
            return
        if (heightBefore < 0 || height > heightBefore)
            ScrollReveal.revealTrailingEdge(focusItem, 80)
    }
}
