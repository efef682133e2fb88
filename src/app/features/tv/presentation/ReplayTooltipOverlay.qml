import QtQuick
import QtQuick.Templates as T
import Orvik

// The replay hint bubble in the window's overlay: a strip across its width whose bottom lies 100 pixels
// above the overlay's bottom, the bubble in its centre fading in and sliding up over 350 ms. A tap on the
// strip dismisses it and still reaches what lies beneath.
Item {
    id: strip
    objectName: "replayTooltip"

    property ReplayTooltipGate gate: null
    readonly property bool shown: gate !== null && gate.shown

    parent: T.Overlay.overlay
    visible: shown
    width: parent ? parent.width : 0
    height: bubble.height + 16
    y: parent ? parent.height - 100 - height : 0
    z: 100

    onShownChanged: if (shown) entrance.restart()

    TapHandler {
        gesturePolicy: TapHandler.DragThreshold
        onTapped: if (strip.gate) strip.gate.dismiss()
    }
    Rectangle {
        id: bubble
        anchors.horizontalCenter: parent.horizontalCenter
        y: 8
        width: hint.implicitWidth + 44 + 28
        height: 48
        radius: 24
        color: AppColors.withOpacity("#101014", 0.92)
        border.width: 1
        border.color: AppColors.withOpacity(AppColors.textPrimary, 0.12)
        transform: Translate { id: slide; y: 0 }

        AppIconGlyph {
            id: icon
            x: 20
            anchors.verticalCenter: parent.verticalCenter
            codePoint: AppIcons.clockCounterClockwise
            size: 20
            color: AppColors.accent
        }
        StyledText {
            id: hint
            objectName: "replayTooltipText"
            anchors.left: icon.right
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: AppTexts.l10n.replayLongPressHint
            textStyle: AppTextStyles.bodyMedium
            color: AppColors.textPrimary
        }
    }
    ParallelAnimation {
        id: entrance
        NumberAnimation { target: bubble; property: "opacity"; from: 0; to: 1; duration: 350; easing.type: Easing.OutCubic }
        NumberAnimation { target: slide; property: "y"; from: bubble.height * 0.15; to: 0; duration: 350; easing.type: Easing.OutCubic }
    }
}
