import QtQuick
import Orvik

// The tile after the first people of the desktop page's cast row: a ringed circle with a forward arrow
// and "See all"; OK, Enter or a click shows the whole cast.
FocusableScaleWidget {
    id: tile

    property real avatarSize: 50
    property real tileWidth: avatarSize + 20
    property var nameStyle: AppTextStyles.label
    signal activated()

    width: tileWidth
    height: face.height
    borderRadius: 8
    showFocusGlow: false
    tooltip: AppTexts.l10n.seeAllLabel
    onTapped: tile.activated()

    Column {
        id: face
        width: tile.width
        spacing: 4
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: tile.avatarSize
            height: width
            radius: width / 2
            color: AppColors.surface2
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.18)
            AppIconGlyph {
                anchors.centerIn: parent
                codePoint: 0xE13A
                size: tile.avatarSize * 0.42
                color: Qt.rgba(1, 1, 1, 0.92)
            }
        }
        StyledText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: AppTexts.l10n.seeAllLabel
            textStyle: tile.nameStyle
            color: "white"
        }
    }
}
