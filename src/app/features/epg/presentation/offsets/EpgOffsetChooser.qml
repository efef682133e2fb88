import QtQuick
import Orvik

// A guide time offset chosen among `choices` ({minutes, label}): Left and Right step through them, a
// tap steps forward, Down hands the focus to `downTarget`.
FocusableScaleWidget {
    id: chooser

    property var choices: []
    property int chosenIndex: 0
    property Item downTarget: null
    property string valueObjectName: ""
    // Undefined for a moment while new choices replace the old ones.
    readonly property var chosen: choices[chosenIndex]
    readonly property int chosenMinutes: chosen ? chosen.minutes : 0

    function step(delta) {
        chosenIndex = Math.max(0, Math.min(choices.length - 1, chosenIndex + delta))
    }

    width: parent ? parent.width : 0
    height: 48
    focusScale: 1.0
    borderRadius: 8
    semanticValue: valueText.text
    keyHandler: (event, pressed) => {
        if (!pressed) return false
        if (event.key === Qt.Key_Left) { chooser.step(-1); return true }
        if (event.key === Qt.Key_Right) { chooser.step(1); return true }
        if (event.key === Qt.Key_Down && chooser.downTarget) { chooser.downTarget.forceActiveFocus(); return true }
        return false
    }
    onTapped: step(1)

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: AppColors.surface1
        border.width: 1
        border.color: AppColors.border
        AppIconGlyph {
            anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
            codePoint: AppIcons.caretLeft
            size: 18
            color: chooser.chosenIndex > 0 ? AppColors.textPrimary : AppColors.textTertiary
        }
        StyledText {
            id: valueText
            objectName: chooser.valueObjectName
            anchors.centerIn: parent
            text: chooser.chosen ? chooser.chosen.label : ""
            textStyle: AppTextStyles.bodyLarge
            font.bold: true
        }
        AppIconGlyph {
            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            codePoint: AppIcons.caretRight
            size: 18
            color: chooser.chosenIndex < chooser.choices.length - 1 ? AppColors.textPrimary : AppColors.textTertiary
        }
    }
}
