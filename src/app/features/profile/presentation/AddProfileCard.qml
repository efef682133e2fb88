import QtQuick
import QtQuick.Controls.Basic
import Orvik

// The card after the profiles: "Add profile", or, at the limit, a dimmed card that tells why nothing can
// be added. It stays focusable when disabled so a remote can read the reason.
ProfileFocusable {
    id: card

    property bool available: true

    objectName: "profile-add-card"
    width: 140
    height: 128 + 12 + caption.height
    showFocusBorder: false
    focusScale: 1.08
    interactive: available
    Accessible.name: available ? AppTexts.l10n.profileAdd : AppTexts.l10n.profileLimitHint

    ToolTip.text: AppTexts.l10n.profileLimitHint
    ToolTip.delay: 350
    ToolTip.visible: !available && (hover.hovered || card.activeFocus)

    HoverHandler { id: hover }

    ProfileAvatarTile {
        id: tile
        anchors.horizontalCenter: parent.horizontalCenter
        highlighted: card.highlighted && card.available

        Rectangle {
            anchors.fill: parent
            radius: 16
            color: AppColors.surface1
            border.width: 1
            border.color: AppColors.border
            AppIconGlyph {
                anchors.centerIn: parent
                codePoint: AppIcons.plus
                size: 44
                color: card.available ? AppColors.textPrimary : AppColors.textTertiary
                opacity: card.available ? 1 : 0.5
            }
        }
    }

    StyledText {
        id: caption
        anchors.top: tile.bottom
        anchors.topMargin: 12
        anchors.horizontalCenter: parent.horizontalCenter
        width: card.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: card.available ? AppTexts.l10n.profileAdd : AppTexts.l10n.profileLimitReached
        textStyle: AppTextStyles.bodyLarge
        color: tile.highlighted ? AppColors.textPrimary : AppColors.textSecondary
        font.weight: tile.highlighted ? Font.DemiBold : Font.Normal
    }
}
