import QtQuick
import Orvik

// One row of a desktop category list: an optional glyph, the label on at most two lines (also its
// tooltip), an optional trailing text (a count) and the selected mark. A tap first takes the focus,
// then runs `tapped`; without `tappable` the row is inert. `keyHandler` sees its keys first.
FocusableScaleWidget {
    id: row

    property string label: ""
    property int glyph: 0
    property string trailingText: ""
    property bool tappable: true
    readonly property bool themed: DeriroDedavorScope.active

    focusScale: 1.0
    // The frame goes round the row's inset background, clear of the column's edges and of the handle beside it.
    showFocusBorder: false
    borderRadius: themed ? 8 : 10
    focusBorderColor: themed ? Qt.rgba(1, 1, 1, 0.2) : AppColors.focusBorder
    tooltip: label
    implicitWidth: 220
    implicitHeight: Math.max(44, content.implicitHeight + 24) + 4

    Item {
        width: row.width
        height: row.height

        Rectangle {
            anchors.fill: parent
            anchors.leftMargin: 10
            anchors.rightMargin: 10
            anchors.topMargin: 2
            anchors.bottomMargin: 2
            radius: row.borderRadius
            color: row.selected ? (row.themed ? AppColors.selectedNavBackground : AppColors.withOpacity(AppColors.accent, 0.18))
                                : "transparent"
            border.width: row.activeFocus && AppTheme.showsFocusRing ? AppTheme.focusRingWidth : 0
            border.color: row.themed ? "white" : AppColors.withOpacity(row.focusBorderColor, 0.7)
            Behavior on color { ColorAnimation { duration: AppMotion.duration(200) } }

            Row {
                id: content
                x: 12
                width: parent.width - 24
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10
                AppIconGlyph {
                    visible: row.glyph !== 0
                    anchors.verticalCenter: parent.verticalCenter
                    codePoint: row.glyph
                    size: 18
                    color: AppColors.textSecondary
                }
                StyledText {
                    id: text
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - (row.glyph !== 0 ? 28 : 0) - (trailing.visible ? trailing.width + 10 : 0)
                           - (mark.visible ? 28 : 0)
                    text: row.label
                    textStyle: AppTextStyles.tuned(AppTextStyles.label, 16, row.selected ? 600 : 500)
                    color: AppColors.textPrimary
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                }
                StyledText {
                    id: trailing
                    visible: row.trailingText.length > 0
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.trailingText
                    textStyle: AppTextStyles.caption
                }
                AppIconGlyph {
                    id: mark
                    visible: row.selected
                    anchors.verticalCenter: parent.verticalCenter
                    codePoint: 0xE182
                    active: true
                    size: 18
                    color: AppColors.accent
                }
            }
        }
    }
}
