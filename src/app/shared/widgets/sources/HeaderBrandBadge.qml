import QtQuick
import Orvik

// The tile at the head of the version picker: the title's logo fitted in 72 × 44 when there is one
// (the glyph again when it fails), else the glyph alone in 44 × 44.
Rectangle {
    id: tile

    property string title: ""
    property string logoUrl: ""
    readonly property bool hasLogo: logoUrl.trim().length > 0

    implicitWidth: hasLogo ? 72 : 44
    implicitHeight: 44
    radius: 12
    color: Qt.rgba(1, 1, 1, 0.08)
    border.width: 1
    border.color: Qt.rgba(1, 1, 1, 0.1)
    Accessible.role: hasLogo ? Accessible.Graphic : Accessible.StaticText
    Accessible.name: title

    Image {
        id: logo
        objectName: "sourcePickerLogo"
        anchors.fill: parent
        anchors.margins: 6
        visible: status === Image.Ready
        source: tile.hasLogo ? ImageSources.cached(tile.logoUrl.trim()) : ""
        sourceSize.width: 144
        sourceSize.height: 88
        fillMode: Image.PreserveAspectFit
        asynchronous: true
    }
    AppIconGlyph {
        anchors.centerIn: parent
        visible: logo.status !== Image.Ready
        codePoint: AppIcons.filmStrip
        size: 20
        color: "white"
    }
}
