import QtQuick
import QtQuick.Controls.Basic
import Orvik

// The grip between a desktop catalogue's category panel and its content: dragging it, or Left and
// Right while it has the focus, changes the panel's width within [minWidth, maxWidth] by 20 a key.
// It stores nothing: the screen passes the width in and takes every new one from `resized`.
Item {
    id: handle

    property real panelWidth: 260
    property real minWidth: CatalogSidebarResizeRules.minWidth
    property real maxWidth: CatalogSidebarResizeRules.maxWidthFor(Responsive.screenWidth)
    property real dragWidth: 0
    readonly property bool lit: hover.hovered || activeFocus
    signal resized(real width)

    function resize(delta) {
        resized(CatalogSidebarResizeRules.resized(panelWidth, delta, minWidth, maxWidth))
    }

    width: 12
    activeFocusOnTab: true
    Accessible.role: Accessible.Slider
    Accessible.name: AppTexts.l10n.categoryPanelWidth
    Accessible.description: CatalogSidebarResizeRules.accessibilityValue(panelWidth)
    Accessible.onIncreaseAction: resize(CatalogSidebarResizeRules.step)
    Accessible.onDecreaseAction: resize(-CatalogSidebarResizeRules.step)

    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Left) {
            resize(-CatalogSidebarResizeRules.step)
            event.accepted = true
        } else if (event.key === Qt.Key_Right) {
            resize(CatalogSidebarResizeRules.step)
            event.accepted = true
        }
    }

    Rectangle {
        anchors.centerIn: parent
        width: 3
        height: 48
        radius: 2
        color: handle.lit ? AppColors.accent : Qt.rgba(1, 1, 1, 0.18)
    }
    HoverHandler { id: hover; cursorShape: Qt.SplitHCursor }
    DragHandler {
        id: drag
        target: null
        xAxis.enabled: true
        yAxis.enabled: false
        property real lastX: 0
        onActiveChanged: {
            if (active) {
                handle.dragWidth = handle.panelWidth
                lastX = centroid.scenePosition.x
            }
        }
        onCentroidChanged: if (active) {
            const x = centroid.scenePosition.x
            handle.dragWidth = CatalogSidebarResizeRules.dragged(handle.dragWidth, x - lastX, handle.minWidth, handle.maxWidth)
            lastX = x
            handle.resized(handle.dragWidth)
        }
    }
    ToolTip.visible: hover.hovered
    ToolTip.text: AppTexts.l10n.categoryPanelWidth
    ToolTip.delay: 600
}
