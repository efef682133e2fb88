import QtQuick
import Orvik

// One icon of the set, in the weight AppIcons.resolve picks (fill when active).
Text {
    id: glyph

    property int codePoint: 0
    property bool active: false
    property real size: 24

    text: AppIcons.glyph(codePoint)
    font.family: AppIcons.resolve(active)
    font.pixelSize: size
    color: AppColors.textSecondary
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Accessible.ignored: true
}
