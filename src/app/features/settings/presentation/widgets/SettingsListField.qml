import QtQuick
import QtQuick.Controls.Basic
import Orvik

// A labelled field of three to five lines for a list of items separated by commas, in the look of the
// form fields. Up on its first line and Down on its last leave it for the previous or next control, as
// Enter does: a list has no line breaks.
Column {
    id: field

    property alias text: area.text
    property string label: ""
    property Item nextItem: null
    property Item previousItem: null
    readonly property alias editor: area
    spacing: 6

    function focusEditor() { area.forceActiveFocus() }

    StyledText {
        width: parent.width
        text: field.label
        color: AppColors.textSecondary
        font.pixelSize: 13
        font.weight: Font.DemiBold
    }
    Rectangle {
        width: parent.width
        readonly property real lineHeight: area.font.pixelSize * 1.4
        height: Math.min(5 * lineHeight, Math.max(3 * lineHeight, area.contentHeight)) + 24
        radius: 8
        color: AppColors.surface1
        border.width: area.activeFocus ? (DeriroDedavorScope.active ? 3 : 2) : 1
        border.color: area.activeFocus ? "white" : AppColors.border
        Flickable {
            id: scroller
            anchors.fill: parent
            anchors.margins: 12
            contentHeight: area.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            TextArea.flickable: TextArea {
                id: area
                objectName: field.objectName.length > 0 ? field.objectName + ".editor" : ""
                padding: 0
                wrapMode: TextEdit.Wrap
                color: AppColors.textPrimary
                selectionColor: AppColors.withOpacity(AppColors.accent, 0.45)
                selectedTextColor: AppColors.textPrimary
                font: AppTextStyles.bodyLarge.font
                selectByMouse: true
                background: null
                Accessible.name: field.label
                readonly property bool onFirstLine: cursorRectangle.y < cursorRectangle.height / 2
                readonly property bool onLastLine: cursorRectangle.y + 1.5 * cursorRectangle.height > contentHeight
                Keys.onPressed: (event) => {
                    const leave = event.key === Qt.Key_Return || event.key === Qt.Key_Enter
                                  || (event.key === Qt.Key_Down && onLastLine)
                    const back = event.key === Qt.Key_Up && onFirstLine
                    const target = leave ? field.nextItem : back ? field.previousItem : null
                    if (leave || back)
                        event.accepted = true
                    if (target)
                        target.forceActiveFocus(leave ? Qt.TabFocusReason : Qt.BacktabFocusReason)
                }
            }
        }
    }
}
