import QtQuick
import Orvik

// A channel of the phone guide without programmes: its logo and name; OK plays it.
FocusableScaleWidget {
    id: row

    property var item: ({})
    signal stepped(int direction)

    height: 50
    focusScale: 1.02
    borderRadius: 12
    tooltip: row.item.watchLabel || ""
    keyHandler: (event, pressed) => {
        if (!pressed) return false
        if (event.key === Qt.Key_Up) { row.stepped(-1); return true }
        if (event.key === Qt.Key_Down) { row.stepped(1); return true }
        return false
    }
    MobileGuideChannelLogo {
        id: logo
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        size: 32
        source: row.item.logo || ""
    }
    StyledText {
        anchors { left: logo.right; leftMargin: 12; right: play.left; verticalCenter: parent.verticalCenter }
        text: row.item.name || ""
        font.pixelSize: 14
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    AppIconGlyph {
        id: play
        anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
        codePoint: AppIcons.play
        size: 22
        color: AppColors.textPrimary
    }
}
