import QtQuick
import Orvik

// A secondary action of the series page's hero, beside the primary button: a glyph and its label on
// glass, white-ringed while it holds the focus.
FocusableScaleWidget {
    id: button

    property int glyph: 0
    property bool glyphActive: false
    property string label: ""

    width: content.implicitWidth + 40
    focusScale: 1.05
    borderRadius: 12
    tooltip: label

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: AppColors.withOpacity("white", button.activeFocus ? 0.22 : 0.12)
        border.width: button.activeFocus ? 2 : 1
        border.color: button.activeFocus ? "white" : AppColors.glassBorder
        Row {
            id: content
            anchors.centerIn: parent
            spacing: 10
            AppIconGlyph {
                anchors.verticalCenter: parent.verticalCenter
                codePoint: button.glyph
                active: button.glyphActive
                size: 20
                color: "white"
            }
            StyledText {
                anchors.verticalCenter: parent.verticalCenter
                text: button.label
                textStyle: AppTextStyles.tuned(AppTextStyles.label, 16, 600)
            }
        }
    }
}
