import QtQuick
import Orvik

// Account and profiles: the active profile (which opens the profile selector) and its parental control,
// the signed-in address, and the account actions: signing out, signing out every device and deleting
// the account, each asked first. Signed out, the page says so and offers nothing.
Column {
    id: page

    property SettingsContentState settings: null
    property Item backdropSource: null
    signal pageRequested(string page)

    readonly property bool signedIn: authHandle.holder !== null && authHandle.holder.signedIn
    readonly property SettingsAccountActions actions: settings ? settings.accountActions : null

    width: parent ? parent.width : 0

    ProviderHandle {
        id: authHandle
        provider: "auth"
    }
    SettingsCurrentProfile { id: currentProfile }

    EmptyStateWidget {
        objectName: "settings.account.notSignedIn"
        visible: !page.signedIn
        width: parent.width
        height: visible ? 360 : 0
        icon: AppIcons.user
        title: AppTexts.l10n.settingsNotSignedInTitle
        message: AppTexts.l10n.settingsNotSignedInMessage
    }

    SettingsSection {
        visible: page.signedIn
        title: AppTexts.l10n.settingsProfileAndProtectionSection
        SettingsTile {
            objectName: "settings.account.profile"
            title: AppTexts.l10n.settingsCurrentProfile
            subtitle: currentProfile.label
            icon: AppIcons.userCircle
            hasAction: true
            onActivated: page.pageRequested("SettingsProfileSelectorPage.qml")
        }
        SettingsTile {
            objectName: "settings.account.parental"
            title: AppTexts.l10n.settingsParentalControls
            subtitle: AppTexts.l10n.settingsParentalControlsSubtitle
            icon: AppIcons.lock
            hasAction: true
            onActivated: page.pageRequested("SettingsParentalControlScreen.qml")
        }
    }

    SettingsSection {
        visible: page.signedIn
        title: AppTexts.l10n.settingsAccountSection
        SettingsTile {
            objectName: "settings.account.email"
            title: AppTexts.l10n.settingsEmailAddress
            subtitle: authHandle.holder ? authHandle.holder.userEmail : ""
            icon: AppIcons.envelopeSimple
        }
    }

    SettingsSection {
        visible: page.signedIn
        title: AppTexts.l10n.settingsAccountActionsSection
        SettingsTile {
            objectName: "settings.account.signOut"
            title: AppTexts.l10n.settingsLogout
            subtitle: AppTexts.l10n.settingsLogoutSubtitle
            icon: AppIcons.signOut
            accent: "#FFC107"
            hasAction: authHandle.holder !== null && !authHandle.holder.loading
            onActivated: signOutConfirm.ask(AppTexts.l10n.settingsLogout, AppTexts.l10n.settingsLogoutConfirm + "\n" + AppTexts.l10n.settingsLogoutRedirectNotice)
        }
        SettingsTile {
            objectName: "settings.account.signOutEverywhere"
            title: AppTexts.l10n.settingsLogoutAllDevices
            subtitle: AppTexts.l10n.settingsLogoutAllDevicesSubtitle
            icon: AppIcons.signOut
            accent: "#FFC107"
            hasAction: page.actions !== null && !page.actions.signingOutEverywhere
            onActivated: signOutEverywhereConfirm.ask(AppTexts.l10n.settingsLogoutAllDevices, AppTexts.l10n.settingsLogoutAllDevicesConfirm)
        }
        SettingsTile {
            objectName: "settings.account.delete"
            title: AppTexts.l10n.settingsDeleteAccount
            subtitle: AppTexts.l10n.settingsDeleteAccountSubtitle
            icon: AppIcons.trash
            accent: "#CF6679"
            hasAction: page.actions !== null && !page.actions.deleting
            onActivated: deleteConfirm.ask(AppTexts.l10n.settingsDeleteAccountDialogTitle, AppTexts.l10n.settingsDeleteAccountConfirm)
        }
    }

    RemovalConfirmationDialog {
        id: signOutConfirm
        objectName: "settings.signOutDialog"
        confirmLabel: AppTexts.l10n.settingsLogout
        backdropSource: page.backdropSource
        onAnswered: (confirmed) => { if (confirmed && authHandle.holder) authHandle.holder.signOut() }
    }
    RemovalConfirmationDialog {
        id: signOutEverywhereConfirm
        objectName: "settings.signOutEverywhereDialog"
        confirmLabel: AppTexts.l10n.settingsLogoutAllDevices
        backdropSource: page.backdropSource
        onAnswered: (confirmed) => { if (confirmed) page.actions.logoutAllDevices() }
    }
    RemovalConfirmationDialog {
        id: deleteConfirm
        objectName: "settings.deleteAccountDialog"
        titleColor: "#CF6679"
        confirmLabel: AppTexts.l10n.settingsDelete
        backdropSource: page.backdropSource
        onAnswered: (confirmed) => { if (confirmed) page.actions.deleteAccount() }
    }
}
