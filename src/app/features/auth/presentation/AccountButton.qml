import QtQuick
import Orvik

// A button of the account screens: the theme's button that grows a little while it has the focus, so a
// remote or the keyboard sees where it is.
ThemedButton {
    scale: activeFocus ? 1.02 : 1
    Behavior on scale { NumberAnimation { duration: 120 } }
}
