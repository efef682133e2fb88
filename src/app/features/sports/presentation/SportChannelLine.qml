import QtQuick
import Orvik

// The channel line of an event: a solid pill for a channel found, a dashed one for a likely channel
// from the rights, plain grey text for the search, a later search or nothing found.
Item {
    id: line

    // "found", "probable", "searching", "none", "later" or "hidden".
    property string lineState: "none"
    property string text: ""
    readonly property bool pill: lineState === "found" || lineState === "probable"

    visible: lineState !== "hidden"

    Rectangle {
        visible: line.pill
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(line.width, pillRow.implicitWidth + 20)
        height: 24
        radius: 12
        color: line.lineState === "found" ? Qt.rgba(AppColors.accent.r, AppColors.accent.g, AppColors.accent.b, 0.16) : "transparent"
        border.width: line.lineState === "found" ? 1 : 0
        border.color: Qt.rgba(AppColors.accent.r, AppColors.accent.g, AppColors.accent.b, 0.45)

        // Built only for the dashed pill: most lines never draw it.
        Loader {
            anchors.fill: parent
            active: line.lineState === "probable"
            sourceComponent: dashedOutline
        }
        Row {
            id: pillRow
            anchors.verticalCenter: parent.verticalCenter
            x: 10
            spacing: 5
            AppIconGlyph {
                visible: line.lineState === "found"
                anchors.verticalCenter: parent.verticalCenter
                codePoint: AppIcons.television
                size: 13
                color: AppColors.accent
            }
            StyledText {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, line.width - 40)
                text: line.text
                textStyle: AppTextStyles.sized(AppTextStyles.label, 12)
                font.weight: line.lineState === "found" ? Font.DemiBold : Font.Medium
                color: line.lineState === "found" ? AppColors.accent : AppColors.textSecondary
            }
        }
    }
    StyledText {
        visible: !line.pill
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        text: line.text
        textStyle: AppTextStyles.sized(AppTextStyles.caption, 12)
        color: AppColors.textTertiary
    }
    Component {
        id: dashedOutline
        Canvas {
            onWidthChanged: requestPaint()
            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                ctx.strokeStyle = Qt.rgba(AppColors.textSecondary.r, AppColors.textSecondary.g, AppColors.textSecondary.b, 0.55)
                ctx.lineWidth = 1
                ctx.setLineDash([4, 3])
                const r = Math.min(height / 2, 999) - 0.5
                ctx.beginPath()
                ctx.roundedRect(0.5, 0.5, width - 1, height - 1, r, r)
                ctx.stroke()
            }
        }
    }
}
