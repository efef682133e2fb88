import QtQuick
import Orvik

// One fact of the series' info row: its glyph in the accent, a small label above its value; a compact
// one is at least 88 wide.
Item {
    id: item

    property int glyph: 0
    property string label: ""
    property string value: ""
    property bool compact: false

    implicitWidth: compact ? Math.max(88, row.implicitWidth) : row.implicitWidth
    implicitHeight: row.implicitHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: label + " " + value

    Row {
        id: row
        spacing: 8
        AppIconGlyph {
            anchors.verticalCenter: parent.verticalCenter
            codePoint: item.glyph
            size: item.compact ? 18 : 20
            color: AppColors.accent
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            StyledText {
                text: item.label
                textStyle: AppTextStyles.tuned(AppTextStyles.label, 11, 500)
                color: AppColors.textSecondary
            }
            StyledText {
                objectName: "seriesInfoValue"
                text: item.value
                textStyle: AppTextStyles.tuned(AppTextStyles.label, item.compact ? 13 : 14, 600)
                color: AppColors.textPrimary
            }
        }
    }
}
