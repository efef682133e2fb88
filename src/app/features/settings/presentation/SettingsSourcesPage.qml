import QtQuick
import Orvik

// Sources and catalogue: adding and managing sources and syncing them all, the categories, how the
// catalogue is grouped, and what name cleaning removes.
Column {
    id: page

    property SettingsContentState settings: null
    property Item backdropSource: null
    readonly property var values: settings ? settings.values : ({})
    signal pageRequested(string page)
    signal manageSourcesRequested()
    signal noticeRequested(string kind, string text)

    width: parent ? parent.width : 0

    readonly property SourcesSyncController sync: settings ? settings.sourcesSync : null

    // Built the first time it opens.
    FirstUseLoader {
        id: channelNamesDialog
        sourceComponent: SettingsChannelNamesDialog {
            settings: page.settings
            backdropSource: page.backdropSource
        }
    }

    SettingsSection {
        title: AppTexts.l10n.settingsYourSourcesSection
        SettingsTile {
            objectName: "settings.sources.add"
            title: AppTexts.l10n.settingsAddSource
            subtitle: AppTexts.l10n.settingsAddSourceSubtitle
            icon: AppIcons.plus
            hasAction: true
            onActivated: page.pageRequested("AddSourceScreen.qml")
        }
        SettingsTile {
            objectName: "settings.sources.manage"
            title: AppTexts.l10n.sourceManageTitle
            subtitle: AppTexts.l10n.settingsManageSourcesSubtitle
            icon: AppIcons.folderSimple
            hasAction: true
            onActivated: page.manageSourcesRequested()
        }
        SettingsTile {
            objectName: "settings.sources.sync"
            title: AppTexts.l10n.settingsSyncSources
            subtitle: page.sync && page.sync.syncing ? AppTexts.l10n.settingsSyncing : AppTexts.l10n.settingsSyncSourcesSubtitle
            icon: page.sync && page.sync.syncing ? AppIcons.clockCounterClockwise : AppIcons.arrowClockwise
            actionLabel: AppTexts.l10n.settingsRun
            hasAction: page.sync !== null && !page.sync.syncing
            onActivated: page.sync.syncAll()
        }
    }
    SettingsSection {
        title: AppTexts.l10n.settingsCatalogOrganizationSection
        SettingsTile {
            objectName: "settings.sources.categories"
            title: AppTexts.l10n.settingsCategoriesManage
            subtitle: AppTexts.l10n.settingsManageCategoriesSubtitle
            icon: AppIcons.eyeSlash
            hasAction: true
            onActivated: page.pageRequested("SettingsCategoriesScreen.qml")
        }
        SettingsToggle {
            objectName: "settings.sources.smartGrouping"
            title: AppTexts.l10n.settingsSmartGrouping
            description: AppTexts.l10n.settingsSmartGroupingSubtitle
            checked: page.values["smart_grouping_enabled"] === true
            onToggled: (value) => page.settings.setValue("smart_grouping_enabled", value)
        }
        SettingsToggle {
            objectName: "settings.sources.hideWatched"
            title: AppTexts.l10n.settingsHideWatchedItems
            description: AppTexts.l10n.settingsHideWatchedItemsSubtitle
            checked: page.values["hide_watched_items"] === true
            onToggled: (value) => page.settings.setValue("hide_watched_items", value)
        }
    }
    SettingsSection {
        title: AppTexts.l10n.settingsContentNamesSection
        SettingsToggle {
            objectName: "settings.sources.cleanNames"
            title: AppTexts.l10n.settingsCleanNames
            description: AppTexts.l10n.settingsCleanNamesSubtitle
            checked: page.values["clean_playlist_names"] === true
            onToggled: (value) => page.settings.setValue("clean_playlist_names", value)
        }
        SettingsTile {
            objectName: "settings.sources.channelNames"
            title: AppTexts.l10n.settingsChannelNamesEditor
            subtitle: AppTexts.l10n.settingsChannelNamesEditorSubtitle
            icon: AppIcons.pencilSimple
            hasAction: true
            onActivated: channelNamesDialog.use().start()
        }
    }
}
