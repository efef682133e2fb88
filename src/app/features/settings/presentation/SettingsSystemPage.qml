import QtQuick
import Orvik

// Help and system: the installed version and the application's identity.
Column {
    id: page

    property SettingsContentState settings: null

    width: parent ? parent.width : 0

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
            subtitle: page.settings && page.settings.values["user_agent"] ? page.settings.values["user_agent"]
                                                                     : AppTexts.l10n.settingsUserAgentDefault
            icon: AppIcons.broadcast
        }
    }
}
