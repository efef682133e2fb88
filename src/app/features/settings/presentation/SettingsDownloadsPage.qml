import QtQuick
import Orvik

// Downloads and storage: the space the profile's downloads take and their clearing, the profile's
// downloads, and emptying the caches the application fills again (pictures, guide programmes, details).
Column {
    id: page

    property SettingsContentState settings: null
    property Item backdropSource: null

    signal pageRequested(string page)

    width: parent ? parent.width : 0

    SettingsSection {
        title: AppTexts.l10n.settingsOfflineSection
        // Padded as the section's rows are.
        Item {
            width: parent ? parent.width : 0
            height: Math.max(56, storage.implicitHeight + 24)
            StorageUsageTile {
                id: storage
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: 24
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        SettingsTile {
            objectName: "settings.downloads.myDownloads"
            title: AppTexts.l10n.settingsMyDownloads
            subtitle: AppTexts.l10n.settingsMyDownloadsSubtitle
            icon: AppIcons.downloadSimple
            hasAction: true
            onActivated: page.pageRequested("DownloadsScreen.qml")
        }
    }

    SettingsSection {
        title: AppTexts.l10n.settingsMaintenanceSection
        SettingsTile {
            objectName: "settings.downloads.clearCache"
            title: AppTexts.l10n.settingsClearCache
            subtitle: AppTexts.l10n.settingsClearCacheSubtitle
            icon: AppIcons.trash
            accent: "#FFC107"
            hasAction: true
            actionLabel: AppTexts.l10n.settingsClear
            onActivated: confirm.ask(AppTexts.l10n.settingsClearCache, AppTexts.l10n.settingsClearCacheConfirm)
        }
    }

    RemovalConfirmationDialog {
        id: confirm
        objectName: "settings.clearCacheDialog"
        readonly property bool clearing: page.settings !== null && page.settings.clearingCache
        // A clearing under way takes no second one.
        confirmLabel: clearing ? AppTexts.l10n.settingsClearing : AppTexts.l10n.settingsClear
        confirmEnabled: !clearing
        backdropSource: page.backdropSource
        onAnswered: (confirmed) => { if (confirmed) page.settings.clearCache() }
    }
}
