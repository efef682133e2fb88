import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Basic
import Orvik

// The short messages of the profile screens at the bottom of the window, above any dialog: an error in
// the error colour, or a success. A new message replaces the one shown; it never takes the focus.
Popup {
    id: bar

    property bool error: true

    function showError(text, milliseconds) { show(text, true, milliseconds || 3000) }
    function showSuccess(text, milliseconds) { show(text, false, milliseconds || 2000) }
    function show(text, isError, milliseconds) {
        label.text = text
        bar.error = isError
        hideTimer.interval = milliseconds
        hideTimer.restart()
        open()
    }

    objectName: "profile-snack-bar"
    parent: T.Overlay.overlay
    modal: false
    focus: false
    closePolicy: Popup.NoAutoClose
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height - 32 : 0
    padding: 12
    leftPadding: 20
    rightPadding: 20

    background: Rectangle {
        radius: AppTheme.cornerRadius
        color: bar.error ? AppColors.error : AppColors.surface2
        border.width: bar.error ? 0 : 1
        border.color: AppColors.border
    }

    contentItem: Row {
        spacing: 10
        AppIconGlyph {
            codePoint: bar.error ? AppIcons.warningCircle : AppIcons.checkCircle
            size: 20
            color: bar.error ? "white" : AppColors.accent
            anchors.verticalCenter: parent.verticalCenter
        }
        StyledText {
            id: label
            objectName: "profile-snack-text"
            textStyle: AppTextStyles.bodyMedium
            color: bar.error ? "white" : AppColors.textPrimary
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, bar.parent ? bar.parent.width - 120 : implicitWidth)
            wrapMode: Text.WordWrap
        }
    }

    Timer {
        id: hideTimer
        onTriggered: bar.close()
    }
}
