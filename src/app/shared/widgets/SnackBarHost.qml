import QtQuick
import Qt5Compat.GraphicalEffects
import Orvik

// Shows the snack bars of a page at its bottom, one at a time: error, warning, information, success,
// or a custom bar with its own colour, glyph and action. Each new bar replaces the ones shown and
// queued, except a custom bar that asks to wait its turn. A bar would hide the control the keys act on
// when that control lies at the bottom: it then stands at the top for as long as that holds.
Item {
    id: host

    property real bottomInset: 0
    readonly property bool showing: queue.showing
    readonly property string currentText: queue.message
    readonly property bool tv: Responsive.isTV
    // A bar whose action can take the focus shows.
    readonly property bool offersAction: queue.showing && queue.actionLabel.length > 0
    signal actionTriggered()
    // The action had the focus and gives it back: Up was pressed on it, or its bar went.
    signal actionLeft()
    onOffersActionChanged: if (!offersAction && action.activeFocus) actionLeft()

    function show(kind, text, durationMs, semanticsLabel) { queue.show(kind, text, durationMs || 0, semanticsLabel || "") }
    function info(text, durationMs) { show("info", text, durationMs) }
    function warning(text, durationMs) { show("warning", text, durationMs) }
    function success(text, durationMs, semanticsLabel) { show("success", text, durationMs, semanticsLabel) }
    function error(text, durationMs, semanticsLabel) { show("error", text, durationMs, semanticsLabel) }
    function custom(color, glyph, text, actionLabel, clearPrevious) {
        queue.custom(color, glyph, text, actionLabel || "", clearPrevious === undefined ? true : clearPrevious)
    }
    // A bar of a kind's colour and glyph whose action stays `durationMs` unless used first.
    function withAction(kind, text, actionLabel, durationMs, clearPrevious) {
        queue.withAction(kind, text, actionLabel, durationMs, clearPrevious === undefined ? true : clearPrevious)
    }
    function hide() { queue.clear() }
    function focusAction() {
        if (!offersAction)
            return false
        action.forceActiveFocus()
        return true
    }

    anchors.fill: parent

    readonly property real edgeMargin: host.tv ? 32 : 10
    readonly property real bottomY: host.height - host.bottomInset - edgeMargin - bar.height
    property bool atTop: false
    // Whether the bar, standing at `y`, would cover the focused control.
    function coversFocus(y) {
        const focused = host.Window.activeFocusItem
        if (!focused || focused === action || !focused.visible)
            return false
        const shown = focused.mapToItem(host, 0, 0, focused.width, focused.height)
        return shown.x < bar.x + bar.width && shown.x + shown.width > bar.x && shown.y < y + bar.height && shown.y + shown.height > y
    }
    // The bar keeps its place until it would cover the focus there and not at the other edge.
    function placeClearOfFocus() {
        if (!queue.showing)
            return
        const coveredHere = coversFocus(atTop ? edgeMargin : bottomY)
        const coveredThere = coversFocus(atTop ? bottomY : edgeMargin)
        if (coveredHere && !coveredThere)
            atTop = !atTop
    }
    // Each bar starts at the bottom.
    Connections {
        target: queue
        function onCurrentChanged() {
            host.atTop = false
            host.placeClearOfFocus()
        }
    }
    Connections {
        target: host.Window.window
        function onActiveFocusItemChanged() { host.placeClearOfFocus() }
    }
    onHeightChanged: placeClearOfFocus()

    SnackBarQueue {
        id: queue
        tv: host.tv
        onActionTriggered: host.actionTriggered()
    }

    RectangularGlow {
        anchors.fill: bar
        visible: bar.opacity > 0
        opacity: bar.opacity
        glowRadius: 8
        cornerRadius: 12 + glowRadius
        color: Qt.rgba(0, 0, 0, 0.35)
    }
    Rectangle {
        id: bar
        objectName: "snackBar"
        readonly property real sideMargin: queue.sideMargin(host.width)
        x: sideMargin
        width: host.width - 2 * sideMargin
        y: host.atTop ? host.edgeMargin : host.bottomY
        height: row.implicitHeight + 2 * (host.tv ? 16 : 14)
        radius: 12
        color: AppColors.surface2
        border.width: 1.5
        border.color: AppColors.withOpacity(queue.color, 0.6)
        opacity: queue.showing ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: AppMotion.duration(160) } }
        Accessible.role: Accessible.AlertMessage
        Accessible.name: queue.semanticsLabel.length > 0 ? queue.semanticsLabel : queue.message

        Row {
            id: row
            x: host.tv ? 20 : 16
            width: parent.width - 2 * x
            anchors.verticalCenter: parent.verticalCenter
            spacing: host.tv ? 14 : 12
            AppIconGlyph {
                id: glyph
                anchors.verticalCenter: parent.verticalCenter
                codePoint: queue.glyph
                active: queue.filledGlyph
                size: host.tv ? 28 : 22
                color: queue.color
            }
            StyledText {
                id: message
                anchors.verticalCenter: parent.verticalCenter
                width: row.width - glyph.width - row.spacing - (action.visible ? action.width + row.spacing : 0)
                text: queue.message
                textStyle: AppTextStyles.tuned(AppTextStyles.cardTitle, host.tv ? 18 : 15, 500)
                color: "#F4F1EA"
                lineHeight: 1.3
                wrapMode: Text.WordWrap
                maximumLineCount: 3
                elide: Text.ElideRight
            }
            ThemedButton {
                id: action
                objectName: "snackBarAction"
                visible: queue.actionLabel.length > 0
                anchors.verticalCenter: parent.verticalCenter
                variant: "text"
                text: queue.actionLabel
                onClicked: queue.triggerAction()
                Keys.onUpPressed: host.actionLeft()
            }
        }
    }
}
