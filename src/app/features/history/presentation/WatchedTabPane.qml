import QtQuick
import Orvik

// A grid pane of the watched and continue-watching screens: a progress indicator while it loads, the error view with Retry, the
// empty view, or the grid of cards (only those in sight are built; the scroll position stays while
// the page lives).
FocusScope {
    id: pane

    property int status: WatchedScreenModel.Loading
    property string errorMessage: ""
    property var cards: null
    property int emptyIcon: AppIcons.folderSimple
    property real spacing: 24
    property real bottomMargin: 0
    property bool removable: false
    property string emptyTitle: AppTexts.l10n.watchedEmptyTitle
    property string emptyMessage: AppTexts.l10n.watchedEmptyMessage
    property string removeHint: AppTexts.l10n.watchedRemoveHint
    readonly property alias grid: grid
    signal chosen(int row)
    signal removeRequested(int row)
    signal retryRequested()
    // Up from the first row.
    signal leftTop()

    // False when there is nothing to focus.
    function focusContent() {
        if (status === WatchedScreenModel.Items) {
            // Cards that arrived after the grid was made, or fewer cards than before, leave it without a
            // current card to focus.
            if (grid.currentIndex < 0 || grid.currentIndex >= grid.count)
                grid.currentIndex = 0
            grid.forceActiveFocus()
            return true
        }
        if (status === WatchedScreenModel.Failed) { error.forceActiveFocus(); return true }
        return false
    }

    LoadingSpinner {
        objectName: pane.objectName + "Loading"
        anchors.centerIn: parent
        size: 40
        visible: pane.status === WatchedScreenModel.Loading
    }
    ErrorStateWidget {
        id: error
        anchors.fill: parent
        visible: pane.status === WatchedScreenModel.Failed
        message: pane.errorMessage
        retryAction: function() { pane.retryRequested() }
    }
    EmptyStateWidget {
        objectName: pane.objectName + "Empty"
        anchors.fill: parent
        visible: pane.status === WatchedScreenModel.Empty
        icon: pane.emptyIcon
        title: pane.emptyTitle
        message: pane.emptyMessage
    }

    GridView {
        id: grid
        objectName: pane.objectName + "Grid"
        readonly property int columns: Math.max(1, Responsive.gridColumns)
        anchors { fill: parent; leftMargin: Responsive.safePadding; rightMargin: Responsive.safePadding }
        visible: pane.status === WatchedScreenModel.Items
        focus: visible
        clip: true
        model: pane.cards
        cellWidth: width / columns
        cellHeight: (cellWidth - pane.spacing) * 1.65 + pane.spacing
        bottomMargin: Responsive.safePadding + pane.bottomMargin
        topMargin: 8
        keyNavigationEnabled: true
        cacheBuffer: 0
        boundsBehavior: Flickable.StopAtBounds

        Keys.onPressed: event => {
            if (event.key === Qt.Key_Up && grid.currentIndex < grid.columns) {
                pane.leftTop()
                event.accepted = true
            } else if (pane.removable && (event.key === Qt.Key_Delete || event.key === Qt.Key_Menu) && grid.currentIndex >= 0) {
                pane.removeRequested(grid.currentIndex)
                event.accepted = true
            }
        }

        delegate: FocusScope {
            id: cell
            required property int index
            required property string title
            required property string subtitle
            required property string imageUrl
            required property real progress
            required property bool watched
            width: grid.cellWidth
            height: grid.cellHeight
            MediaCard {
                objectName: pane.objectName + "Card-" + cell.index
                x: pane.spacing / 2
                y: pane.spacing / 2
                focus: true
                cardWidth: grid.cellWidth - pane.spacing
                title: cell.title
                subtitle: cell.subtitle
                imageUrl: cell.imageUrl
                progress: cell.progress
                isWatched: cell.watched
                premiumCatalogStyle: true
                onLongPress: pane.removable ? function() { grid.currentIndex = cell.index; pane.removeRequested(cell.index) } : null
                onTapped: {
                    grid.currentIndex = cell.index
                    pane.chosen(cell.index)
                }
            }
        }
    }

    StyledText {
        visible: pane.removable && grid.visible && grid.activeFocus
        anchors { right: parent.right; bottom: parent.bottom; margins: Responsive.safePadding }
        text: pane.removeHint
        textStyle: AppTextStyles.caption
        color: AppColors.textSecondary
    }
}
