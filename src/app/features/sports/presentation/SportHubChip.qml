import QtQuick
import Orvik

// A chip of the hub's filter bar: 40 high, fully rounded, an icon and a label, tinted while selected.
FocusableScaleWidget {
    id: chip

    property string label: ""
    property int codePoint: 0
    // The tooltip when it says more than the label.
    property string hint: ""

    focusScale: 1.04
    borderRadius: 22
    tooltip: hint.length > 0 ? hint : label
    width: row.implicitWidth + (label.length > 0 ? 32 : 24)
    height: 40

    Rectangle {
        width: chip.width
        height: chip.height
        radius: 22
        color: chip.selected ? Qt.rgba(AppColors.accent.r, AppColors.accent.g, AppColors.accent.b, 0.18) : AppColors.surface2
        border.width: 1
        border.color: chip.selected ? Qt.rgba(AppColors.accent.r, AppColors.accent.g, AppColors.accent.b, 0.7) : AppColors.glassBorder

        Row {
            id: row
            anchors.centerIn: parent
            spacing: 8
            AppIconGlyph {
                visible: chip.codePoint !== 0
                anchors.verticalCenter: parent.verticalCenter
                codePoint: chip.codePoint
                active: chip.selected
                size: 18
                color: chip.selected ? AppColors.accent : AppColors.textSecondary
            }
            StyledText {
                visible: chip.label.length > 0
                anchors.verticalCenter: parent.verticalCenter
                text: chip.label
                textStyle: AppTextStyles.sized(AppTextStyles.label, 12)
                font.weight: chip.selected ? Font.DemiBold : Font.Medium
                color: chip.selected ? AppColors.textPrimary : AppColors.textSecondary
            }
        }
    }
}
