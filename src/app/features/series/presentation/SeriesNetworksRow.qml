import QtQuick
import Orvik

// The networks of a catalogue series as chips, at most three: each network's logo (18 high, nothing
// when it fails to load) before its name. Without networks it takes no space.
Flow {
    id: networksRow

    // Maps of `name` and `logoUrl`.
    property var networks: []

    visible: networks.length > 0
    height: visible ? implicitHeight : 0
    spacing: 8

    Repeater {
        model: networksRow.networks
        delegate: Rectangle {
            id: chip
            required property int index
            required property var modelData
            objectName: "seriesNetwork-" + index
            implicitWidth: content.implicitWidth + 20
            implicitHeight: 32
            radius: 8
            color: Qt.rgba(0, 0, 0, 0.18)
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.12)
            Accessible.role: Accessible.StaticText
            Accessible.name: modelData.name

            Row {
                id: content
                anchors.centerIn: parent
                spacing: 6
                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: status === Image.Ready
                    source: chip.modelData.logoUrl
                    height: 18
                    width: visible ? Math.min(implicitWidth * 18 / Math.max(1, implicitHeight), 72) : 0
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                }
                StyledText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: chip.modelData.name
                    textStyle: AppTextStyles.tuned(AppTextStyles.label, 13, 600)
                    color: Qt.rgba(1, 1, 1, 0.94)
                    style: Text.Raised
                    styleColor: Qt.rgba(0, 0, 0, 0.28)
                }
            }
        }
    }
}
