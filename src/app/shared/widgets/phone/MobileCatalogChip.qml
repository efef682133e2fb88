import QtQuick
import Orvik

// A chip of a phone catalogue's header: a glyph and a label, with a caret when it opens a choice.
// With an `action` it is a button (Select, Enter or a tap runs it); without one, a static label that
// takes no focus.
FocusableScaleWidget {
    id: chip

    property int glyph: 0
    property string label: ""
    property bool caret: false
    property var action: null
    readonly property bool actionable: typeof action === "function"

    focusScale: 1.05
    borderRadius: 8
    tooltip: label
    activeFocusOnTab: actionable
    enabled: actionable
    Accessible.role: actionable ? Accessible.Button : Accessible.StaticText
    implicitWidth: surface.width
    implicitHeight: surface.height
    onTapped: if (actionable) action()

    Rectangle {
        id: surface
        width: row.implicitWidth + 24
        height: Math.max(40, row.implicitHeight + 16)
        radius: 8
        color: chip.selected ? "#162332" : (chip.activeFocus ? Qt.rgba(1, 1, 1, 0.14) : Qt.rgba(1, 1, 1, 0.055))
        border.width: 1
        border.color: chip.selected ? AppColors.accent : Qt.rgba(1, 1, 1, 0.1)
        Row {
            id: row
            anchors.centerIn: parent
            AppIconGlyph { anchors.verticalCenter: parent.verticalCenter; codePoint: chip.glyph; size: 16; color: AppColors.textPrimary }
            Item { width: 6; height: 1 }
            StyledText {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, 220)
                text: chip.label
                textStyle: AppTextStyles.tuned(AppTextStyles.label, 13, 600)
                lineHeight: 1
                color: AppColors.textPrimary
                maximumLineCount: 1
            }
            Item { visible: chip.caret; width: 4; height: 1 }
            AppIconGlyph {
                visible: chip.caret
                anchors.verticalCenter: parent.verticalCenter
                codePoint: AppIcons.caretDown
                size: 14
                color: AppColors.textSecondary
            }
        }
    }
}
