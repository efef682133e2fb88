import QtQuick
import Orvik

// The profile button of the top navigation: the avatar and the profile's name; activating it goes back
// to the profile selection.
FocusScope {
    id: button

    property string name: ""
    property bool compact: false
    readonly property string shownName: name.length > 0 ? name : AppTexts.l10n.selectProfileLabel
    signal activated()

    implicitWidth: body.width
    implicitHeight: body.height
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: AppTexts.l10n.selectProfileLabel + ": " + shownName
    Keys.onReturnPressed: activated()
    Keys.onEnterPressed: activated()
    Keys.onSpacePressed: activated()

    readonly property real padding: compact ? 10 : 12
    // The chip's width at most; the name gives way (elided) so the ring always wraps avatar and name.
    readonly property real maxWidth: compact ? 150 : 180

    Rectangle {
        id: body
        width: content.implicitWidth + 2 * button.padding
        height: content.implicitHeight + 2 * (button.compact ? 7 : 9)
        radius: button.compact ? 24 : 28
        color: hover.hovered ? AppColors.glassWhiteLow : "transparent"
        border.width: button.activeFocus && AppTheme.showsFocusRing ? AppTheme.focusRingWidth : 0
        border.color: AppColors.focusBorder
        scale: button.activeFocus ? 1.02 : 1.0
        Behavior on scale { NumberAnimation { duration: 120; easing.type: Easing.OutCubic } }

        Row {
            id: content
            anchors.centerIn: parent
            spacing: button.compact ? 8 : 10

            Rectangle {
                id: avatar
                width: button.compact ? 36 : 42
                height: width
                radius: width / 2
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: AppColors.accentDark }
                    GradientStop { position: 1; color: AppColors.accentSecondary }
                }
                Text {
                    anchors.centerIn: parent
                    text: button.name.length > 0 ? button.name.charAt(0).toUpperCase() : AppIcons.glyph(AppIcons.userCircle)
                    font.family: button.name.length > 0 ? "Inter" : AppIcons.regularFamily
                    font.pixelSize: button.name.length > 0 ? parent.width * 0.42 : parent.width * 0.6
                    font.weight: Font.Bold
                    color: AppColors.textPrimary
                }
            }
            StyledText {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, button.maxWidth - 2 * button.padding - avatar.width - content.spacing)
                elide: Text.ElideRight
                text: button.shownName
                textStyle: AppTextStyles.sized(AppTextStyles.buttonSmall, button.compact ? 13 : 14)
                color: Qt.rgba(1, 1, 1, 0.8)
                maximumLineCount: 1
            }
        }
        HoverHandler { id: hover }
        TapHandler { onTapped: button.activated() }
    }
}
