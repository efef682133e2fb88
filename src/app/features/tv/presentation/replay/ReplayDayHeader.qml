import QtQuick
import Orvik

// The header of one day of a replay list: its label and programme count, and the caret of its state.
FocusableScaleWidget {
    id: header

    property string text: ""
    property bool expanded: true

    focusScale: 1.0
    borderRadius: 14
    tooltip: text
    implicitHeight: bar.height + 12

    Rectangle {
        id: bar
        y: 4
        width: header.width
        height: row.implicitHeight + 20
        radius: 14
        color: AppColors.withOpacity(AppColors.surface2, 0.65)
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.06)
        Row {
            id: row
            x: 14
            width: parent.width - 28
            anchors.verticalCenter: parent.verticalCenter
            StyledText {
                width: parent.width - caret.width
                anchors.verticalCenter: parent.verticalCenter
                text: header.text
                textStyle: AppTextStyles.tuned(AppTextStyles.label, 12, 700, 0.3)
                color: AppColors.textSecondary
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            AppIconGlyph {
                id: caret
                anchors.verticalCenter: parent.verticalCenter
                codePoint: header.expanded ? 0xE13C : AppIcons.caretDown
                size: 20
                color: AppColors.textSecondary
            }
        }
    }
}
