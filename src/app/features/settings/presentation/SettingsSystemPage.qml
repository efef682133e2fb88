import QtQuick
import Orvik

// Help and system: the installed version and the User-Agent of provider requests.
Column {
    id: page

    property SettingsContentState settings: null
    property Item backdropSource: null

    width: parent ? parent.width : 0

    SettingsUserAgentDialog {
        id: userAgentDialog
        settings: page.settings
        backdropSource: page.backdropSource
    }

    SettingsSection {
        title: AppTexts.l10n.settingsAboutSection
        SettingsTile {
            objectName: "settings.system.version"
            title: AppTexts.l10n.settingsVersion
            subtitle: AppPackageInfo.versionLabel
            icon: AppIcons.info
        }
        SettingsTile {
            objectName: "settings.system.userAgent"
            title: AppTexts.l10n.settingsUserAgent
            subtitle: page.settings ? page.settings.userAgentSummary : ""
            icon: AppIcons.broadcast
            hasAction: page.settings !== null
            onActivated: userAgentDialog.start()
        }
    }
}
