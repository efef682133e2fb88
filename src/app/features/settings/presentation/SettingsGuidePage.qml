import QtQuick
import Orvik

// The TV guide: the profile's guide sources, their offset and an update of them all, whether guides
// load, the profile's channel order and whether the last channel opens at launch, and its reminder
// defaults.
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
    SettingsReminderDialog {
        id: reminderDialog
        settings: page.settings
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
            // The source's name comes first and may be long: the offset after it stays in sight.
            subtitleOnOneLine: true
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
        SettingsTile {
            objectName: "settings.epg_reminder.tile"
            title: AppTexts.l10n.settingsEpgReminders
            // Read again when the language changes.
            subtitle: { AppTexts.l10n; return page.settings ? page.settings.reminderSummary : "" }
            icon: AppIcons.bell
            hasAction: page.settings !== null
            onActivated: reminderDialog.start()
        }
    }
}
