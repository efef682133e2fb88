import QtQuick
import Orvik

// "Profile: <name>" of the active profile; nothing while there is none.
StyledText {
    property string profileName: ""

    objectName: "settings.profile.context"
    visible: profileName.length > 0
    text: AppTexts.l10n.settingsProfileContext(profileName)
    color: AppColors.textSecondary
    font.pixelSize: 14
}
