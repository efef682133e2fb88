import QtQuick
import Orvik

// Playback and audio: the profile's preferred languages and episode behaviour, and behind the advanced
// row the device's compatibility mode, buffer bounds and network time-out, as playback uses them.
Column {
    id: page

    property SettingsContentState settings: null
    property Item backdropSource: null
    readonly property var values: settings ? settings.values : ({})

    function languageOptions(first) {
        const l10n = AppTexts.l10n
        return [
            { value: first, label: first === "off" ? l10n.settingsLanguageOff : l10n.settingsLanguageDefault },
            { value: "fr", label: l10n.settingsLanguageFrench },
            { value: "en", label: l10n.settingsLanguageEnglish },
            { value: "es", label: l10n.settingsLanguageSpanish },
            { value: "de", label: l10n.settingsLanguageGerman },
            { value: "it", label: l10n.settingsLanguageItalian },
            { value: "ar", label: l10n.settingsLanguageArabic }
        ]
    }
    function seconds(milliseconds) { return AppTexts.l10n.settingsSecondsValue(Math.round(milliseconds / 1000)) }

    width: parent ? parent.width : 0

    SettingsSection {
        title: AppTexts.l10n.settingsPreferredLanguagesSection
        subtitle: AppTexts.l10n.settingsThisProfile
        SettingsDropdown {
            objectName: "settings.player.audioLanguage"
            title: AppTexts.l10n.settingsDefaultAudioLanguage
            description: AppTexts.l10n.settingsDefaultAudioLanguageSubtitle
            backdropSource: page.backdropSource
            value: page.values["default_audio_language"] || "default"
            options: page.languageOptions("default")
            onChosen: (value) => page.settings.setValue("default_audio_language", value)
        }
        SettingsDropdown {
            objectName: "settings.player.subtitleLanguage"
            title: AppTexts.l10n.settingsDefaultSubtitleLanguage
            description: AppTexts.l10n.settingsDefaultSubtitleLanguageSubtitle
            backdropSource: page.backdropSource
            value: page.values["default_subtitle_language"] || "off"
            options: page.languageOptions("off")
            onChosen: (value) => page.settings.setValue("default_subtitle_language", value)
        }
    }
    SettingsSection {
        title: AppTexts.l10n.settingsEpisodesSection
        subtitle: AppTexts.l10n.settingsThisProfile
        SettingsToggle {
            objectName: "settings.player.skipIntro"
            title: AppTexts.l10n.settingsSkipIntro
            description: AppTexts.l10n.settingsSkipIntroSubtitle
            checked: page.values["player_skip_intro_enabled"] === true
            onToggled: (value) => page.settings.setValue("player_skip_intro_enabled", value)
        }
        SettingsToggle {
            objectName: "settings.player.autoNext"
            title: AppTexts.l10n.settingsAutoNextEpisode
            description: AppTexts.l10n.settingsAutoNextEpisodeSubtitle
            checked: page.values["player_auto_next_enabled"] === true
            onToggled: (value) => page.settings.setValue("player_auto_next_enabled", value)
        }
    }
    SettingsAdvancedSection {
        title: AppTexts.l10n.settingsAdvancedSettings
        subtitle: AppTexts.l10n.settingsAdvancedSettingsSubtitle
        SettingsToggle {
            objectName: "settings.player.compatibility"
            title: AppTexts.l10n.settingsCompatibilityMode
            description: AppTexts.l10n.settingsCompatibilityModeSubtitle
            checked: page.values["player_compatibility_mode"] === true
            onToggled: (value) => page.settings.setValue("player_compatibility_mode", value)
        }
        SettingsSlider {
            objectName: "settings.player.bufferMin"
            title: AppTexts.l10n.settingsMinimumBuffer
            backdropSource: page.backdropSource
            value: page.values["player_buffer_min"] || 0
            valueText: page.seconds(value)
            from: 1000
            to: 60000
            onMoved: (value) => page.settings.setValue("player_buffer_min", value)
        }
        SettingsSlider {
            objectName: "settings.player.bufferMax"
            title: AppTexts.l10n.settingsMaximumBuffer
            backdropSource: page.backdropSource
            value: page.values["player_buffer_max"] || 0
            valueText: page.seconds(value)
            from: 5000
            to: 60000
            onMoved: (value) => page.settings.setValue("player_buffer_max", value)
        }
        SettingsSlider {
            objectName: "settings.player.networkTimeout"
            title: AppTexts.l10n.settingsNetworkTimeout
            backdropSource: page.backdropSource
            value: page.values["player_network_timeout_ms"] || 0
            valueText: page.seconds(value)
            from: 1000
            to: 120000
            onMoved: (value) => page.settings.setValue("player_network_timeout_ms", value)
        }
    }
}
