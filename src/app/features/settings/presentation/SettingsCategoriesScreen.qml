import QtQuick
import QtQuick.Controls.Basic
import Orvik

// Which categories of the active profile are hidden, in three tabs, and "By country", which keeps only
// the categories of chosen countries; both stand behind the sensitive-content and edit locks. Every
// change is stored at once; leaving after a change applies it to the catalogue before the page closes.
// Left and right move between the tabs and to "By country", OK toggles a category, Back leaves.
FocusScope {
    id: screen
    objectName: "categoriesManagementScreen"

    signal closeRequested()
    signal noticeRequested(string kind, string text)

    readonly property var tabs: [
        { title: AppTexts.l10n.settingsCategoriesLiveTv, icon: AppIcons.television },
        { title: AppTexts.l10n.settingsCategoriesMovies, icon: AppIcons.filmStrip },
        { title: AppTexts.l10n.settingsCategoriesSeries, icon: AppIcons.monitorPlay }
    ]

    Keys.onEscapePressed: manager.leave()
    Keys.onBackPressed: manager.leave()
    // A pushed page is given no focus of its own: it takes it once it is in place.
    Component.onCompleted: Qt.callLater(() => gate.forceActiveFocus())

    CategoriesManagementController {
        id: manager
        onCloseRequested: screen.closeRequested()
        onNotice: (kind, text) => screen.noticeRequested(kind, text)
    }
    CountryFilterController {
        id: countryFilter
        onApplyStarted: manager.markChanged()
        onNotice: (kind, text) => screen.noticeRequested(kind, text)
    }
    // Built the first time it opens.
    FirstUseLoader {
        id: countryDialog
        sourceComponent: SettingsCountryFilterDialog { filter: countryFilter }
    }

    Rectangle {
        anchors.fill: parent
        color: AppColors.background
    }

    Row {
        id: appBar
        visible: !manager.leaving
        x: Responsive.safePadding
        y: 16
        spacing: 12
        AppBackButton {
            id: back
            objectName: "categories.back"
            action: () => manager.leave()
            KeyNavigation.down: gate
        }
        StyledText {
            anchors.verticalCenter: parent.verticalCenter
            text: AppTexts.l10n.settingsCategoriesManage
            color: AppColors.textPrimary
            font.pixelSize: 26
            font.weight: Font.Bold
        }
    }

    // The categories stand behind the sensitive-content and edit locks; the back button stays usable.
    ParentalControlScopeGate {
        id: gate
        visible: !manager.leaving
        anchors.fill: parent
        anchors.topMargin: appBar.y + appBar.height + 16
        anchors.leftMargin: Responsive.safePadding
        focus: true
        // ParentalControlScope's sensitiveContent and editActions.
        scopes: [2, 3]
        content: Component {
            FocusScope {
                focus: true
                Column {
                    id: body
                    width: Math.min(screen.width - 2 * Responsive.safePadding, 960)
                    height: parent.height
                    spacing: 14

                    Row {
                        id: tabRow
                        spacing: 10
                        Repeater {
                            id: tabButtons
                            model: screen.tabs
                            ThemedButton {
                                required property var modelData
                                required property int index
                                objectName: "categories.tab." + index
                                // The screen opens on its current tab.
                                focus: index === manager.tab
                                variant: manager.tab === index ? "filled" : "outlined"
                                text: modelData.title
                                onClicked: manager.tab = index
                                onActiveFocusChanged: if (activeFocus) manager.tab = index
                                KeyNavigation.up: back
                                KeyNavigation.down: search.visible ? search : back
                                Keys.onLeftPressed: if (index > 0) tabButtons.itemAt(index - 1).forceActiveFocus()
                                Keys.onRightPressed: (index < 2 ? tabButtons.itemAt(index + 1) : countryButton).forceActiveFocus()
                            }
                        }
                        ThemedButton {
                            id: countryButton
                            objectName: "categories-by-country"
                            variant: "outlined"
                            text: AppTexts.l10n.settingsCountryButton
                            // Nothing starts while a filter is being applied.
                            onClicked: if (!countryFilter.applying) countryDialog.use().start()
                            KeyNavigation.left: tabButtons.itemAt(2)
                            KeyNavigation.up: back
                            KeyNavigation.down: search.visible ? search : back
                        }
                    }


                    StyledText {
                        objectName: "categories.counts"
                        visible: manager.state === "ready" && manager.total > 0
                        text: AppTexts.l10n.settingsCategoriesTotal + " " + manager.total + "   ·   "
                              + AppTexts.l10n.settingsCategoriesVisible + " " + (manager.total - manager.hiddenCount) + "   ·   "
                              + AppTexts.l10n.settingsCategoriesHidden + " " + manager.hiddenCount
                              + (manager.searching ? "   ·   " + resultCount(list.count) : "")
                        color: AppColors.textSecondary
                        font.pixelSize: 15
                        function resultCount(count) {
                            return count === 0 ? AppTexts.l10n.settingsCategoriesResultsNone
                                 : count === 1 ? AppTexts.l10n.settingsCategoriesResultsOne
                                               : AppTexts.l10n.settingsCategoriesResultsMany(count)
                        }
                    }

                    Row {
                        id: actions
                        visible: manager.state === "ready" && manager.total > 0
                        spacing: 10
                        TvImeTextField {
                            id: search
                            objectName: "categories_search_field"
                            width: 380
                            placeholderText: AppTexts.l10n.settingsCategoriesSearch
                            onTextChanged: manager.search = text
                            onMoveFocus: (forward) => (forward ? (list.count > 0 ? list : hideButton) : tabButtons.itemAt(manager.tab)).forceActiveFocus()
                            // A new tab starts with an empty search.
                            Connections {
                                target: manager
                                function onChanged() { if (search.text !== manager.search) search.text = manager.search }
                            }
                            KeyNavigation.up: tabButtons.itemAt(manager.tab)
                            KeyNavigation.right: hideButton
                            KeyNavigation.down: list.count > 0 ? list : search
                        }
                        ThemedButton {
                            id: hideButton
                            objectName: "categories.hideShown"
                            variant: "outlined"
                            text: manager.searching ? AppTexts.l10n.settingsCategoriesHideResults : AppTexts.l10n.settingsCategoriesHideAll
                            onClicked: manager.hideShown()
                            KeyNavigation.left: search
                            KeyNavigation.right: showButton
                            KeyNavigation.up: tabButtons.itemAt(manager.tab)
                            KeyNavigation.down: list.count > 0 ? list : hideButton
                        }
                        ThemedButton {
                            id: showButton
                            objectName: "categories.showAll"
                            variant: "outlined"
                            text: AppTexts.l10n.settingsCategoriesShowAll
                            onClicked: manager.showAll()
                            KeyNavigation.left: hideButton
                            KeyNavigation.up: tabButtons.itemAt(manager.tab)
                            KeyNavigation.down: list.count > 0 ? list : showButton
                        }
                    }

                    ListView {
                        id: list
                        objectName: "categories.list"
                        visible: manager.state === "ready" && count > 0
                        width: parent.width
                        height: body.height - y
                        clip: true
                        spacing: 6
                        model: manager.rows
                        // A toggle rebuilds the rows: the focus stays on the row that was toggled.
                        property int keptIndex: -1
                        function restoreKept() {
                            if (keptIndex < 0 || manager.state !== "ready" || count === 0)
                                return
                            currentIndex = Math.min(keptIndex, count - 1)
                            positionViewAtIndex(currentIndex, ListView.Contain)
                            forceActiveFocus()
                            keptIndex = -1
                        }
                        Connections {
                            target: manager
                            function onChanged() { Qt.callLater(list.restoreKept) }
                        }
                        keyNavigationEnabled: false
                        Keys.onUpPressed: {
                            if (currentIndex > 0)
                                decrementCurrentIndex()
                            else
                                search.forceActiveFocus()
                        }
                        Keys.onDownPressed: incrementCurrentIndex()
                        delegate: FocusScope {
                            id: entry
                            required property var modelData
                            required property int index
                            width: ListView.view.width
                            height: tile.height
                            focus: ListView.isCurrentItem
                            SettingsTile {
                                id: tile
                                objectName: "categories.row." + entry.modelData.name
                                title: entry.modelData.title
                                icon: entry.modelData.hidden ? AppIcons.eyeSlash : AppIcons.eye
                                accent: entry.modelData.hidden ? "#E0A030" : "#4CAF78"
                                hasAction: true
                                actionLabel: entry.modelData.hidden ? AppTexts.l10n.settingsCategoriesHiddenBadge
                                                                    : AppTexts.l10n.settingsCategoriesVisibleBadge
                                opacity: entry.modelData.hidden ? 0.6 : 1
                                onActivated: {
                                    list.keptIndex = entry.index
                                    manager.toggle(entry.modelData.name)
                                }
                            }
                        }
                    }

                    Column {
                        objectName: "categories.state"
                        visible: manager.state !== "ready" || manager.total === 0 || list.count === 0
                        width: parent.width
                        spacing: 8
                        topPadding: 60
                        AppIconGlyph {
                            anchors.horizontalCenter: parent.horizontalCenter
                            codePoint: manager.state === "failed" ? AppIcons.warning : screen.tabs[manager.tab].icon
                            size: 40
                            color: AppColors.textSecondary
                            visible: manager.state !== "loading"
                        }
                        StyledText {
                            anchors.horizontalCenter: parent.horizontalCenter
                            color: AppColors.textPrimary
                            font.pixelSize: 18
                            font.weight: Font.Bold
                            text: manager.state === "loading" ? ""
                                : manager.state === "failed" ? AppTexts.l10n.settingsCategoriesLoadError
                                : manager.total === 0 ? AppTexts.l10n.settingsCategoriesEmpty
                                : AppTexts.l10n.settingsCategoriesNoResults
                        }
                        StyledText {
                            anchors.horizontalCenter: parent.horizontalCenter
                            color: AppColors.textSecondary
                            font.pixelSize: 14
                            text: manager.state === "loading" ? ""
                                : manager.state === "failed" ? manager.errorText
                                : manager.total === 0 ? AppTexts.l10n.settingsCategoriesEmptyHint
                                : AppTexts.l10n.settingsCategoriesNoMatch(manager.search)
                        }
                    }
                }
            }
        }
    }

    BusyIndicator {
        objectName: "categories.progress"
        anchors.centerIn: parent
        running: visible
        visible: manager.leaving || manager.state === "loading"
    }
}
