import QtQuick
import Orvik

// The history view's first list item: the button that clears the channel history, at the right. It is
// dimmed and does nothing while a clearing runs. Down leaves for the first row, Up for what is above.
Item {
    id: holder

    property bool clearing: false
    property bool compact: false
    property var onMoveDown: null
    property var onMoveUp: null
    readonly property alias button: button
    signal activated()

    implicitHeight: button.height + 8

    FocusableScaleWidget {
        id: button
        objectName: "clear_channel_history_button"
        anchors.right: parent.right
        anchors.rightMargin: holder.compact ? 14 : 8
        width: face.implicitWidth + 32
        height: holder.compact ? 44 : 46
        focus: true
        focusScale: 1.02
        borderRadius: 12
        opacity: holder.clearing ? 0.55 : 1
        tooltip: AppTexts.l10n.clearChannelHistory
        onTapped: if (!holder.clearing) holder.activated()
        keyHandler: (event, pressed) => {
            if (!pressed)
                return false
            if (event.key === Qt.Key_Down && typeof holder.onMoveDown === "function") {
                holder.onMoveDown()
                return true
            }
            if (event.key === Qt.Key_Up && typeof holder.onMoveUp === "function") {
                holder.onMoveUp()
                return true
            }
            return false
        }
        Rectangle {
            width: button.width
            height: button.height
            radius: 12
            color: AppColors.withOpacity(AppColors.destructive, button.activeFocus ? 0.22 : 0.12)
            border.width: 1
            border.color: AppColors.withOpacity(AppColors.destructive, 0.5)
            Row {
                id: face
                anchors.centerIn: parent
                spacing: 8
                AppIconGlyph {
                    anchors.verticalCenter: parent.verticalCenter
                    codePoint: AppIcons.trash
                    size: 20
                    color: AppColors.destructiveText
                }
                StyledText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: AppTexts.l10n.clearChannelHistory
                    textStyle: AppTextStyles.bodyMedium
                    color: AppColors.destructiveText
                }
            }
        }
    }
}
