import QtQuick
import Orvik

// A row's title with its description under it. A word too long for the row breaks where it must; a
// description that names something of the user's, such as a source, may stay on one line cut in its
// middle, so that what follows the name shows.
Column {
    property string title: ""
    property string description: ""
    property bool descriptionOnOneLine: false

    spacing: 4
    StyledText {
        width: parent.width
        text: parent.title
        color: "#F4F1EA"
        font.pixelSize: 15
        font.weight: Font.Medium
        wrapMode: Text.Wrap
    }
    StyledText {
        width: parent.width
        text: parent.description
        visible: text.length > 0
        color: Responsive.isPhone ? "#7A828D" : "#AAB2BC"
        font.pixelSize: Responsive.isPhone ? 12 : 14
        wrapMode: parent.descriptionOnOneLine ? Text.NoWrap : Text.Wrap
        elide: parent.descriptionOnOneLine ? Text.ElideMiddle : Text.ElideNone
    }
}
