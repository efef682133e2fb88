import QtQuick
import Orvik

// Help and system: the User-Agent of provider requests, then the about part: the version, the build's
// revision, the update check, the data sources' credits and the legal pages.
Column {
    id: page

    property SettingsContentState settings: null
    property Item backdropSource: null
    signal noticeRequested(string kind, string text)

    width: parent ? parent.width : 0

    SettingsUserAgentDialog {
        id: userAgentDialog
        settings: page.settings
        backdropSource: page.backdropSource
    }
    SettingsAboutController {
        id: about
        onUpdateChecked: (release) => {
            updateDialog.release = release
            updateDialog.open()
        }
        onNotice: (kind, text) => page.noticeRequested(kind, text)
    }
    UpdateDialog {
        id: updateDialog
        showUpToDate: true
        backdropSource: page.backdropSource
        onClosed: about.updateDialogClosed()
        onLinkOpenFailed: page.noticeRequested("error", AppTexts.l10n.updateLinkOpenFailed)
    }
    SettingsLicencesDialog {
        id: licencesDialog
        about: about
        backdropSource: page.backdropSource
    }

    SettingsSection {
        objectName: "settings.system.connectionSection"
        title: AppTexts.l10n.settingsConnectionSection
        SettingsTile {
            objectName: "settings.system.userAgent"
            title: AppTexts.l10n.settingsUserAgent
            subtitle: page.settings ? page.settings.userAgentSummary : ""
            icon: AppIcons.broadcast
            hasAction: page.settings !== null
            onActivated: userAgentDialog.start()
        }
    }
    SettingsSection {
        title: AppTexts.l10n.settingsApplicationSection
        SettingsTile {
            objectName: "settings.system.version"
            title: AppTexts.l10n.settingsVersion
            subtitle: about.installedVersionLabel
            icon: AppIcons.info
        }
        SettingsTile {
            objectName: "settings.system.revision"
            title: AppTexts.l10n.settingsAppRevision
            subtitle: about.revisionLabel
            icon: AppIcons.list
        }
        SettingsTile {
            objectName: "settings.system.checkUpdates"
            title: AppTexts.l10n.settingsCheckForUpdates
            subtitle: about.checking ? AppTexts.l10n.settingsCheckingForUpdates
                                     : (about.updateStatusText || AppTexts.l10n.settingsCheckForUpdatesSubtitle)
            icon: about.checking ? AppIcons.arrowClockwise : AppIcons.downloadSimple
            // Kept focusable while checking so that the focus stays on the row; a second check is refused.
            hasAction: true
            actionLabel: about.checking ? "" : AppTexts.l10n.settingsCheck
            trailingIcon: AppIcons.arrowClockwise
            onActivated: about.checkForUpdates()
        }
    }
    SettingsSection {
        title: AppTexts.l10n.settingsDataSourcesSection
        SettingsCredit {
            objectName: "settings.dataSources.tmdb"
            badge: "qrc:/attribution/tmdb_logo.png"
            badgeLabel: "TMDB"
            title: AppTexts.l10n.settingsTmdbAttributionTitle
            description: AppTexts.l10n.settingsTmdbAttributionNotice
            semanticLabel: description
        }
        SettingsCredit {
            objectName: "settings.dataSources.thetvdb"
            readonly property string host: DataSourceSite.theTvdbSite.replace("https://", "")
            title: AppTexts.l10n.settingsTheTvdbAttributionTitle
            description: AppTexts.l10n.settingsTheTvdbAttributionNotice(host)
            semanticLabel: description
            trailingIcon: AppIcons.arrowSquareOut
            hasAction: true
            onActivated: about.openLink(DataSourceSite.theTvdbSite, AppTexts.l10n.settingsOpenSiteError(host))
        }
    }
    SettingsSection {
        title: AppTexts.l10n.settingsLegalSection
        SettingsTile {
            objectName: "settings.system.privacy"
            title: AppTexts.l10n.settingsPrivacyPolicy
            subtitle: AppTexts.l10n.settingsPrivacyPolicySubtitle
            icon: AppIcons.lock
            hasAction: true
            onActivated: about.openLink(about.privacyPolicyUrl, AppTexts.l10n.settingsOpenPrivacyPolicyError)
        }
        SettingsTile {
            objectName: "settings.system.deleteAccount"
            title: AppTexts.l10n.settingsDeleteAccountWeb
            subtitle: AppTexts.l10n.settingsDeleteAccountWebSubtitle
            icon: AppIcons.trash
            hasAction: true
            onActivated: about.openLink(about.deleteAccountUrl, AppTexts.l10n.settingsOpenDeleteAccountPageError)
        }
        SettingsTile {
            objectName: "settings.system.licences"
            title: AppTexts.l10n.settingsOpenSourceLicenses
            subtitle: AppTexts.l10n.settingsOpenSourceLicensesSubtitle
            icon: AppIcons.info
            hasAction: true
            onActivated: licencesDialog.open()
        }
    }
}
