import QtQuick
import QtQuick.Controls.Basic
import Orvik

// A small icon button inside a text field (clear, paste, show password); it takes no focus, so the
// keyboard stays in the field.
ToolButton {
    id: button

    property int codePoint: 0
    property string tip: ""

    focusPolicy: Qt.NoFocus
    implicitWidth: 36
    implicitHeight: 36
    ToolTip.text: tip
    ToolTip.visible: hovered && tip.length > 0
    Accessible.name: tip
    contentItem: AppIconGlyph {
        codePoint: button.codePoint
        size: 18
        color: button.hovered ? AppColors.textPrimary : AppColors.textSecondary
    }
    background: Rectangle {
        radius: 8
        color: button.hovered || button.down ? AppColors.glassWhiteLow : "transparent"
    }
}
