import QtQuick
import Orvik

// The settings destination, behind the parental lock of the settings: the two-pane screen on desktop
// windows, else the list of categories, each opening its own page.
ParentalControlScopeGate {
    id: root

    property int destinationIndex: 5
    property real topInset: 0
    property real bottomInset: 0
    property string profileName: ""
    property Item backdropSource: null
    // Moves the focus to the settings entry of the main navigation.
    property var onFocusTopNavigation: null
    signal pageRequested(string page, var properties)
    signal manageSourcesRequested()
    signal noticeRequested(string kind, string text)

    function focusContent() { if (shown) shown.focusContent(); else focusUnlock() }
    function scrollToTop() { if (shown) shown.scrollToTop() }
    readonly property Item shown: loadedContent

    scopes: [0]

    // Nothing stands above the lock's card: Up from it goes back to the top navigation.
    Keys.onUpPressed: (event) => {
        event.accepted = !shown && typeof onFocusTopNavigation === "function"
        if (event.accepted)
            onFocusTopNavigation()
    }

    ProviderHandle {
        id: authHandle
        provider: "auth"
    }
    SettingsContentState {
        id: settingsState
        onErrorMessage: (text) => root.noticeRequested("error", text)
        onSuccessMessage: (text) => root.noticeRequested("success", text)
    }
    SettingsBlockingOverlay { settings: settingsState }
    Connections {
        target: settingsState.sourcesSync
        function onNotice(kind, text) { root.noticeRequested(kind, text) }
    }
    Connections {
        target: settingsState.accountActions
        function onNotice(kind, text) { root.noticeRequested(kind, text) }
    }

    content: Component {
        Loader {
            focus: true
            function focusContent() { if (item) item.focusContent() }
            function scrollToTop() { if (item) item.scrollToTop() }
            sourceComponent: Responsive.isDesktop ? desktop : phone
        }
    }

    Component {
        id: desktop
        SettingsTvScreen {
            focus: true
            topInset: root.topInset
            settings: settingsState
            profileName: root.profileName
            signedIn: authHandle.holder !== null && authHandle.holder.signedIn
            backdropSource: root.backdropSource
            onFocusNavigation: root.onFocusTopNavigation
            onPageRequested: (page) => root.pageRequested(page, {})
            onManageSourcesRequested: root.manageSourcesRequested()
            onNoticeRequested: (kind, text) => root.noticeRequested(kind, text)
        }
    }
    Component {
        id: phone
        SettingsCategoryList {
            focus: true
            topInset: 24
            bottomInset: root.bottomInset
            profileName: root.profileName
            signedIn: authHandle.holder !== null && authHandle.holder.signedIn
            onCategoryRequested: (id) => root.pageRequested("SettingsCategoryScreen.qml",
                                                            { categoryId: id, profileName: root.profileName })
        }
    }
}
