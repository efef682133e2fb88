import QtQuick
import Orvik

// A focusable block of the source screens: an optional icon and a label on a tinted fill; Select, Enter
// or Space runs `activated`.
FocusableScaleWidget {
    id: button

    property string text: ""
    property int iconCodePoint: 0
    property color accentColor: AppColors.accent
    property color fillColor: AppColors.withOpacity(accentColor, 0.14)
    property color textColor: accentColor
    property bool highlighted: true
    property real horizontalPadding: 16
    property real verticalPadding: 12
    property bool fillWidth: false
    signal activated()

    implicitWidth: fillWidth ? 0 : row.implicitWidth + 2 * horizontalPadding
    implicitHeight: row.implicitHeight + 2 * verticalPadding
    borderRadius: 12
    tooltip: text
    onTapped: activated()

    Rectangle {
        width: button.width
        height: button.height
        radius: 12
        color: button.highlighted ? button.fillColor : AppColors.surface1
        border.width: 1
        border.color: button.highlighted ? AppColors.withOpacity(button.accentColor, 0.4) : AppColors.border

        Row {
            id: row
            anchors.centerIn: parent
            spacing: 8
            AppIconGlyph {
                visible: button.iconCodePoint !== 0
                codePoint: button.iconCodePoint
                size: 18
                color: button.textColor
                anchors.verticalCenter: parent.verticalCenter
            }
            StyledText {
                visible: button.text.length > 0
                text: button.text
                textStyle: AppTextStyles.button
                color: button.textColor
                elide: Text.ElideRight
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: { button.forceActiveFocus(); button.activated() }
        }
    }
}
