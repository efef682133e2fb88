import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// Shown in place of the root view when start-up fails; it is final.
Page {
    id: root

    required property string errorText

    header: ToolBar {
        Label {
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 16
            text: "Orvik Player - Startup Error"
            font.pixelSize: 20
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 0

        Label {
            text: "The app failed to start."
            font.pixelSize: 18
            font.bold: true
        }
        Item { implicitHeight: 12 }
        Label { text: "Common checks:" }
        Item { implicitHeight: 8 }
        Label { text: "- Reinstall the latest APK" }
        Label { text: "- Verify that API_KEY was passed as a build-time setting" }
        Label { text: "- Uninstall old version before install" }
        Item { implicitHeight: 16 }
        Label {
            text: "Technical error:"
            font.bold: true
        }
        Item { implicitHeight: 8 }
        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true

            TextArea {
                objectName: "technicalError"
                text: root.errorText
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
            }
        }
    }
}
