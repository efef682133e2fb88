import QtQuick
import QtQuick.Controls.Basic
import Orvik

// A text link of the account screens, in the accent colour, inside the shared focus wrapper.
FocusableScaleWidget {
    id: link

    property string text: ""
    property real fontSize: 14
    signal clicked()

    focusScale: 1.02
    borderRadius: 6
    implicitWidth: label.implicitWidth + 12
    implicitHeight: 36
    tooltip: text
    onTapped: clicked()

    HoverHandler { id: hover }
    ToolTip.visible: hover.hovered
    ToolTip.text: tooltip

    StyledText {
        id: label
        anchors.centerIn: parent
        text: link.text
        textStyle: AppTextStyles.label
        font.pixelSize: link.fontSize
        font.weight: Font.DemiBold
        font.underline: hover.hovered
        color: AppColors.accent
    }
}
