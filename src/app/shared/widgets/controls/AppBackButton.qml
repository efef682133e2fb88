import QtQuick
import Qt5Compat.GraphicalEffects
import Orvik

// The back button of the pages: a dark frosted square with the back arrow. Select, Enter or a click
// runs `action`, or without one closes the current route of `navigator` when it can.
FocusableScaleWidget {
    id: button

    property var action: null
    property var navigator: null
    property Item blurSource: null
    readonly property var metrics: SharedControlRules.backButtonMetrics(Responsive.isDesktop)

    objectName: "appBackButton"
    focusScale: 1.05
    borderRadius: metrics.radius
    tooltip: AppTexts.l10n.backLabel
    onTapped: {
        if (typeof action === "function")
            action()
        else if (navigator && navigator.depth > 1)
            navigator.pop()
    }

    Item {
        width: frame.width
        height: frame.height
        FastBlur {
            visible: button.blurSource !== null
            anchors.fill: parent
            source: ShaderEffectSource {
                sourceItem: button.blurSource
                sourceRect: button.blurSource ? button.mapToItem(button.blurSource, 0, 0, frame.width, frame.height) : Qt.rect(0, 0, 0, 0)
            }
            radius: 20
            layer.enabled: true
            layer.effect: OpacityMask { maskSource: Rectangle { width: frame.width; height: frame.height; radius: frame.radius } }
        }
        Rectangle {
            id: frame
            width: button.metrics.glyph + 2 * button.metrics.padding
            height: width
            radius: button.metrics.radius
            color: Qt.rgba(0, 0, 0, 0.4)
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.12)
            Behavior on width { NumberAnimation { duration: AppMotion.duration(200) } }
            AppIconGlyph {
                anchors.centerIn: parent
                codePoint: AppIcons.arrowLeft
                size: button.metrics.glyph
                color: AppColors.textPrimary
            }
        }
    }
}
