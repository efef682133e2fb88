import QtQuick
import Orvik

// A title's genres on one line, joined by a middle dot; no genres take no space.
StyledText {
    property var names: []
    property bool centred: false

    visible: names.length > 0
    text: names.join("  ·  ")
    horizontalAlignment: centred ? Text.AlignHCenter : Text.AlignLeft
    textStyle: AppTextStyles.tuned(AppTextStyles.label, centred ? 13 : 14, 500)
    color: Qt.rgba(1, 1, 1, 0.72)
    style: Text.Raised
    styleColor: Qt.rgba(0, 0, 0, 0.45)
}
