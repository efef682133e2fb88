import QtQuick
import Orvik

// The downloaded episodes of one series, in a sheet over the offline home: 70 % of the window high when
// it opens, dragged by its top between 40 % and 95 %. Each row reads "S01E05" and the episode's title;
// Up and Down move, OK closes the sheet and then asks to play the episode, Back closes it.
ModalBottomSheet {
    id: sheet
    objectName: "offlineSeriesSheet"

    property var episodes: null
    property string seriesTitle: ""
    signal play(int index)

    readonly property real windowHeight: parent ? parent.height : 800
    property real heightShare: 0.7
    maxHeight: windowHeight * 0.95
    maxWidth: 720

    property int pendingIndex: -1
    onAboutToShow: { pendingIndex = -1; heightShare = 0.7 }
    onClosed: {
        const index = pendingIndex
        pendingIndex = -1
        // Once the focus is back on the home, so that the player returns there.
        if (index >= 0)
            Qt.callLater(() => sheet.play(index))
    }

    Item {
        width: sheet.innerWidth
        height: sheet.windowHeight * sheet.heightShare - 22

        StyledText {
            id: heading
            objectName: "offlineSeriesSheetTitle"
            x: 20
            width: parent.width - 40
            text: sheet.seriesTitle
            textStyle: AppTextStyles.h3
            elide: Text.ElideRight
            DragHandler {
                target: null
                yAxis.enabled: true
                xAxis.enabled: false
                property real startShare: sheet.heightShare
                onActiveChanged: if (active) startShare = sheet.heightShare
                onTranslationChanged: sheet.heightShare = Math.max(0.4, Math.min(0.95, startShare - translation.y / sheet.windowHeight))
            }
        }

        LoadingSpinner {
            anchors.centerIn: parent
            size: 40
            visible: sheet.episodes !== null && sheet.episodes.status === OfflineTileListModel.Loading
        }
        StyledText {
            anchors.centerIn: parent
            width: parent.width - 40
            horizontalAlignment: Text.AlignHCenter
            visible: sheet.episodes !== null && sheet.episodes.status === OfflineTileListModel.Failed
            text: sheet.episodes !== null ? sheet.episodes.errorText : ""
            textStyle: AppTextStyles.bodyMedium
            wrapMode: Text.WordWrap
        }

        ListView {
            id: rows
            objectName: "offlineSeriesSheetEpisodes"
            y: heading.height + 12
            width: parent.width
            height: parent.height - y - 12
            clip: true
            focus: true
            keyNavigationEnabled: true
            // Kept visible while the list loads, so that it holds the focus when the rows come.
            model: sheet.episodes !== null && sheet.episodes.status === OfflineTileListModel.Ready ? sheet.episodes : null
            onCountChanged: if (count > 0 && currentIndex < 0) currentIndex = 0

            delegate: FocusableDialogOption {
                id: option
                required property int index
                required property string title
                required property string subtitle
                objectName: "offlineSeriesEpisode-" + index
                width: rows.width
                focus: ListView.isCurrentItem
                tooltip: subtitle + " " + title
                onTapped: {
                    rows.currentIndex = index
                    sheet.pendingIndex = index
                    sheet.close()
                }
                Row {
                    spacing: 12
                    StyledText {
                        text: option.subtitle
                        textStyle: AppTextStyles.tuned(AppTextStyles.label, 15, 600)
                        color: AppColors.accent
                    }
                    StyledText {
                        width: option.width - 120
                        text: option.title
                        textStyle: AppTextStyles.bodyMedium
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }
}
