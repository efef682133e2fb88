import QtQuick
import Orvik

// Account and profiles: the signed-in address, parental control of the active profile, and signing out.
Column {
    id: page

    property SettingsContentState settings: null
    property Item backdropSource: null
    signal pageRequested(string page)

    width: parent ? parent.width : 0

    ProviderHandle {
        id: authHandle
        provider: "auth"
    }

    SettingsSection {
        title: AppTexts.l10n.settingsAccountSection
        SettingsTile {
            objectName: "settings.account.email"
            title: AppTexts.l10n.settingsSignedInAs
            subtitle: authHandle.holder ? authHandle.holder.userEmail : ""
            icon: AppIcons.envelopeSimple
        }
        SettingsTile {
            objectName: "settings.account.parental"
            title: AppTexts.l10n.settingsParentalControl
            subtitle: AppTexts.l10n.settingsParentalControlSubtitle
            icon: AppIcons.lock
            hasAction: true
            onActivated: page.pageRequested("SettingsParentalControlScreen.qml")
        }
        SettingsTile {
            objectName: "settings.account.signOut"
            title: AppTexts.l10n.settingsSignOut
            subtitle: AppTexts.l10n.settingsSignOutSubtitle
            icon: AppIcons.signOut
            accent: AppColors.destructiveText
            hasAction: authHandle.holder !== null && !authHandle.holder.loading
            onActivated: confirm.ask(AppTexts.l10n.settingsSignOut, AppTexts.l10n.settingsSignOutConfirm)
        }
    }

    RemovalConfirmationDialog {
        id: confirm
        confirmLabel: AppTexts.l10n.settingsSignOut
        backdropSource: page.backdropSource
        onAnswered: (confirmed) => { if (confirmed && authHandle.holder) authHandle.holder.signOut() }
    }
}
