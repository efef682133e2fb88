import QtQuick
import Orvik

// The settings of one category; "advanced", "about" and "tmdb" show the system page, an unknown id
// the sources page.
Loader {
    id: loader

    property string categoryId: "sources"
    property SettingsContentState settings: null
    property Item backdropSource: null
    signal pageRequested(string page)
    signal manageSourcesRequested()
    signal noticeRequested(string kind, string text)

    width: parent ? parent.width : 0
    sourceComponent: {
        switch (SettingsCategories.resolveId(categoryId)) {
        case "player": return playerPage
        case "epg": return guidePage
        case "interface": return interfacePage
        case "downloads": return downloadsPage
        case "account": return accountPage
        case "system": return systemPage
        default: return sourcesPage
        }
    }

    Component {
        id: sourcesPage
        SettingsSourcesPage {
            settings: loader.settings
            backdropSource: loader.backdropSource
            onPageRequested: (page) => loader.pageRequested(page)
            onManageSourcesRequested: loader.manageSourcesRequested()
            onNoticeRequested: (kind, text) => loader.noticeRequested(kind, text)
        }
    }
    Component { id: playerPage; SettingsPlayerPage { settings: loader.settings; backdropSource: loader.backdropSource } }
    Component {
        id: guidePage
        SettingsGuidePage {
            settings: loader.settings
            backdropSource: loader.backdropSource
            onNoticeRequested: (kind, text) => loader.noticeRequested(kind, text)
        }
    }
    Component { id: interfacePage; SettingsInterfacePage { settings: loader.settings; backdropSource: loader.backdropSource } }
    Component {
        id: downloadsPage
        SettingsDownloadsPage {
            settings: loader.settings
            backdropSource: loader.backdropSource
            onPageRequested: (page) => loader.pageRequested(page)
        }
    }
    Component {
        id: accountPage
        SettingsAccountPage {
            settings: loader.settings
            backdropSource: loader.backdropSource
            onPageRequested: (page) => loader.pageRequested(page)
        }
    }
    Component {
        id: systemPage
        SettingsSystemPage {
            settings: loader.settings
            backdropSource: loader.backdropSource
            onNoticeRequested: (kind, text) => loader.noticeRequested(kind, text)
        }
    }
}
