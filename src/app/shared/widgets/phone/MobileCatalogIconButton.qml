import QtQuick
import Orvik

// A square button of a phone catalogue's header, red while the filter or mode it stands for is on.
FocusableScaleWidget {
    id: button

    property int glyph: 0
    property bool active: false

    focusScale: 1.05
    borderRadius: 14
    implicitWidth: 42
    implicitHeight: 42
    Accessible.checkable: true
    Accessible.checked: active

    Rectangle {
        width: 42
        height: 42
        radius: 14
        color: button.active ? AppColors.withOpacity("#E50914", 0.92)
             : (button.activeFocus || hover.hovered ? Qt.rgba(1, 1, 1, 0.14) : Qt.rgba(1, 1, 1, 0.055))
        border.width: 1
        border.color: button.active ? "#E50914" : Qt.rgba(1, 1, 1, 0.1)
        AppIconGlyph {
            anchors.centerIn: parent
            codePoint: button.glyph
            active: button.active
            size: 20
            color: button.active ? "white" : AppColors.textPrimary
        }
    }
    HoverHandler { id: hover }
}
