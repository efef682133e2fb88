import QtQuick
import Orvik

// One profile of the selector: its avatar in a tile, a lock badge when it has a PIN, an edit badge in
// manage mode, and its name.
ProfileFocusable {
    id: card

    property var profileId
    property string name
    property string avatarId
    property bool locked: false
    property bool manageMode: false
    property bool autofocus: false

    objectName: "profile-card-" + name
    width: 140
    height: 128 + 12 + nameLabel.height
    showFocusBorder: false
    focusScale: Responsive.isTV || AppTheme.showsFocusRing ? 1.08 : 1.0
    Accessible.name: manageMode ? AppTexts.l10n.profileEditNamed(name) : name
    Accessible.description: locked ? AppTexts.l10n.profilePinProtected : ""

    Component.onCompleted: if (autofocus) Qt.callLater(() => { if (card && card.visible) card.forceActiveFocus() })

    ProfileAvatarTile {
        id: tile
        anchors.horizontalCenter: parent.horizontalCenter
        highlighted: card.highlighted

        AvatarWidget {
            avatarId: card.avatarId
            name: card.name
            size: 120
        }

        Rectangle {
            objectName: "profile-pin-lock-badge"
            visible: card.locked
            width: 30
            height: 30
            radius: 15
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 6
            color: AppColors.withOpacity(AppColors.background, 0.85)
            AppIconGlyph {
                anchors.centerIn: parent
                codePoint: AppIcons.lock
                size: 16
                color: AppColors.textPrimary
            }
        }

        Rectangle {
            visible: card.manageMode
            width: 30
            height: 30
            radius: 15
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 6
            color: AppColors.withOpacity(AppColors.background, 0.85)
            AppIconGlyph {
                anchors.centerIn: parent
                codePoint: AppIcons.pencilSimple
                size: 16
                color: AppColors.textPrimary
            }
        }
    }

    StyledText {
        id: nameLabel
        anchors.top: tile.bottom
        anchors.topMargin: 12
        anchors.horizontalCenter: parent.horizontalCenter
        width: card.width
        horizontalAlignment: Text.AlignHCenter
        text: card.name
        textStyle: AppTextStyles.bodyLarge
        color: card.highlighted ? AppColors.textPrimary : AppColors.textSecondary
        font.weight: card.highlighted ? Font.DemiBold : Font.Normal
        Behavior on color { ColorAnimation { duration: 160; easing.type: Easing.OutQuad } }
    }
}
