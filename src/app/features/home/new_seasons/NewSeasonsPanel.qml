import QtQuick
import Orvik

// The news of the series the profile follows: the title and the count line with Check now (a spinner
// while it runs) and Mark all seen, then the list of series with their headline and detail, or the
// empty or error view. OK on a series opens its page at the season that brought the news.
FocusScope {
    id: panel
    objectName: "newSeasonsPanel"

    property alias profileId: panelModel.profileId
    property real maxHeight: 620
    readonly property bool narrow: Responsive.screenWidth < 560
    readonly property alias model: panelModel
    signal closeRequested()

    // Left and Right between the header's buttons, Down into the list.
    function headerKey(event, pressed, left, right) {
        if (!pressed)
            return false
        if (event.key === Qt.Key_Left && left) { left.forceActiveFocus(); return true }
        if (event.key === Qt.Key_Right && right) { right.forceActiveFocus(); return true }
        if (event.key === Qt.Key_Down && list.visible) {
            list.currentIndex = Math.max(0, list.currentIndex)
            list.forceActiveFocus()
            return true
        }
        return false
    }

    implicitHeight: column.implicitHeight
    height: Math.min(implicitHeight, maxHeight)

    NewSeasonsPanelModel {
        id: panelModel
        onCloseRequested: panel.closeRequested()
        onSeriesPageRequested: (seriesId, title, season) => PageNavigator.openSeries(seriesId, title, season)
        onNoticeRequested: (kind, text) => kind === "error" ? AppSnackBar.error(text) : AppSnackBar.info(text)
    }

    Column {
        id: column
        width: parent.width

        Item {
            id: header
            x: 20
            width: parent.width - 40
            height: headerLayout.height + 16
            Flow {
                id: headerLayout
                width: parent.width
                spacing: 12
                Column {
                    id: titles
                    width: panel.narrow ? headerLayout.width : headerLayout.width - buttons.width - 12
                    spacing: 2
                    StyledText {
                        width: parent.width
                        text: AppTexts.l10n.newSeasonsTitle
                        textStyle: AppTextStyles.h3
                    }
                    StyledText {
                        objectName: "newSeasonsCountLine"
                        width: parent.width
                        text: panelModel.countLine
                        textStyle: AppTextStyles.bodyMedium
                        color: AppColors.textSecondary
                    }
                }
                Row {
                    id: buttons
                    spacing: 8
                    NewSeasonsPanelButton {
                        id: checkButton
                        objectName: "newSeasonsCheck"
                        focus: true
                        label: panel.narrow ? AppTexts.l10n.newSeasonsRefresh : AppTexts.l10n.newSeasonsCheckNow
                        codePoint: AppIcons.arrowClockwise
                        busy: panelModel.checking
                        onTapped: panelModel.check()
                        keyHandler: (event, pressed) => panel.headerKey(event, pressed, null, markButton)
                    }
                    NewSeasonsPanelButton {
                        id: markButton
                        objectName: "newSeasonsMarkAll"
                        label: AppTexts.l10n.newSeasonsMarkAllSeen
                        codePoint: AppIcons.checkCircle
                        onTapped: panelModel.markAllSeen()
                        keyHandler: (event, pressed) => panel.headerKey(event, pressed, checkButton, null)
                    }
                }
            }
        }
        Rectangle { width: parent.width; height: 1; color: AppColors.border }

        Item {
            id: body
            width: parent.width
            height: panelModel.status === NewSeasonsPanelModel.Items
                    ? Math.min(list.contentHeight + 24, Math.max(120, panel.maxHeight - header.height - 1))
                    : 200

            LoadingSpinner {
                anchors.centerIn: parent
                size: 32
                visible: panelModel.status === NewSeasonsPanelModel.Loading
            }
            Column {
                objectName: "newSeasonsError"
                anchors.centerIn: parent
                spacing: 8
                visible: panelModel.status === NewSeasonsPanelModel.Failed
                AppIconGlyph { anchors.horizontalCenter: parent.horizontalCenter; codePoint: AppIcons.warning; size: 32; color: AppColors.error }
                StyledText { anchors.horizontalCenter: parent.horizontalCenter; text: AppTexts.l10n.newSeasonsError }
            }
            Column {
                objectName: "newSeasonsEmpty"
                anchors.centerIn: parent
                width: Math.min(parent.width - 40, 520)
                spacing: 12
                visible: panelModel.status === NewSeasonsPanelModel.Empty
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 64
                    height: 64
                    radius: 32
                    color: AppColors.surface2
                    AppIconGlyph { anchors.centerIn: parent; codePoint: AppIcons.bell; size: 28; color: AppColors.textSecondary }
                }
                StyledText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    elide: Text.ElideNone
                    text: AppTexts.l10n.newSeasonsEmpty
                    color: AppColors.textSecondary
                }
            }
            ListView {
                id: list
                objectName: "newSeasonsList"
                anchors.fill: parent
                anchors.margins: 12
                visible: panelModel.status === NewSeasonsPanelModel.Items
                clip: true
                spacing: 6
                model: panelModel.tiles
                keyNavigationEnabled: true
                boundsBehavior: Flickable.StopAtBounds
                Keys.onUpPressed: event => {
                    if (list.currentIndex <= 0) { checkButton.forceActiveFocus(); event.accepted = true }
                    else event.accepted = false
                }
                delegate: FocusableDialogOption {
                    id: tile
                    required property int index
                    required property string name
                    required property string headline
                    required property string detail
                    objectName: "newSeasonsTile-" + index
                    width: ListView.view.width
                    focus: ListView.isCurrentItem
                    tooltip: name
                    onTapped: panelModel.open(index)
                    Row {
                        spacing: 14
                        width: tile.width - 56
                        Rectangle {
                            width: 40
                            height: 40
                            radius: 10
                            color: AppColors.withOpacity("#F59E0B", 0.16)
                            AppIconGlyph { anchors.centerIn: parent; codePoint: AppIcons.bell; active: true; size: 20; color: "#F59E0B" }
                        }
                        Column {
                            width: parent.width - 54
                            spacing: 2
                            StyledText {
                                width: parent.width
                                text: tile.name
                                textStyle: AppTextStyles.tuned(AppTextStyles.label, 15, 600)
                                color: AppColors.textPrimary
                                maximumLineCount: 1
                            }
                            StyledText { width: parent.width; text: tile.headline; textStyle: AppTextStyles.bodyMedium }
                            StyledText {
                                width: parent.width
                                visible: tile.detail.length > 0
                                text: tile.detail
                                textStyle: AppTextStyles.caption
                                color: AppColors.textSecondary
                            }
                        }
                    }
                }
            }
        }
    }
}
