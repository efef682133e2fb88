import QtQuick
import Orvik

// A small pill of the version cards: a 10-pixel glyph and a bold label in the badge's colour, on that
// colour at 12 % with an outline at 28 %.
Rectangle {
    id: badge

    property string label: ""
    property color tint: "#94A3B8"
    property int glyph: 0

    implicitWidth: row.implicitWidth + 12
    implicitHeight: row.implicitHeight + 6
    radius: height / 2
    color: AppColors.withOpacity(tint, 0.12)
    border.width: 1
    border.color: AppColors.withOpacity(tint, 0.28)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 4
        AppIconGlyph {
            visible: badge.glyph !== 0
            anchors.verticalCenter: parent.verticalCenter
            codePoint: badge.glyph
            active: true
            size: 10
            color: badge.tint
        }
        StyledText {
            anchors.verticalCenter: parent.verticalCenter
            text: badge.label
            textStyle: AppTextStyles.tuned(AppTextStyles.caption, 10, 700)
            color: badge.tint
        }
    }
}
