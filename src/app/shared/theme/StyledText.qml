import QtQuick
import Orvik

// A text in one of the roles of AppTextStyles or DeriroDedavorText.
Text {
    property var textStyle: AppTextStyles.bodyMedium

    font: textStyle.font
    color: textStyle.color
    lineHeight: textStyle.lineHeight
    lineHeightMode: Text.ProportionalHeight
    elide: Text.ElideRight
}
