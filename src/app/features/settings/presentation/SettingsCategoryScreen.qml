import QtQuick
import QtQuick.Controls.Basic
import Orvik

// One settings category as its own page: on desktop windows the two-pane screen opened on it, else a
// header with the back button over the category's settings, walked by the arrows. Behind the parental
// lock of the settings.
ParentalControlScopeGate {
    id: root
    objectName: "settingsCategoryScreen"

    property string categoryId: "sources"
    property string profileName: ""
    signal closeRequested()
    signal pageRequested(string page, var properties)
    signal manageSourcesRequested()

    scopes: [0]

    ProviderHandle {
        id: authHandle
        provider: "auth"
    }
    SettingsContentState {
        id: settingsState
        onErrorMessage: (text) => snackBars.show("error", text)
        onSuccessMessage: (text) => snackBars.show("success", text)
    }
    SnackBarHost { id: snackBars }
    SettingsBlockingOverlay { settings: settingsState }
    Connections {
        target: settingsState.sourcesSync
        function onNotice(kind, text) { snackBars.show(kind, text) }
    }
    Connections {
        target: settingsState.accountActions
        function onNotice(kind, text) { snackBars.show(kind, text) }
    }

    content: Component {
        Loader {
            focus: true
            sourceComponent: Responsive.isDesktop ? desktop : phone
        }
    }

    Component {
        id: desktop
        SettingsTvScreen {
            focus: true
            initialCategory: root.categoryId
            settings: settingsState
            profileName: root.profileName
            signedIn: authHandle.holder !== null && authHandle.holder.signedIn
            onPageRequested: (page) => root.pageRequested(page, {})
            onManageSourcesRequested: root.manageSourcesRequested()
            onNoticeRequested: (kind, text) => snackBars.show(kind, text)
            Keys.onEscapePressed: root.closeRequested()
        }
    }
    Component {
        id: phone
        FocusScope {
            id: phonePage
            focus: true
            Keys.onEscapePressed: root.closeRequested()
            Keys.onBackPressed: root.closeRequested()
            // Up and Down walk the back button and the rows as Shift+Tab and Tab do, as in the two panes.
            function stepRows(forward) {
                const row = FocusChain.step(phonePage, phonePage.Window.activeFocusItem, forward)
                if (row)
                    SettingsScroll.bringIntoView(row)
                return row !== null
            }
            Keys.onUpPressed: (event) => { event.accepted = stepRows(false) }
            Keys.onDownPressed: (event) => { event.accepted = stepRows(true) }
            Column {
                id: header
                x: Responsive.safePadding
                y: 12
                width: parent.width - 2 * Responsive.safePadding
                spacing: 4
                Row {
                    spacing: 12
                    AppBackButton {
                        objectName: "settings.mobile.back"
                        action: () => root.closeRequested()
                    }
                    StyledText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: { AppTexts.l10n; return SettingsCategories.categoryFor(root.categoryId).title }
                        color: AppColors.textPrimary
                        font.pixelSize: 24
                        font.weight: Font.Bold
                    }
                }
                SettingsProfileContext { profileName: root.profileName }
            }
            Flickable {
                objectName: "settings.content.scroll"
                anchors.fill: parent
                anchors.topMargin: header.y + header.height + 12
                contentHeight: pageColumn.implicitHeight + 140
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar { objectName: "settings.content.scrollbar" }
                Column {
                    id: pageColumn
                    x: Responsive.safePadding
                    width: parent.width - 2 * Responsive.safePadding
                    focus: true
                    SettingsCategoryContent {
                        focus: true
                        // The page opens on its first row, where the arrows go on from.
                        onLoaded: Qt.callLater(() => FocusChain.step(pageColumn, null, true))
                        categoryId: root.categoryId
                        settings: settingsState
                        onPageRequested: (page) => root.pageRequested(page, {})
                        onManageSourcesRequested: root.manageSourcesRequested()
                        onNoticeRequested: (kind, text) => snackBars.show(kind, text)
                    }
                }
            }
        }
    }
}
