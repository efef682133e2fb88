import QtQuick
import Orvik

// The side panel of a touch double-tap seek: a wide light circle from the edge, three chevrons towards
// the seek and "+20 s" or "−10 s"; it eases in again at every tap of the streak.
Item {
    id: feedback

    property int direction: 0
    property int seconds: 0
    property int tapCount: 0
    readonly property bool forward: direction > 0
    readonly property real panelWidth: Math.max(150, width * 0.42)
    readonly property real diameter: Math.max(height * 1.08, panelWidth * 1.85)
    property real t: 1

    enabled: false
    onTapCountChanged: { t = 0; grow.restart() }
    NumberAnimation on t { id: grow; running: false; from: 0; to: 1; duration: 420; easing.type: Easing.OutCubic }

    Item {
        x: feedback.forward ? feedback.width - feedback.panelWidth : 0
        width: feedback.panelWidth
        height: feedback.height
        clip: true

        Rectangle {
            width: feedback.diameter
            height: feedback.diameter
            radius: width / 2
            y: (parent.height - height) / 2
            x: feedback.forward ? parent.width - width + 0.48 * width : -0.48 * width
            color: Qt.rgba(1, 1, 1, 0.10 + 0.08 * (1 - feedback.t))
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.12)
            scale: 0.86 + 0.14 * feedback.t
        }
        Column {
            anchors.centerIn: parent
            spacing: 10
            scale: 0.92 + 0.08 * feedback.t

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: -4
                layoutDirection: feedback.forward ? Qt.LeftToRight : Qt.RightToLeft
                Repeater {
                    model: [0.38, 0.60, 0.82]
                    AppIconGlyph {
                        codePoint: feedback.forward ? AppIcons.caretRight : AppIcons.caretLeft
                        size: 34
                        color: "white"
                        opacity: modelData
                    }
                }
            }
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: pill.implicitWidth + 28
                height: 36
                radius: 18
                color: Qt.rgba(0, 0, 0, 0.6)
                Row {
                    id: pill
                    anchors.centerIn: parent
                    spacing: 8
                    AppIconGlyph {
                        anchors.verticalCenter: parent.verticalCenter
                        codePoint: feedback.forward ? AppIcons.arrowClockwise : AppIcons.arrowCounterClockwise
                        size: 18
                        color: "white"
                    }
                    StyledText {
                        anchors.verticalCenter: parent.verticalCenter
                        textStyle: AppTextStyles.button
                        color: "white"
                        text: (feedback.forward ? "+" : "\u2212") + (feedback.seconds > 0 ? feedback.seconds : 10) + " s"
                    }
                }
            }
        }
    }
}
