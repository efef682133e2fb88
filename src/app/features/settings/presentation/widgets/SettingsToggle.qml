import QtQuick
import QtQuick.Controls.Basic
import Orvik

// A settings row with a switch; activating the row reports the opposite of the value.
SettingsRow {
    id: toggle

    property string description: ""
    property bool checked: false
    signal toggled(bool value)

    contentHeight: text.implicitHeight
    semanticValue: checked ? "on" : "off"
    Accessible.checkable: true
    Accessible.checked: checked
    onTapped: toggled(!checked)

    Row {
        x: 16
        y: 16
        width: toggle.width - 32
        spacing: 12
        SettingsRowText {
            id: text
            width: parent.width - control.width - 12
            title: toggle.title
            description: toggle.description
        }
        Switch {
            id: control
            anchors.verticalCenter: parent.verticalCenter
            focusPolicy: Qt.NoFocus
            checked: toggle.checked
            onToggled: { const value = checked; checked = Qt.binding(() => toggle.checked); toggle.toggled(value) }
            indicator: Rectangle {
                implicitWidth: 44
                implicitHeight: 24
                radius: 12
                color: control.checked ? "#31506D" : "#2A3038"
                Rectangle {
                    x: control.checked ? parent.width - width - 3 : 3
                    anchors.verticalCenter: parent.verticalCenter
                    width: 18
                    height: 18
                    radius: 9
                    color: control.checked ? "white" : "#AAB2BC"
                }
            }
        }
    }
}
