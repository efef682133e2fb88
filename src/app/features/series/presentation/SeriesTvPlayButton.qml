import QtQuick
import Orvik

// The play button of the series hero on a television: light, as wide as it is given, its dark glyph and
// its label centred.
FocusableScaleWidget {
    id: button

    property string label: ""
    property int glyph: AppIcons.play
    property var action: null

    implicitHeight: 48
    focusScale: 1.05
    borderRadius: 10
    tooltip: label
    onTapped: if (typeof action === "function") action()

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: Qt.rgba(1, 1, 1, 0.96)
        Row {
            anchors.centerIn: parent
            spacing: 10
            width: Math.min(implicitWidth, button.width - 24)
            AppIconGlyph {
                id: icon
                anchors.verticalCenter: parent.verticalCenter
                codePoint: button.glyph
                active: true
                size: 20
                color: "#101114"
            }
            StyledText {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, button.width - 24 - icon.width - 10)
                text: button.label
                textStyle: AppTextStyles.tuned(AppTextStyles.buttonSmall, 16, 800)
                color: "#101114"
                lineHeight: 1.0
                maximumLineCount: 1
                wrapMode: Text.NoWrap
            }
        }
    }
}
