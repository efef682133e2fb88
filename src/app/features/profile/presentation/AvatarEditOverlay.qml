import QtQuick
import Orvik

// The layer over an avatar the user can change: darkened, with the pencil in a badge at its lower
// corner, so that the initial under it stays readable.
Rectangle {
    id: overlay

    property int avatarSize: 80

    anchors.fill: parent
    radius: AvatarRules.cornerRadius(avatarSize)
    color: AppColors.withOpacity("black", 0.35)

    Rectangle {
        objectName: "avatar-edit-badge"
        width: Math.round(overlay.avatarSize * 0.32)
        height: width
        radius: width / 2
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Math.round(overlay.avatarSize * 0.04)
        color: AppColors.withOpacity(AppColors.background, 0.85)

        AppIconGlyph {
            anchors.centerIn: parent
            codePoint: AppIcons.pencilSimple
            size: Math.round(parent.width * 0.55)
            color: AppColors.textPrimary
        }
    }
}
