import QtQuick
import QtQuick.Controls.Basic
import Orvik

// A text link of the account screens, in the accent colour.
AccountButton {
    property real fontSize: 14
    property string tooltip: ""

    variant: "text"
    leftPadding: 6
    rightPadding: 6
    topPadding: 6
    bottomPadding: 6
    implicitHeight: 36
    font.pixelSize: fontSize
    ToolTip.visible: hovered && tooltip !== ""
    ToolTip.text: tooltip
    contentItem: StyledText {
        text: parent.text
        textStyle: AppTextStyles.label
        font.pixelSize: parent.fontSize
        font.weight: Font.DemiBold
        color: AppColors.accent
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
