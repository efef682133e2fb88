import QtQuick
import Orvik

// The focusable frame of an activatable settings row: no growth, the focus ring, radius 12; a row
// that takes the focus asks its page to bring it into view.
FocusableScaleWidget {
    id: row

    property string title: ""
    property real contentHeight: 0

    width: parent ? parent.width : 0
    height: contentHeight + 32
    focusScale: 1.0
    borderRadius: 12
    tooltip: title
    onFocusToggled: (focused) => { if (focused) SettingsScroll.reveal(row) }
}
