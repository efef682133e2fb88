import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvik

// Shown in place of the root view when start-up fails; it is final.
Page {
    id: root

    required property string errorText
    // What went wrong in words the user can act on, and the data file it concerns.
    property string causeText: ""
    property string filePath: ""
    property bool canMoveAside: false
    // Keeps the data file aside (StartupFailureActions); none in views without a file.
    property QtObject actions: null
    property string movedTo: ""
    property bool moveFailed: false

    header: ToolBar {
        Label {
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 16
            text: AppTexts.l10n.startupFailureWindowTitle
            font.pixelSize: 20
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 0

        Label {
            text: AppTexts.l10n.startupFailureHeadline
            font.pixelSize: 18
            font.bold: true
        }
        Item { implicitHeight: 12 }
        Label {
            objectName: "failureCause"
            Layout.fillWidth: true
            visible: root.causeText.length > 0
            text: root.causeText
            wrapMode: Text.WordWrap
        }
        Label {
            objectName: "failureFile"
            Layout.fillWidth: true
            visible: root.filePath.length > 0
            text: AppTexts.l10n.startupFailureFilePath(root.filePath)
            wrapMode: Text.WrapAnywhere
        }
        Item { implicitHeight: 12 }
        Button {
            id: moveAside
            objectName: "moveAsideButton"
            visible: root.canMoveAside && root.actions !== null && root.movedTo.length === 0
            focus: visible
            text: AppTexts.l10n.startupFailureMoveAside
            onClicked: {
                root.movedTo = root.actions.moveAside()
                root.moveFailed = root.movedTo.length === 0
            }
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
        }
        Label {
            objectName: "moveAsideOutcome"
            Layout.fillWidth: true
            visible: root.movedTo.length > 0 || root.moveFailed
            text: root.moveFailed ? AppTexts.l10n.startupFailureMoveAsideFailed : AppTexts.l10n.startupFailureMovedAside(root.movedTo)
            wrapMode: Text.WrapAnywhere
        }
        Item { implicitHeight: 16 }
        Label {
            text: AppTexts.l10n.startupFailureTechnicalError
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
