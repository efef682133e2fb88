import QtQuick
import Orvik

// A button of the account screens: the theme's button inside the shared focus wrapper, which grows it a
// little and rings it while it has the focus and turns Select, Enter or Space into a press.
FocusableScaleWidget {
    id: wrapper

    property alias text: button.text
    property alias variant: button.variant
    signal clicked()

    focusScale: 1.02
    borderRadius: AppTheme.cornerRadius
    tooltip: text
    implicitWidth: button.implicitWidth
    implicitHeight: button.implicitHeight
    onTapped: if (enabled) clicked()

    ThemedButton {
        id: button
        anchors.fill: parent
        focusPolicy: Qt.NoFocus
        enabled: wrapper.enabled
        onClicked: wrapper.clicked()
    }
}
