import QtQuick
import Orvik

// Shows one snack bar at a time at the bottom of the page: information, warning, success or error.
Item {
    id: host

    property real bottomInset: 0
    readonly property bool showing: bar.opacity > 0
    readonly property string currentText: message.text

    function show(kind, text, durationMs) {
        glyph.codePoint = kind === "error" ? AppIcons.warningCircle
                        : kind === "warning" ? AppIcons.warning
                        : kind === "success" ? AppIcons.checkCircle : AppIcons.info
        glyph.color = kind === "error" ? AppColors.error
                    : kind === "warning" ? "#E3B35C"
                    : kind === "success" ? "#7BC59A" : AppColors.accent
        message.text = text
        bar.state = "shown"
        hideTimer.interval = durationMs || 3000
        hideTimer.restart()
    }
    function info(text) { show("info", text) }
    function warning(text) { show("warning", text) }
    function success(text) { show("success", text) }
    function error(text) { show("error", text) }
    function hide() { bar.state = ""; hideTimer.stop() }

    anchors.fill: parent

    Timer { id: hideTimer; onTriggered: host.hide() }

    Rectangle {
        id: bar
        objectName: "snackBar"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: host.bottomInset + 24
        width: Math.min(host.width - 32, row.implicitWidth + 40)
        height: row.implicitHeight + 28
        radius: 12
        color: AppColors.surface2
        border.width: 1
        border.color: AppColors.glassBorder
        opacity: 0
        states: State { name: "shown"; PropertyChanges { target: bar; opacity: 1 } }
        transitions: Transition { NumberAnimation { property: "opacity"; duration: 160 } }
        Accessible.role: Accessible.AlertMessage
        Accessible.name: message.text

        Row {
            id: row
            anchors.centerIn: parent
            spacing: 12
            AppIconGlyph { id: glyph; size: 20; anchors.verticalCenter: parent.verticalCenter }
            StyledText {
                id: message
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, host.width - 120)
                textStyle: AppTextStyles.bodyMedium
                color: AppColors.textPrimary
                wrapMode: Text.WordWrap
            }
        }
    }
}
