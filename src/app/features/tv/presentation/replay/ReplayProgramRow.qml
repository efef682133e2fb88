import QtQuick
import Orvik

// One programme of a replay list: its title, its times, the availability note when nothing confirms
// the archive holds it, and the play glyph.
FocusableScaleWidget {
    id: row

    property string title: ""
    property string times: ""
    property bool unconfirmed: false

    focusScale: 1.0
    borderRadius: 14
    tooltip: title
    implicitHeight: card.height + 8

    Rectangle {
        id: card
        width: row.width
        height: texts.implicitHeight + 24
        radius: 14
        color: AppColors.surface2
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.06)
        Column {
            id: texts
            x: 14
            width: parent.width - 28 - 28
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            StyledText {
                width: parent.width
                text: row.title
                textStyle: AppTextStyles.tuned(AppTextStyles.label, 14, 700)
                color: AppColors.textSecondary
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            StyledText {
                text: row.times
                textStyle: AppTextStyles.tuned(AppTextStyles.caption, 12, 400)
                color: AppColors.textSecondary
            }
            StyledText {
                visible: row.unconfirmed
                text: AppTexts.l10n.replayAvailabilityNotConfirmed
                textStyle: AppTextStyles.tuned(AppTextStyles.caption, 12, 400)
                color: AppColors.textTertiary
            }
        }
        AppIconGlyph {
            anchors.right: parent.right
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            codePoint: 0xE3D0
            active: true
            size: 20
            color: AppColors.accent
        }
    }
}
