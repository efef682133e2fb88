import QtQuick
import QtQuick.Window
import QtQuick.Templates as T
import QtQuick.Controls.Basic
import Orvik

// A modal dialog of the profile screens over a darkened window: a titled panel in the theme, closed by
// the back key or a click outside unless it is busy.
Popup {
    id: dialog

    property string title
    property bool busy: false
    default property alias body: content.data

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    padding: 28
    width: Math.min(parent ? parent.width - 48 : 460, 460)
    // The control that had the focus gets it back when this closes.
    property Item returnFocusTo: null
    onAboutToShow: returnFocusTo = parent ? parent.Window.activeFocusItem : null
    onClosed: if (returnFocusTo) returnFocusTo.forceActiveFocus()
    closePolicy: busy ? Popup.NoAutoClose : Popup.CloseOnEscape | Popup.CloseOnPressOutside

    T.Overlay.modal: Rectangle {
        color: AppColors.withOpacity("black", 0.72)
    }

    background: Rectangle {
        radius: 20
        color: AppColors.surface1
        border.width: 1
        border.color: AppColors.glassBorder
    }

    contentItem: Column {
        spacing: 20

        StyledText {
            width: parent.width
            text: dialog.title
            textStyle: AppTextStyles.h2
            wrapMode: Text.WordWrap
            visible: text.length > 0
        }

        Column {
            id: content
            width: parent.width
            spacing: 16
        }
    }
}
