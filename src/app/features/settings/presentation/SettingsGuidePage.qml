import QtQuick
import Orvik

// The TV guide: the profile's guide sources, their offset and an update of them all, whether guides
// load, and the profile's reminders, channel order and whether the last channel opens at launch.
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
    SettingsGuideRefresh {
        id: guideRefresh
        onNotice: (kind, text) => page.noticeRequested(kind, text)
    }

    SettingsSection {
        title: AppTexts.l10n.settingsDisplaySection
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
        title: AppTexts.l10n.settingsProgramsAndSourcesSection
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
        SettingsTile {
            objectName: "settings.epg.refresh"
            title: AppTexts.l10n.settingsRefreshEpg
            subtitle: guideRefresh.refreshing ? AppTexts.l10n.settingsUpdating : AppTexts.l10n.settingsUpdateData
            icon: guideRefresh.refreshing ? AppIcons.clockCounterClockwise : AppIcons.arrowClockwise
            actionLabel: AppTexts.l10n.settingsRun
            hasAction: !guideRefresh.refreshing && page.settings !== null && page.settings.profileId > 0
            onActivated: guideRefresh.refresh()
        }
    }
    SettingsSection {
        title: AppTexts.l10n.settingsYourHabitsSection
        subtitle: AppTexts.l10n.settingsThisProfile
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
        SettingsToggle {
            objectName: "settings.epg.openLastChannel"
            title: AppTexts.l10n.settingsOpenLastChannel
            description: AppTexts.l10n.settingsOpenLastChannelSubtitle
            checked: page.values["guide_open_last_channel_on_launch"] === true
            onToggled: (value) => page.settings.setValue("guide_open_last_channel_on_launch", value)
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
            readonly property int minutes: page.values["epg_reminder_minutes_before"] || 5
            value: String(minutes)
            // The stored lead time stays offered when it is not one of the usual ones.
            options: [1, 2, 3, 5, 10, 15, 20, 30, 45, 60].concat([1, 2, 3, 5, 10, 15, 20, 30, 45, 60].includes(minutes) ? [] : [minutes])
                         .sort((a, b) => a - b)
                         .map(lead => ({ value: String(lead), label: lead + " min" }))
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
    }
}
