import QtQuick
import Orvik

// Downloads and storage: the space the profile's downloads take and their clearing, the profile's
// downloads, and emptying the image cache, which removes the cached pictures and nothing else.
Column {
    id: page

    property SettingsContentState settings: null
    property Item backdropSource: null

    signal pageRequested(string page)

    width: parent ? parent.width : 0

    SettingsSection {
        title: AppTexts.l10n.downloadsScreenTitle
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
            title: AppTexts.l10n.downloadsScreenTitle
            icon: AppIcons.downloadSimple
            hasAction: true
            onActivated: page.pageRequested("DownloadsScreen.qml")
        }
    }

    SettingsSection {
        title: AppTexts.l10n.settingsStorageSection
        subtitle: AppTexts.l10n.settingsThisDevice
        SettingsTile {
            objectName: "settings.downloads.clearCache"
            title: AppTexts.l10n.settingsClearImageCache
            subtitle: AppTexts.l10n.settingsClearImageCacheSubtitle
            icon: AppIcons.trash
            hasAction: !(page.settings && page.settings.clearingCache)
            actionLabel: page.settings && page.settings.clearingCache ? "…" : AppTexts.l10n.settingsClearAction
            onActivated: confirm.ask(AppTexts.l10n.settingsClearImageCache, AppTexts.l10n.settingsClearImageCacheConfirm)
        }
    }

    RemovalConfirmationDialog {
        id: confirm
        confirmLabel: AppTexts.l10n.settingsClearAction
        backdropSource: page.backdropSource
        onAnswered: (confirmed) => { if (confirmed) page.settings.clearImageCache() }
    }
}
