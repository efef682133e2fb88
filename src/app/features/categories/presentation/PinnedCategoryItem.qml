import QtQuick
import Orvik

// One pinned (virtual) entry of the categories sidebar outside the desktop look: its glyph, its label
// on one line and the selected mark.
FocusableScaleWidget {
    id: row

    property string label: ""
    property int glyph: 0
    readonly property bool themed: DeriroDedavorScope.active

    focusScale: 1.02
    showFocusGlow: false
    focusBorderColor: "white"
    borderRadius: 8
    tooltip: label
    implicitWidth: 220
    implicitHeight: 44

    Rectangle {
        x: 8
        y: 2
        width: row.width - 16
        height: row.height - 4
        radius: 8
        color: row.selected ? (row.themed ? AppColors.selectedNavBackground : Qt.rgba(1, 1, 1, 0.1))
                            : (row.themed ? "transparent" : Qt.rgba(1, 1, 1, 0.025))
        border.width: row.selected ? 1 : 0.8
        border.color: row.themed ? AppColors.border : (row.selected ? Qt.rgba(1, 1, 1, 0.5) : Qt.rgba(1, 1, 1, 0.05))
        Row {
            x: 12
            width: parent.width - 24
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            AppIconGlyph {
                anchors.verticalCenter: parent.verticalCenter
                codePoint: row.glyph
                size: 18
                color: row.selected ? (row.themed ? AppColors.accent : "white") : AppColors.textSecondary
            }
            StyledText {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 26 - (row.selected ? 26 : 0)
                text: row.label
                textStyle: AppTextStyles.tuned(AppTextStyles.label, 16, row.selected ? 600 : 500)
                color: row.selected && !row.themed ? "white" : "#F4F1EA"
            }
            AppIconGlyph {
                visible: row.selected
                anchors.verticalCenter: parent.verticalCenter
                codePoint: 0xE184
                active: true
                size: 18
                color: row.themed ? AppColors.accent : "white"
            }
        }
    }
}
