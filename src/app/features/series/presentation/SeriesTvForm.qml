import QtQuick
import Orvik

// The Series destination on a television: the remote-control frame of the on-demand tabs around a
// toolbar with the Categories button (the count while the sidebar is open) and the sort, and the poster
// grid (cards 1 wide for 1.65 high). A first page that takes long offers a retry.
MediaTabTvFrame {
    id: form

    property SeriesScreenModel model: null
    readonly property Item toggleButton: categoriesButton
    readonly property alias grid: seriesGrid
    readonly property Item search: categoriesButton

    contentType: "SERIES"
    groups: model.groups
    groupsStatus: model.groupsStatus
    selectedGroup: model.selectedGroup
    pinnedEntries: page.pinnedEntries
    dialogBackdrop: page
    sidebarBoxName: "series_categories_sidebar"
    sidebarName: "seriesGroupsSidebar"
    gridView: seriesGrid.grid
    hasFocusableContent: model.status === SeriesScreenModel.Items && model.cards.count > 0
    cardCount: model.cards.count
    loadingNextPage: model.loadingMore
    onGroupChosen: (name) => form.model.selectedGroup = name
    onRetryGroupsRequested: form.model.retryGroups()

    Item {
        id: toolbar
        objectName: "series.tv.toolbar"
        x: Responsive.safePadding + 2
        y: 20
        width: parent.width - 2 * x
        height: 52

        FocusableScaleWidget {
            id: categoriesButton
            objectName: "seriesCategoriesButton"
            visible: !form.sidebarOpen
            width: categoriesLabel.implicitWidth + 64
            height: 52
            focusScale: 1.05
            borderRadius: 12
            tooltip: AppTexts.l10n.categoriesTitle
            onTapped: form.openSidebar(categoriesButton)
            keyHandler: (event, pressed) => {
                if (!pressed)
                    return false
                if (event.key === Qt.Key_Right) { sort.forceActiveFocus(); return true }
                if (event.key === Qt.Key_Down) { form.completeContentFocus(); return true }
                if (event.key === Qt.Key_Left) { form.openSidebar(null); return true }
                if (event.key === Qt.Key_Up) { form.page.focusTop(); return true }
                return false
            }
            Rectangle {
                anchors.fill: parent
                radius: 12
                color: AppColors.withOpacity("white", categoriesButton.activeFocus ? 0.22 : 0.08)
                border.width: categoriesButton.activeFocus ? 2 : 1
                border.color: categoriesButton.activeFocus ? "white" : AppColors.border
                Row {
                    anchors.centerIn: parent
                    spacing: 10
                    AppIconGlyph {
                        anchors.verticalCenter: parent.verticalCenter
                        codePoint: AppIcons.list
                        size: 20
                        color: "white"
                    }
                    StyledText {
                        id: categoriesLabel
                        anchors.verticalCenter: parent.verticalCenter
                        text: AppTexts.l10n.categoriesTitle
                        textStyle: AppTextStyles.tuned(AppTextStyles.label, 16, 600)
                        lineHeight: 1.0
                    }
                }
            }
        }
        Rectangle {
            objectName: "seriesCountBadge"
            visible: form.sidebarOpen && form.model.count >= 0
            y: (52 - height) / 2
            width: Math.min(220, countText.implicitWidth + 28)
            height: 36
            radius: 18
            color: AppColors.surface2
            border.width: 1
            border.color: AppColors.border
            StyledText {
                id: countText
                anchors.centerIn: parent
                text: form.model.count >= 0 ? AppTexts.l10n.seriesCount(form.model.count) : ""
                textStyle: AppTextStyles.tuned(AppTextStyles.label, 14, 700)
            }
        }
        SeriesSortButton {
            id: sort
            objectName: "seriesSortButton"
            anchors.right: parent.right
            sort: form.model.sort
            menu: form.model.sortMenu
            labelOf: form.page.sortLabel
            onChosen: (value) => form.model.sort = value
            keyHandler: (event, pressed) => {
                if (!pressed)
                    return false
                if (event.key === Qt.Key_Left) { if (categoriesButton.visible) categoriesButton.forceActiveFocus(); return true }
                if (event.key === Qt.Key_Down) { form.completeContentFocus(); return true }
                if (event.key === Qt.Key_Up) { form.page.focusTop(); return true }
                return event.key === Qt.Key_Right
            }
        }
    }

    SeriesGrid {
        id: seriesGrid
        objectName: "seriesGridPane"
        startIndex: form.page.currentCard
        onCardBecameCurrent: (index) => form.page.currentCard = index
        anchors.top: toolbar.bottom
        anchors.topMargin: 16
        anchors.bottom: parent.bottom
        width: parent.width
        sideInset: Responsive.safePadding
        gap: 24
        minCellWidth: Responsive.posterWidth
        columnCount: Responsive.gridColumns
        cardAspectRatio: 1 / 1.65
        topInset: Responsive.safePadding
        bottomInset: Responsive.safePadding
        holdsDown: form.gridHoldsDown
        titleOnFocusOnly: true
        loadingStatus: Component {
            TvProgressiveLoadingStatus {
                objectName: "seriesTvLoadingStatus"
                loadingMessage: AppTexts.l10n.seriesLoadingCatalog
                recoveryMessage: AppTexts.l10n.seriesLoadingTakesLonger
                retryLabel: AppTexts.l10n.retry
                onRetry: form.model.retry()
            }
        }
        focus: true
        model: form.model
        onLeftTop: (categoriesButton.visible ? categoriesButton : sort).forceActiveFocus()
        onLeftStart: form.openSidebar()
    }
}
