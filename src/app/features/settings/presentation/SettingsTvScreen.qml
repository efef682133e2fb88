import QtQuick
import QtQuick.Controls.Basic
import Orvik

// The settings of desktop windows: the categories on the left, the open category's settings on the
// right, each pane its own focus scope. Up and Down walk a pane, Right opens the focused category and
// enters it, Left and Back return to the categories, and Up from the top (or Back in the categories)
// hands the focus to the main navigation when there is one. Each category keeps its scroll position
// and the row that last had the focus.
FocusScope {
    id: screen
    objectName: "settings.tv.screen"

    property string initialCategory: ""
    // Moves the focus to the settings entry of the main navigation; none in a pushed page.
    property var onFocusNavigation: null
    property bool signedIn: false
    property SettingsContentState settings: null
    property Item backdropSource: null
    property real topInset: 0
    property string profileName: ""
    signal pageRequested(string page)
    signal manageSourcesRequested()
    signal noticeRequested(string kind, string text)

    property string selectedCategoryId: SettingsCategories.resolveId(initialCategory.length > 0 ? initialCategory : "sources")
    readonly property var categories: { AppTexts.l10n; return SettingsCategories.categories(signedIn) }
    readonly property var selectedCategory: { AppTexts.l10n; return SettingsCategories.categoryFor(selectedCategoryId) }
    readonly property bool compact: height < 600
    property var contentFocusIndex: ({})
    property bool contentEntryWanted: false
    property var scrollPositions: ({})

    onCategoriesChanged: {
        if (!categories.some(category => category.id === selectedCategoryId))
            selectedCategoryId = "sources"
    }

    function focusContent() { categoryButton(selectedCategoryId).forceActiveFocus() }
    function scrollToTop() { content.contentY = 0 }

    function categoryIndex(id) { return categories.findIndex(category => category.id === id) }
    function categoryButton(id) { return sidebarRepeater.itemAt(Math.max(0, categoryIndex(id))).tile }
    function rememberContentFocus() {
        if (!optionsScope.activeFocus)
            return
        const index = FocusChain.indexOf(contentColumn, screen.Window.activeFocusItem)
        if (index >= 0)
            contentFocusIndex[selectedCategoryId] = index
    }
    function focusRememberedContent() {
        const list = FocusChain.targetsWithin(contentColumn)
        // A pane still on its way takes the focus once it is there.
        contentEntryWanted = list.length === 0 && categoryContent.item === null
        if (list.length === 0)
            return false
        const index = Math.min(list.length - 1, Math.max(0, contentFocusIndex[selectedCategoryId] || 0))
        list[index].forceActiveFocus()
        return true
    }
    function openCategory(id, enterContent) {
        const resolved = SettingsCategories.resolveId(id)
        if (resolved !== selectedCategoryId) {
            rememberContentFocus()
            scrollPositions[selectedCategoryId] = content.contentY
            selectedCategoryId = resolved
            content.contentY = scrollPositions[resolved] || 0
        }
        if (enterContent)
            Qt.callLater(() => { if (screen.selectedCategoryId === resolved) screen.focusRememberedContent() })
    }
    function handleBack() {
        if (optionsScope.activeFocus) {
            rememberContentFocus()
            categoryButton(selectedCategoryId).forceActiveFocus()
            return true
        }
        if (typeof onFocusNavigation === "function") {
            onFocusNavigation()
            return true
        }
        return false
    }
    function handleArrow(key) {
        if (categoriesScope.activeFocus) {
            const index = categories.findIndex((category, i) => sidebarRepeater.itemAt(i) && sidebarRepeater.itemAt(i).tile.activeFocus)
            if (index < 0)
                return false
            if (key === Qt.Key_Right) {
                openCategory(categories[index].id, true)
                return true
            }
            if (key === Qt.Key_Up && index === 0 && typeof onFocusNavigation === "function") {
                onFocusNavigation()
                return true
            }
            if (key === Qt.Key_Up || key === Qt.Key_Down) {
                const next = Math.min(categories.length - 1, Math.max(0, index + (key === Qt.Key_Up ? -1 : 1)))
                sidebarRepeater.itemAt(next).tile.forceActiveFocus()
                return true
            }
            return false
        }
        if (optionsScope.activeFocus) {
            if (key === Qt.Key_Left) {
                rememberContentFocus()
                categoryButton(selectedCategoryId).forceActiveFocus()
                return true
            }
            if (key === Qt.Key_Right)
                return true
            const index = FocusChain.indexOf(contentColumn, screen.Window.activeFocusItem)
            if (index < 0)
                return false
            if (key === Qt.Key_Up && index === 0 && typeof onFocusNavigation === "function") {
                rememberContentFocus()
                onFocusNavigation()
                return true
            }
            FocusChain.step(contentColumn, screen.Window.activeFocusItem, key === Qt.Key_Down)
            return true
        }
        return false
    }

    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Escape || event.key === Qt.Key_Back) {
            if (!event.isAutoRepeat && handleBack())
                event.accepted = true
            return
        }
        if (event.key === Qt.Key_Up || event.key === Qt.Key_Down || event.key === Qt.Key_Left || event.key === Qt.Key_Right)
            event.accepted = handleArrow(event.key)
    }

    Item {
        id: frame
        width: Math.min(1264, parent.width - 2 * Responsive.safePadding)
        height: parent.height - screen.topInset
        x: (parent.width - width) / 2
        y: screen.topInset
        readonly property real sidebarWidth: Math.min(340, Math.max(240, 0.3 * width))

        Column {
            id: sidebarColumn
            width: frame.sidebarWidth
            height: parent.height
            spacing: 12

            StyledText {
                text: AppTexts.l10n.settingsTitle
                color: AppColors.textPrimary
                font.pixelSize: screen.compact ? 23 : 28
                font.weight: Font.Bold
            }

            FocusScope {
                id: categoriesScope
                objectName: "settings.tv.sidebar.scroll"
                width: parent.width
                height: parent.height - y
                focus: true

                Flickable {
                    anchors.fill: parent
                    contentHeight: sidebar.implicitHeight
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    Column {
                        id: sidebar
                        objectName: "settings.tv.sidebar"
                        width: parent.width
                        spacing: 4
                        Repeater {
                            id: sidebarRepeater
                            model: screen.categories
                            Column {
                                id: entry
                                required property var modelData
                                required property int index
                                readonly property bool open: modelData.id === screen.selectedCategoryId
                                width: sidebar.width
                                spacing: 4
                                readonly property alias tile: button

                                StyledText {
                                    visible: entry.index === 0 || entry.index === 5
                                    topPadding: entry.index === 0 ? 0 : 12
                                    leftPadding: 12
                                    text: entry.index === 0 ? AppTexts.l10n.settingsYourExperience : AppTexts.l10n.settingsProfileAndApp
                                    color: AppColors.textSecondary
                                    font.pixelSize: 12
                                    font.weight: Font.DemiBold
                                }
                                FocusableScaleWidget {
                                    id: button
                                    objectName: "settings.tv.category." + entry.modelData.id
                                    width: parent.width
                                    height: screen.compact ? 44 : 50
                                    focusScale: 1.0
                                    borderRadius: 12
                                    focus: entry.open
                                    tooltip: entry.modelData.title
                                    selected: entry.open
                                    onFocusToggled: (focused) => { if (focused) SettingsScroll.reveal(button) }
                                    onTapped: {
                                        button.forceActiveFocus()
                                        screen.openCategory(entry.modelData.id, false)
                                    }
                                    Rectangle {
                                        width: button.width
                                        height: button.height
                                        radius: 12
                                        color: entry.open ? "#162332" : button.activeFocus ? Qt.rgba(1, 1, 1, 0.12) : "transparent"
                                        Row {
                                            x: 14
                                            anchors.verticalCenter: parent.verticalCenter
                                            spacing: 12
                                            AppIconGlyph {
                                                codePoint: entry.modelData.icon
                                                active: entry.open
                                                size: 22
                                                color: entry.open ? "#7EA6D8" : "#AAB2BC"
                                            }
                                            StyledText {
                                                anchors.verticalCenter: parent.verticalCenter
                                                width: button.width - 14 - 22 - 12 - 14
                                                elide: Text.ElideRight
                                                text: entry.modelData.title
                                                color: AppColors.textPrimary
                                                font.pixelSize: screen.compact ? 15 : 17
                                                font.weight: Font.Medium
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }

        Column {
            id: pane
            x: sidebarColumn.width + 24
            width: Math.min(900, frame.width - x)
            height: parent.height
            spacing: 6

            StyledText {
                objectName: "settings.tv.title"
                text: screen.selectedCategory.title
                color: AppColors.textPrimary
                font.pixelSize: screen.compact ? 24 : 28
                font.weight: Font.Bold
            }
            SettingsProfileContext { profileName: screen.profileName }

            FocusScope {
                id: optionsScope
                width: parent.width
                height: parent.height - y
                Flickable {
                    id: content
                    objectName: "settings.tv.content.scroll"
                    anchors.fill: parent
                    anchors.topMargin: 12
                    contentHeight: contentColumn.implicitHeight + 48
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: ScrollBar {
                        objectName: "settings.tv.content.scrollbar"
                        policy: content.contentHeight > content.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
                    }
                    Column {
                        id: contentColumn
                        objectName: "settings.tv.content"
                        width: content.width - 16
                        // The categories show first: the open category's page comes in the frames after.
                        FrameTurn { id: contentTurn }
                        SettingsCategoryContent {
                            id: categoryContent
                            objectName: "settings.tv.content." + screen.selectedCategoryId
                            active: contentTurn.ready
                            asynchronous: !shownOnce
                            property bool shownOnce: false
                            onLoaded: {
                                shownOnce = true
                                if (screen.contentEntryWanted && categoriesScope.activeFocus)
                                    screen.focusRememberedContent()
                                screen.contentEntryWanted = false
                            }
                            categoryId: screen.selectedCategoryId
                            settings: screen.settings
                            backdropSource: screen.backdropSource
                            onPageRequested: (page) => screen.pageRequested(page)
                            onManageSourcesRequested: screen.manageSourcesRequested()
                            onNoticeRequested: (kind, text) => screen.noticeRequested(kind, text)
                        }
                    }
                }
            }
        }
    }
}
