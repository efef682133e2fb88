import QtQuick
import Orvik

// Appearance: the interface language (the screens follow at once), the clock format of the profile, and
// whether trailers preview by themselves.
Column {
    id: page

    property SettingsContentState settings: null
    property Item backdropSource: null

    width: parent ? parent.width : 0

    SettingsSection {
        title: AppTexts.l10n.settingsDisplaySection
        SettingsDropdown {
            objectName: "settings.interface.language"
            title: AppTexts.l10n.settingsAppLanguage
            description: AppTexts.l10n.settingsAppLanguageSubtitle
            backdropSource: page.backdropSource
            value: page.settings ? page.settings.appLanguage : "system"
            options: [
                { value: "system", label: AppTexts.l10n.settingsAppLanguageSystem },
                { value: "fr", label: AppTexts.l10n.settingsLanguageFrench },
                { value: "en", label: AppTexts.l10n.settingsLanguageEnglish }
            ]
            onChosen: (value) => page.settings.setAppLanguage(value)
        }
        SettingsDropdown {
            objectName: "settings.interface.clock"
            title: AppTexts.l10n.settingsClockFormat
            description: AppTexts.l10n.settingsClockFormatSubtitle
            backdropSource: page.backdropSource
            value: page.settings ? page.settings.values["clock_time_format"] : "24h"
            options: [
                { value: "24h", label: AppTexts.l10n.settingsClock24h },
                { value: "12h", label: AppTexts.l10n.settingsClock12h }
            ]
            onChosen: (value) => page.settings.setValue("clock_time_format", value)
        }
    }

    SettingsSection {
        title: AppTexts.l10n.settingsTrailersSection
        SettingsToggle {
            objectName: "settings.interface.autoTrailer"
            title: AppTexts.l10n.settingsAutoTrailer
            description: AppTexts.l10n.settingsAutoTrailerSubtitle
            checked: page.settings !== null && page.settings.autoTrailerEnabled
            onToggled: (value) => page.settings.setAutoTrailer(value)
        }
    }
}
