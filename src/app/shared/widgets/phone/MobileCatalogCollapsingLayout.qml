import QtQuick
import Orvik

// The phone frame of a catalogue: `titleBar` over `controls` at the top of the views declared inside
// it; `content` names the primary list or grid (a Flickable), whose `topMargin` this layout sets to
// the chrome's height. The chrome slides
// up with the content and back down, settling shown or hidden when scrolling ends; a change of
// `resetKey` shows it whole at once. The chrome takes every press over it.
Item {
    id: layout

    default property alias contentData: holder.data
    property Component titleBar: null
    property Component controls: null
    property Flickable content: null
    property var resetKey: null
    property real topInset: 0
    readonly property alias chrome: state
    readonly property real chromeHeight: state.titleHeight + state.controlsHeight

    onResetKeyChanged: {
        settle.stop()
        state.reset()
    }

    CollapsingChrome {
        id: state
        reducedMotion: AppMotion.reduced
        onSettleStarted: settle.restart()
        onSettleStopped: settle.stop()
    }
    NumberAnimation {
        id: settle
        target: tick
        property: "eased"
        from: 0
        to: 1
        duration: 180
        easing.type: Easing.OutCubic
        onFinished: state.settleFinished()
    }
    QtObject {
        id: tick
        property real eased: 0
        onEasedChanged: state.settleTick(eased)
    }

    Binding {
        target: layout.content
        property: "topMargin"
        value: layout.topInset + layout.chromeHeight
        when: layout.content !== null
    }
    Connections {
        target: layout.content
        property real lastY: 0
        function scrolled() { return layout.content.contentY - layout.content.originY + layout.content.topMargin }
        function onContentYChanged() {
            const now = scrolled()
            state.contentScrolled(now, now - lastY)
            lastY = now
        }
        function onContentHeightChanged() { state.contentMetrics(scrolled()) }
        // A new chrome height keeps the content where it was scrolled to.
        function onTopMarginChanged() { layout.content.contentY = layout.content.originY - layout.content.topMargin + lastY }
        function onMovementEnded() { state.scrollEnded() }
    }

    Item {
        id: holder
        anchors.fill: parent
    }
    Rectangle {
        objectName: "catalogChrome"
        x: 0
        y: layout.topInset - state.offset
        width: layout.width
        height: column.height
        color: AppColors.background
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Qt.rgba(1, 1, 1, 0.07) }
        MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons; onWheel: (wheel) => wheel.accepted = true }
        Column {
            id: column
            width: parent.width
            Loader {
                width: parent.width
                sourceComponent: layout.titleBar
                onHeightChanged: state.titleHeight = height
            }
            Loader {
                width: parent.width
                sourceComponent: layout.controls
                onHeightChanged: state.controlsHeight = height
            }
        }
    }
    Rectangle {
        width: layout.width
        height: layout.topInset
        color: AppColors.background
    }
}
