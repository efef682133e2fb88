import QtQuick
import Orvik

// One option row of a dialog or action sheet: no growth, no frame of the wrapper, but a 70 % white ring
// of radius 14 while focused and rings show. An autofocused option scrolls itself to the middle of its
// list the first time it takes the focus.
FocusScope {
    id: option

    default property alias content: holder.data
    property bool autofocus: false
    property real innerSpacing: 12
    property alias tooltip: wrapper.tooltip
    property bool scrolledOnce: false
    signal tapped()

    implicitWidth: holder.childrenRect.width + 2 * innerSpacing + 16
    implicitHeight: holder.childrenRect.height + 2 * innerSpacing
    activeFocusOnTab: false

    FocusableScaleWidget {
        id: wrapper
        objectName: option.objectName.length > 0 ? option.objectName + "Focus" : ""
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        focus: true
        focusScale: 1.0
        showFocusBorder: false
        borderRadius: 14
        autofocus: option.autofocus
        onTapped: option.tapped()
        onFocusToggled: (focused) => {
            if (focused && option.autofocus && !option.scrolledOnce) {
                option.scrolledOnce = true
                Qt.callLater(() => ScrollReveal.alignInNearestList(option, 0.5, 200))
            }
        }

        Item {
            id: holder
            x: option.innerSpacing
            y: option.innerSpacing
            width: wrapper.width - 2 * option.innerSpacing
            height: wrapper.height - 2 * option.innerSpacing
        }
        Rectangle {
            anchors.fill: parent
            radius: 14
            color: "transparent"
            visible: wrapper.activeFocus && AppTheme.showsFocusRing
            border.width: 3
            border.color: AppColors.withOpacity(AppColors.focusBorder, 0.7)
        }
    }
}
