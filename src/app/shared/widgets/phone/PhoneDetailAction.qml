import QtQuick
import Orvik

// One action of a phone detail hero: its icon (the glyph, or `customIcon` in its place) over its label.
// The icon takes `overrideColor`, else the active colour while active, else the light text colour; the
// label never takes the active colour. Select, Enter or a tap runs it; it reports a toggled state only
// while active.
FocusableScaleWidget {
    id: action

    property int glyph: 0
    property Component customIcon: null
    property string label: ""
    property bool active: false
    property color activeColor: AppColors.accent
    property color overrideColor: "transparent"
    property real ambientScale: Responsive.textScaleFactor
    readonly property color iconColor: overrideColor.a > 0 ? overrideColor : (active ? activeColor : AppColors.textPrimary)

    focusScale: 1.0
    borderRadius: 12
    tooltip: label
    implicitHeight: Math.max(56, column.implicitHeight + 12)
    Accessible.checkable: active
    Accessible.checked: active

    Rectangle {
        width: action.width
        height: action.height
        radius: 12
        color: action.activeFocus ? Qt.rgba(1, 1, 1, 0.1) : (pointer.hovered ? Qt.rgba(1, 1, 1, 0.05) : "transparent")
        Behavior on color { ColorAnimation { duration: AppMotion.duration(120) } }
    }
    HoverHandler { id: pointer }

    Column {
        id: column
        y: 6
        width: action.width
        spacing: 6
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 24
            height: 24
            Accessible.ignored: true
            Loader {
                anchors.fill: parent
                active: action.customIcon !== null
                sourceComponent: action.customIcon
            }
            AppIconGlyph {
                visible: action.customIcon === null
                anchors.centerIn: parent
                codePoint: action.glyph
                active: action.active
                size: 24
                color: action.iconColor
            }
        }
        PhoneDetailActionLabel {
            objectName: "actionLabel"
            width: parent.width
            text: action.label
            ambientScale: action.ambientScale
            labelStyle: action.active ? AppTextStyles.tuned(AppTextStyles.label, 12, 600)
                                     : AppTextStyles.tuned(AppTextStyles.label, 12, 500)
            lineHeight: 1.2
            color: action.active ? AppColors.textPrimary : AppColors.textSecondary
            Accessible.ignored: true
        }
    }
}
