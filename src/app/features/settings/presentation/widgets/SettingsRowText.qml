import QtQuick
import Orvik

// A row's title with its description under it.
Column {
    property string title: ""
    property string description: ""

    spacing: 4
    StyledText {
        width: parent.width
        text: parent.title
        color: "#F4F1EA"
        font.pixelSize: 15
        font.weight: Font.Medium
        wrapMode: Text.WordWrap
    }
    StyledText {
        width: parent.width
        text: parent.description
        visible: text.length > 0
        color: Responsive.isPhone ? "#7A828D" : "#AAB2BC"
        font.pixelSize: Responsive.isPhone ? 12 : 14
        wrapMode: Text.WordWrap
    }
}
