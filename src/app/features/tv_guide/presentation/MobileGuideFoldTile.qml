import QtQuick
import Orvik

// The tile that folds the phone guide's channels without programmes; OK unfolds or folds them.
FocusableScaleWidget {
    id: tile

    property string label: ""
    property bool unfolded: false
    signal stepped(int direction)

    height: 50
    focusScale: 1.02
    borderRadius: 12
    tooltip: label
    Accessible.role: Accessible.Button
    Accessible.checkable: true
    Accessible.checked: unfolded
    keyHandler: (event, pressed) => {
        if (!pressed) return false
        if (event.key === Qt.Key_Up) { tile.stepped(-1); return true }
        if (event.key === Qt.Key_Down) { tile.stepped(1); return true }
        return false
    }
    Rectangle { anchors.fill: parent; radius: 12; color: AppColors.surface1; border.width: 1; border.color: AppColors.border }
    StyledText {
        anchors { left: parent.left; leftMargin: 12; right: chevron.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
        text: tile.label
        font.pixelSize: 14
        font.weight: Font.DemiBold
        elide: Text.ElideRight
    }
    AppIconGlyph {
        id: chevron
        anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
        codePoint: AppIcons.caretDown
        size: 18
        color: AppColors.textSecondary
        rotation: tile.unfolded ? 180 : 0
        Behavior on rotation { NumberAnimation { duration: 180 } }
    }
}
