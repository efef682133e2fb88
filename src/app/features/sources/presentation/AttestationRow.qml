import QtQuick
import Orvik

// The rights attestation of a new source: one focusable row with its check box; refused while not
// ticked, it turns red with its message below. Ticked shows in the box alone: an edge in the accent would
// read as a second focus frame.
FocusableScaleWidget {
    id: row

    property bool checked: false
    property bool missing: false
    signal toggled()
    readonly property bool flagged: missing && !checked

    implicitHeight: body.height + (flagged ? warning.implicitHeight + 8 : 0)
    focusScale: 1.02
    borderRadius: 12
    tooltip: AppTexts.l10n.sourceAttestationText
    semanticValue: checked ? "checked" : "unchecked"
    onTapped: toggled()

    Rectangle {
        id: body
        width: row.width
        height: label.implicitHeight + 24
        radius: 12
        color: row.flagged ? AppColors.withOpacity(AppColors.error, 0.08) : "transparent"
        border.width: 1
        border.color: row.flagged ? AppColors.error : AppColors.border
        Rectangle {
            id: box
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            radius: 4
            color: row.checked ? AppColors.accent : "transparent"
            border.width: 2
            border.color: row.flagged ? AppColors.error : (row.checked ? AppColors.accent : AppColors.textSecondary)
            AppIconGlyph {
                anchors.centerIn: parent
                visible: row.checked
                codePoint: AppIcons.check
                size: 14
                color: "white"
            }
        }
        StyledText {
            id: label
            anchors.left: box.right
            anchors.leftMargin: 12
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: AppTexts.l10n.sourceAttestationText
            textStyle: AppTextStyles.bodySmall
            wrapMode: Text.WordWrap
        }
        MouseArea {
            anchors.fill: parent
            onClicked: { row.forceActiveFocus(); row.toggled() }
        }
    }
    Row {
        id: warning
        visible: row.flagged
        y: body.height + 8
        spacing: 8
        AppIconGlyph { codePoint: AppIcons.warning; size: 16; color: AppColors.error }
        StyledText {
            objectName: "attestationMissing"
            text: AppTexts.l10n.sourceAttestationMissing
            textStyle: AppTextStyles.caption
            color: AppColors.error
        }
    }
}
