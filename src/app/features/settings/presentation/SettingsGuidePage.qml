import QtQuick
import Orvik

// The TV guide: the profile's guide sources, whether guides load, and the profile's reminders and channel order.
Column {
    id: page

    property SettingsContentState settings: null
    property Item backdropSource: null
    readonly property var values: settings ? settings.values : ({})
    signal noticeRequested(string kind, string text)

    width: parent ? parent.width : 0

    SourceEpgOffsetController {
        id: sourceOffset
        onDialogRequested: offsetDialog.start()
        onNotice: (kind, text) => page.noticeRequested(kind, text)
    }
    SettingsEpgOffsetDialog {
        id: offsetDialog
        offsets: sourceOffset
        backdropSource: page.backdropSource
    }

    SettingsSection {
        title: AppTexts.l10n.settingsEpgSourcesTitle
        subtitle: AppTexts.l10n.settingsThisProfile
        SettingsTile {
            objectName: "settings.epg.sources"
            title: AppTexts.l10n.settingsEpgSourcesTitle
            subtitle: AppTexts.l10n.settingsEpgSourcesSubtitle
            icon: AppIcons.television
            hasAction: page.settings !== null && page.settings.profileId > 0
            onActivated: EpgSourcesNavigator.open(page.settings.profileId)
        }
        SettingsTile {
            objectName: "settings.epg.offset"
            title: AppTexts.l10n.settingsActiveSourceOffset
            subtitle: sourceOffset.subtitle
            icon: AppIcons.clockCounterClockwise
            hasAction: true
            onActivated: sourceOffset.openDialog()
        }
    }
    SettingsSection {
        title: AppTexts.l10n.settingsGuideSection
        subtitle: AppTexts.l10n.settingsThisDevice
        SettingsToggle {
            objectName: "settings.epg.enabled"
            title: AppTexts.l10n.settingsGuideEnabled
            description: AppTexts.l10n.settingsGuideEnabledSubtitle
            checked: page.values["epg_enabled"] === true
            onToggled: (value) => page.settings.setValue("epg_enabled", value)
        }
        SettingsToggle {
            objectName: "settings.epg.preload"
            title: AppTexts.l10n.settingsGuidePreload
            description: AppTexts.l10n.settingsGuidePreloadSubtitle
            checked: page.values["epg_preload_enabled"] === true
            onToggled: (value) => page.settings.setValue("epg_preload_enabled", value)
        }
    }
    SettingsSection {
        title: AppTexts.l10n.settingsRemindersSection
        subtitle: AppTexts.l10n.settingsThisProfile
        SettingsDropdown {
            objectName: "settings.epg.reminderMinutes"
            title: AppTexts.l10n.settingsReminderMinutes
            description: AppTexts.l10n.settingsReminderMinutesSubtitle
            backdropSource: page.backdropSource
            value: String(page.values["epg_reminder_minutes_before"] || 5)
            options: [5, 10, 15, 30, 60, 120].map(minutes => ({ value: String(minutes),
                                                                  label: AppTexts.l10n.settingsMinutesValue(minutes) }))
            onChosen: (value) => page.settings.setValue("epg_reminder_minutes_before", Number(value))
        }
        SettingsDropdown {
            objectName: "settings.epg.reminderAction"
            title: AppTexts.l10n.settingsReminderAction
            description: AppTexts.l10n.settingsReminderActionSubtitle
            backdropSource: page.backdropSource
            value: page.values["epg_reminder_default_action"] || "watch"
            options: [
                { value: "watch", label: AppTexts.l10n.settingsReminderActionWatch },
                { value: "ignore", label: AppTexts.l10n.settingsReminderActionIgnore }
            ]
            onChosen: (value) => page.settings.setValue("epg_reminder_default_action", value)
        }
        SettingsDropdown {
            objectName: "settings.epg.channelOrder"
            title: AppTexts.l10n.settingsGuideChannelOrder
            description: AppTexts.l10n.settingsGuideChannelOrderSubtitle
            backdropSource: page.backdropSource
            value: page.values["guide_channel_order"] || "source"
            options: [
                { value: "source", label: AppTexts.l10n.settingsGuideOrderSource },
                { value: "favorites_first", label: AppTexts.l10n.settingsGuideOrderFavorites },
                { value: "recent_first", label: AppTexts.l10n.settingsGuideOrderRecent }
            ]
            onChosen: (value) => page.settings.setValue("guide_channel_order", value)
        }
    }
}
