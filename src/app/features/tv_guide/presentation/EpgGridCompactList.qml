import QtQuick
import Orvik

// The grid guide's compact list: an amber banner that offers the timeline again, then one tile per
// loaded channel with the programme on air now and the next one; a line with a programme opens its
// dialog, the schedule button the channel's schedule. Up and Down walk the lines of the tiles.
FocusScope {
    id: compact

    required property var grid
    signal leaveTop()

    function focusFirst() {
        if (tiles.count > 0) { tiles.positionViewAtIndex(0, ListView.Beginning); tiles.forceLayout(); tiles.itemAtIndex(0).focusLine(0) }
        else retryButton.forceActiveFocus()
    }
    function focusTile(index, line) {
        if (index < 0) { retryButton.forceActiveFocus(); return }
        if (index >= tiles.count) {
            if (tiles.footerItem && compact.grid.hasMoreChannels) tiles.footerItem.children[0].forceActiveFocus()
            return
        }
        tiles.positionViewAtIndex(index, ListView.Contain)
        tiles.forceLayout()
        const tile = tiles.itemAtIndex(index)
        if (tile) tile.focusLine(line)
    }

    component ProgrammeLine: FocusableScaleWidget {
        id: line
        property string label
        property var programme: ({})
        readonly property bool present: programme.title !== undefined
        height: 36
        focusScale: 1.01
        borderRadius: 6
        tooltip: present ? programme.title : ""
        Rectangle {
            anchors.fill: parent
            radius: 6
            color: AppColors.surface2
            border.width: 1
            border.color: AppColors.border
            Row {
                x: 8
                width: parent.width - 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                StyledText {
                    width: 74
                    text: line.label
                    textStyle: AppTextStyles.bodySmall
                    color: AppColors.textSecondary
                    font.weight: Font.DemiBold
                }
                StyledText {
                    width: parent.width - 74 - (chevron.visible ? 26 : 6)
                    text: line.present ? line.programme.time + " " + line.programme.title : AppTexts.l10n.guideNoProgramAvailable
                    textStyle: AppTextStyles.bodySmall
                    color: line.present ? AppColors.textPrimary : AppColors.textSecondary
                    font.weight: line.present ? Font.DemiBold : Font.Normal
                    elide: Text.ElideRight
                }
                AppIconGlyph {
                    id: chevron
                    visible: line.present
                    anchors.verticalCenter: parent.verticalCenter
                    codePoint: AppIcons.caretRight
                    size: 14
                    color: AppColors.textSecondary
                }
            }
        }
    }

    Rectangle {
        id: banner
        objectName: "epgGridCompactBanner"
        anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 10; rightMargin: 10; topMargin: 10 }
        height: 64
        radius: 10
        color: AppColors.withOpacity("#f5b942", 0.12)
        border.width: 1
        border.color: AppColors.withOpacity("#f5b942", 0.4)
        Row {
            x: 10
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            AppIconGlyph { anchors.verticalCenter: parent.verticalCenter; codePoint: AppIcons.warningCircle; size: 20; color: "#f5b942" }
            StyledText {
                anchors.verticalCenter: parent.verticalCenter
                width: banner.width - retryButton.width - 60
                text: AppTexts.l10n.guideCompactBanner
                textStyle: AppTextStyles.bodyMedium
                font.weight: Font.DemiBold
                elide: Text.ElideRight
            }
        }
        ThemedButton {
            id: retryButton
            objectName: "epgGridCompactRetry"
            anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
            variant: "outlined"
            text: AppTexts.l10n.retry
            onClicked: compact.grid.showGrid()
            Keys.onUpPressed: compact.leaveTop()
            Keys.onDownPressed: compact.focusTile(0, 0)
        }
    }

    Item {
        anchors { left: parent.left; right: parent.right; top: banner.bottom; bottom: parent.bottom; topMargin: 8 }
        SkeletonList {
            anchors.fill: parent
            visible: compact.grid.compactList.status === "loading"
            count: 10
        }
        ErrorStateWidget {
            objectName: "epgGridCompactError"
            anchors.fill: parent
            visible: compact.grid.compactList.status === "error"
            message: AppTexts.l10n.guideNowNextUnavailable
            retryAction: () => compact.grid.compactList.retry()
        }
        ListView {
            id: tiles
            objectName: "epgGridCompactTiles"
            anchors.fill: parent
            visible: compact.grid.compactList.status === "ready"
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: compact.grid.compactList
            delegate: Item {
                id: tile
                required property int index
                required property string name
                required property string logo
                required property var now
                required property var next
                width: tiles.width
                height: 132
                function focusLine(line) { (line === 0 ? nowLine : nextLine).forceActiveFocus() }
                Rectangle {
                    anchors { fill: parent; leftMargin: 10; rightMargin: 10; topMargin: 4; bottomMargin: 4 }
                    radius: 10
                    color: AppColors.surface1
                    border.width: 1
                    border.color: AppColors.border
                    LiveChannelLogo {
                        id: tileLogo
                        x: 10
                        y: 10
                        size: compact.grid.prioritizeLogos ? 38 : 30
                        radius: 10
                        color: compact.grid.prioritizeLogos ? AppColors.surface2 : "transparent"
                        source: tile.logo
                    }
                    Column {
                        anchors { left: tileLogo.right; leftMargin: 10; right: scheduleButton.left; rightMargin: 8; top: parent.top; topMargin: 10 }
                        spacing: 6
                        StyledText {
                            width: parent.width
                            text: tile.name
                            textStyle: AppTextStyles.bodyMedium
                            font.bold: true
                            font.pixelSize: compact.grid.prioritizeLogos ? 12 : 13
                            elide: Text.ElideRight
                        }
                        ProgrammeLine {
                            id: nowLine
                            objectName: "epgGridCompactNow-" + tile.index
                            width: parent.width
                            label: AppTexts.l10n.guideNow
                            programme: tile.now
                            onTapped: if (present) compact.grid.openCompactProgramme(tile.index, false)
                            keyHandler: (event, pressed) => {
                                if (!pressed) return false
                                if (event.key === Qt.Key_Up) { compact.focusTile(tile.index - 1, 1); return true }
                                if (event.key === Qt.Key_Down) { nextLine.forceActiveFocus(); return true }
                                if (event.key === Qt.Key_Right) { scheduleButton.forceActiveFocus(); return true }
                                return false
                            }
                        }
                        ProgrammeLine {
                            id: nextLine
                            objectName: "epgGridCompactNext-" + tile.index
                            width: parent.width
                            label: AppTexts.l10n.guideNextProgramme
                            programme: tile.next
                            onTapped: if (present) compact.grid.openCompactProgramme(tile.index, true)
                            keyHandler: (event, pressed) => {
                                if (!pressed) return false
                                if (event.key === Qt.Key_Up) { nowLine.forceActiveFocus(); return true }
                                if (event.key === Qt.Key_Down) { compact.focusTile(tile.index + 1, 0); return true }
                                if (event.key === Qt.Key_Right) { scheduleButton.forceActiveFocus(); return true }
                                return false
                            }
                        }
                    }
                    FocusableScaleWidget {
                        id: scheduleButton
                        objectName: "epgGridCompactSchedule-" + tile.index
                        anchors { right: parent.right; rightMargin: 8; top: parent.top; topMargin: 8 }
                        width: 36
                        height: 36
                        borderRadius: 18
                        tooltip: AppTexts.l10n.guideFullSchedule
                        onTapped: compact.grid.openCompactSchedule(tile.index)
                        keyHandler: (event, pressed) => {
                            if (!pressed) return false
                            if (event.key === Qt.Key_Left) { nowLine.forceActiveFocus(); return true }
                            if (event.key === Qt.Key_Up) { compact.focusTile(tile.index - 1, 1); return true }
                            if (event.key === Qt.Key_Down) { compact.focusTile(tile.index + 1, 0); return true }
                            return false
                        }
                        AppIconGlyph { anchors.centerIn: parent; codePoint: AppIcons.list; size: 18; color: AppColors.textPrimary }
                    }
                }
            }
            footer: Item {
                width: tiles.width
                height: compact.grid.hasMoreChannels ? 64 : 0
                ThemedButton {
                    objectName: "epgGridCompactLoadMore"
                    visible: compact.grid.hasMoreChannels
                    anchors { fill: parent; margins: 8 }
                    variant: "outlined"
                    text: AppTexts.l10n.guideLoadMore
                    textColor: AppColors.accent
                    Keys.onUpPressed: compact.focusTile(tiles.count - 1, 1)
                    onClicked: compact.grid.loadMore()
                }
            }
        }
    }
}
