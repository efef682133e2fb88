import QtQuick
import QtQuick.Controls.Basic
import Orvik

// The home while the application runs offline: the way back online, the space the downloads take,
// then what the active profile downloaded and can play from disk: "Continue watching", the downloaded
// movies and the downloaded series (side by side in a wide window; a series opens the sheet of its
// episodes); with nothing on disk, the empty state and the profile switch. Up and Down move between
// these, Left and Right inside and across the two grids; OK plays or opens the focused card. The page
// scrolls to keep the focused card in sight. When the connection comes back, "Connection restored"
// offers "Reload" for 10 s, once for the life of the page; Down past the last section reaches it. A card
// whose file went behind the player's back says so and offers to remove it.
FocusScope {
    id: screen
    objectName: "offlineModeScreen"

    required property var model
    property bool connectionNoticeShown: false

    Component.onCompleted: model.watchingConnection = true
    Component.onDestruction: model.watchingConnection = false

    Connections {
        target: screen.model
        function onConnectionReturnedChanged() {
            if (!screen.model.connectionReturned || screen.connectionNoticeShown)
                return
            screen.connectionNoticeShown = true
            snackBars.withAction("success", AppTexts.l10n.offlineConnectionRestored, AppTexts.l10n.offlineReload, 10000, false)
        }
    }

    OfflineHomeModel { id: home }

    readonly property bool showsRail: home.continueTiles.status === OfflineTileListModel.Ready && home.continueTiles.count > 0

    // The sections in page order that can take the focus now.
    function sections() {
        const shown = [goOnline]
        if (storage.canClear) shown.push(storage)
        if (screen.showsRail) shown.push(rail)
        if (movies.hasCards) shown.push(movies)
        if (series.hasCards) shown.push(series)
        if (home.nothingOffline) shown.push(switchProfile)
        return shown
    }
    function moveSection(from, step) {
        const shown = sections()
        const next = shown.indexOf(from) + step
        if (next >= shown.length && snackBars.focusAction())
            return
        if (next < 0 || next >= shown.length)
            return
        shown[next].forceActiveFocus()
        if (next === 0)
            reveal(goOnline)
    }
    // Just far enough that `item` shows whole within the page.
    function reveal(item) {
        const top = item.mapToItem(column, 0, 0).y - 16
        const bottom = top + item.height + 32
        let target = page.contentY
        if (top < target)
            target = top
        else if (bottom > target + page.height)
            target = bottom - page.height
        scroll.to = Math.max(0, Math.min(target, page.contentHeight - page.height))
        scroll.restart()
    }

    Rectangle { anchors.fill: parent; color: AppColors.background }

    Item {
        id: appBar
        width: parent.width
        height: 72
        StyledText {
            objectName: "offlineModeTitle"
            x: Responsive.safePadding
            anchors.verticalCenter: parent.verticalCenter
            text: AppTexts.l10n.offlineModeTitle
            textStyle: AppTextStyles.h2
        }
    }

    // The app's themed scope, as the catalogue's panels.
    DeriroDedavorScope {
        anchors { top: appBar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        Flickable {
            id: page
            objectName: "offlineHomePage"
            anchors.fill: parent
            clip: true
            // Always scrollable, even when everything fits.
            contentHeight: Math.max(column.height + Responsive.safePadding, height + 1)
            boundsBehavior: Flickable.StopAtBounds
            NumberAnimation { id: scroll; target: page; property: "contentY"; duration: AppMotion.duration(200); easing.type: Easing.OutCubic }

            Column {
                id: column
                x: Responsive.safePadding
                width: page.width - 2 * Responsive.safePadding
                spacing: 20

                ThemedButton {
                    id: goOnline
                    objectName: "offlineModeGoOnline"
                    focus: true
                    variant: "text"
                    leftPadding: 12
                    text: AppTexts.l10n.offlineModeGoOnline
                    contentItem: Row {
                        spacing: 8
                        AppIconGlyph {
                            anchors.verticalCenter: parent.verticalCenter
                            codePoint: AppIcons.arrowClockwise
                            size: 18
                            color: AppColors.accent
                        }
                        StyledText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: goOnline.text
                            textStyle: AppTextStyles.button
                            color: AppColors.accent
                        }
                    }
                    onClicked: screen.model.goOnline("persistent_button")
                    Keys.onDownPressed: screen.moveSection(goOnline, 1)
                }
                StorageUsageTile {
                    id: storage
                    objectName: "offlineHomeStorage"
                    width: parent.width
                    Keys.onUpPressed: screen.moveSection(storage, -1)
                    Keys.onDownPressed: screen.moveSection(storage, 1)
                    onEmptied: {
                        home.refresh()
                        goOnline.forceActiveFocus()
                    }
                }

                OfflineContinueRail {
                    id: rail
                    objectName: "offlineHomeContinue"
                    visible: screen.showsRail
                    width: parent.width
                    height: visible ? implicitHeight : 0
                    cards: home.continueTiles
                    onPlay: index => home.playContinue(index)
                    onCardFocused: card => screen.reveal(card)
                    Keys.onUpPressed: screen.moveSection(rail, -1)
                    Keys.onDownPressed: screen.moveSection(rail, 1)
                }
                // In a wide window the downloaded movies and series stand side by side, each in half the
                // page; Right and Left cross between them.
                Item {
                    id: shelves
                    readonly property bool sideBySide: Responsive.isDesktop && movies.hasCards && series.hasCards
                    readonly property real gap: 32
                    width: parent.width
                    height: sideBySide ? Math.max(movies.height, series.height) : series.y + series.height
                    visible: movies.implicitHeight > 0 || series.implicitHeight > 0

                    OfflinePosterGrid {
                        id: movies
                        objectName: "offlineHomeMovies"
                        width: shelves.sideBySide ? (shelves.width - shelves.gap) / 2 : shelves.width
                        height: implicitHeight
                        visible: implicitHeight > 0
                        cards: home.movies
                        heading: AppTexts.l10n.offlineHomeMovies
                        visibleTop: page.contentY - shelves.y - y
                        visibleBottom: page.contentY + page.height - shelves.y - y
                        onActivated: index => home.playMovie(index)
                        onCardFocused: card => screen.reveal(card)
                        Keys.onUpPressed: event => { event.accepted = isOnFirstRow(); if (event.accepted) screen.moveSection(movies, -1) }
                        Keys.onDownPressed: event => {
                            event.accepted = isOnLastRow()
                            if (event.accepted) screen.moveSection(shelves.sideBySide ? series : movies, 1)
                        }
                        Keys.onRightPressed: event => { event.accepted = shelves.sideBySide && isOnLastColumn(); if (event.accepted) series.forceActiveFocus() }
                    }
                    OfflinePosterGrid {
                        id: series
                        objectName: "offlineHomeSeries"
                        x: shelves.sideBySide ? movies.width + shelves.gap : 0
                        y: shelves.sideBySide || !movies.visible ? 0 : movies.height + column.spacing
                        width: movies.width
                        height: implicitHeight
                        visible: implicitHeight > 0
                        cards: home.series
                        heading: AppTexts.l10n.offlineHomeSeries
                        showsLoading: false
                        visibleTop: page.contentY - shelves.y - y
                        visibleBottom: page.contentY + page.height - shelves.y - y
                        onActivated: index => {
                            sheet.seriesTitle = home.series.titleAt(index)
                            home.openSeries(index)
                            sheet.open()
                        }
                        onCardFocused: card => screen.reveal(card)
                        Keys.onUpPressed: event => {
                            event.accepted = isOnFirstRow()
                            if (event.accepted) screen.moveSection(shelves.sideBySide ? movies : series, -1)
                        }
                        Keys.onDownPressed: event => { event.accepted = isOnLastRow(); if (event.accepted) screen.moveSection(series, 1) }
                        Keys.onLeftPressed: event => { event.accepted = shelves.sideBySide && isOnFirstColumn(); if (event.accepted) movies.forceActiveFocus() }
                    }
                }

                Item {
                    objectName: "offlineHomeEmpty"
                    visible: home.nothingOffline
                    width: parent.width
                    // The rest of the page.
                    height: visible ? Math.max(empty.implicitHeight, page.height - y - Responsive.safePadding) : 0
                    Column {
                        id: empty
                        anchors.centerIn: parent
                        width: Math.min(560, parent.width)
                        spacing: 12
                        AppIconGlyph {
                            anchors.horizontalCenter: parent.horizontalCenter
                            codePoint: AppIcons.wifiSlash
                            size: 96
                            color: AppColors.textTertiary
                        }
                        StyledText {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: AppTexts.l10n.offlineHomeEmptyTitle
                            textStyle: AppTextStyles.h3
                        }
                        StyledText {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.WordWrap
                            text: AppTexts.l10n.offlineHomeEmptyText
                            textStyle: AppTextStyles.bodyMedium
                            color: AppColors.textSecondary
                        }
                        ThemedButton {
                            id: switchProfile
                            objectName: "offlineHomeSwitchProfile"
                            anchors.horizontalCenter: parent.horizontalCenter
                            variant: "outlined"
                            text: AppTexts.l10n.offlineHomeSwitchProfile
                            onClicked: home.switchProfile()
                            Keys.onUpPressed: screen.moveSection(switchProfile, -1)
                            Keys.onDownPressed: screen.moveSection(switchProfile, 1)
                        }
                    }
                }
            }
        }
    }

    OfflineSeriesSheet {
        id: sheet
        episodes: home.episodes
        onPlay: index => home.playEpisode(index)
    }

    MissingDownloadDialog {
        id: missingFile
        onRemoved: {
            home.refresh()
            goOnline.forceActiveFocus()
        }
    }
    Connections {
        target: home
        function onFileMissing(downloadId, title) { missingFile.ask(downloadId, title) }
    }

    SnackBarHost {
        id: snackBars
        objectName: "offlineHomeSnackBars"
        onActionTriggered: screen.model.goOnline("snackbar")
        onActionLeft: {
            const shown = screen.sections()
            shown[shown.length - 1].forceActiveFocus()
        }
    }
}
