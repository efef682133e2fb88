import QtQuick
import Orvik

// What the typed link or account is and whether it answers: an icon and a label in the verdict's
// colour, a status chip, and detail lines (message, account status, expiry).
Rectangle {
    id: pill

    property var controller: null
    readonly property string key: controller ? controller.pillKey : "none"

    function escaped(text) {
        return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    }

    visible: key !== "none"
    height: visible ? content.implicitHeight + 24 : 0
    radius: 12
    color: controller ? AppColors.withOpacity(controller.pillColor, 0.12) : "transparent"
    border.width: 1
    border.color: controller ? AppColors.withOpacity(controller.pillColor, 0.3) : "transparent"
    Accessible.role: Accessible.StaticText
    Accessible.name: controller ? controller.pillLabel + " " + controller.pillStatusLabel : ""

    Column {
        id: content
        x: 14
        y: 12
        width: pill.width - 28
        spacing: 10

        Flow {
            width: content.width
            spacing: 10
            AppIconGlyph {
                codePoint: {
                    switch (pill.controller ? pill.controller.pillIcon : "") {
                    case "check": return AppIcons.checkCircle
                    case "key": return AppIcons.lock
                    case "warning": return AppIcons.warning
                    default: return 0
                    }
                }
                size: 20
                color: pill.controller ? pill.controller.pillColor : "transparent"
            }
            StyledText {
                objectName: "detectionPillLabel"
                text: pill.controller ? pill.controller.pillLabel : ""
                textStyle: AppTextStyles.label
                font.weight: Font.DemiBold
                color: pill.controller ? pill.controller.pillColor : AppColors.textPrimary
            }
            Rectangle {
                objectName: "detectionPillChip"
                visible: pill.controller !== null && pill.controller.pillStatusLabel.length > 0
                width: chipText.implicitWidth + 16
                height: chipText.implicitHeight + 6
                radius: height / 2
                color: pill.controller ? AppColors.withOpacity(pill.controller.pillStatusColor, 0.14) : "transparent"
                border.width: 1
                border.color: pill.controller ? AppColors.withOpacity(pill.controller.pillStatusColor, 0.32) : "transparent"
                StyledText {
                    id: chipText
                    anchors.centerIn: parent
                    text: pill.controller ? pill.controller.pillStatusLabel : ""
                    textStyle: AppTextStyles.caption
                    font.weight: Font.Bold
                    color: pill.controller ? pill.controller.pillStatusColor : AppColors.textPrimary
                }
            }
        }
        Repeater {
            model: pill.controller ? pill.controller.pillDetails : []
            delegate: StyledText {
                required property var modelData
                objectName: "detectionPillDetail"
                width: content.width
                wrapMode: Text.WordWrap
                textFormat: Text.StyledText
                textStyle: AppTextStyles.bodySmall
                color: AppColors.textSecondary
                text: modelData.value.length === 0 ? pill.escaped(modelData.label)
                      : pill.escaped(modelData.label) + ": <b><font color=\"" + modelData.color + "\">" + pill.escaped(modelData.value) + "</font></b>"
            }
        }
    }
}
