import QtQuick
import Orvik

// One channel of the grid guide: the channel cell (logo, name, the chip to its schedule and the chip of
// its time offset), then the cards of its programmes inside the six-hour window, moved by the shared
// horizontal offset. The row's focusable items, left to right, are the two chips then the cards.
Item {
    id: row

    required property int index
    required property string name
    required property string logo
    required property string offsetLabel
    required property bool hasOffset
    required property var cards
    property real columnWidth: 230
    property real timelineWidth: 0
    property real hourWidth: 170
    property real scrollX: 0
    // A larger logo in a frame, and a smaller name beside it.
    property bool prioritizeLogos: true
    signal scheduleChosen()
    signal offsetChosen()
    signal cardChosen(int sliceIndex)
    // An arrow leaves the row: `position` is the focused item's place, `x` its left edge on the timeline.
    signal leaveRow(int direction, real x)
    signal cardFocused(real left, real width)
    // One of the row's items took the focus: `position` as in `focusableAt`.
    signal focusTaken(int position)

    readonly property int focusableCount: 2 + cardRepeater.count

    function focusableAt(position) {
        if (position <= 0) return scheduleChip
        if (position === 1 || cardRepeater.count === 0) return offsetChip
        return cardRepeater.itemAt(Math.min(position - 2, cardRepeater.count - 1))
    }
    // The card under the timeline offset `x`, else the schedule chip.
    function focusNear(x) {
        if (x < 0 || cardRepeater.count === 0) { scheduleChip.forceActiveFocus(); return }
        let best = 0
        for (let i = 0; i < cardRepeater.count; ++i) {
            if (cardRepeater.itemAt(i).cardLeft <= x + 1) best = i
        }
        cardRepeater.itemAt(best).forceActiveFocus()
    }
    function keyAt(position, event) {
        if (event.key === Qt.Key_Right && position + 1 < row.focusableCount) { row.focusableAt(position + 1).forceActiveFocus(); return true }
        if (event.key === Qt.Key_Left && position > 0) { row.focusableAt(position - 1).forceActiveFocus(); return true }
        if (event.key === Qt.Key_Down || event.key === Qt.Key_Up) {
            const item = row.focusableAt(position)
            row.leaveRow(event.key === Qt.Key_Down ? 1 : -1, position < 2 ? -1 : item.cardLeft)
            return true
        }
        return false
    }

    Rectangle { anchors.fill: parent; color: AppColors.surface1 }
    Rectangle { width: parent.width; height: 1; color: AppColors.border }

    Item {
        id: channelCell
        width: row.columnWidth
        height: parent.height
        Rectangle { anchors.right: parent.right; width: 1; height: parent.height; color: AppColors.border }
        Row {
            x: 10
            y: 8
            width: parent.width - 18
            spacing: 8
            LiveChannelLogo {
                id: channelLogo
                anchors.verticalCenter: parent.verticalCenter
                size: row.prioritizeLogos ? 30 : 24
                color: row.prioritizeLogos ? AppColors.surface2 : "transparent"
                source: row.logo
            }
            StyledText {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - channelLogo.width - 8
                text: row.name
                textStyle: AppTextStyles.bodyMedium
                font.bold: true
                font.pixelSize: row.prioritizeLogos ? 12 : AppTextStyles.bodyMedium.font.pixelSize
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        Row {
            x: 10
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 8
            spacing: 6
            FocusableScaleWidget {
                id: scheduleChip
                objectName: "epgGridScheduleChip-" + row.index
                width: scheduleLabel.implicitWidth + 16
                height: 24
                focusScale: 1.03
                borderRadius: 6
                tooltip: scheduleLabel.text
                onTapped: row.scheduleChosen()
                onActiveFocusChanged: if (activeFocus) row.focusTaken(0)
                keyHandler: (event, pressed) => pressed && row.keyAt(0, event)
                Rectangle {
                    anchors.fill: parent
                    radius: 6
                    color: AppColors.surface2
                    border.width: 1
                    border.color: AppColors.border
                    StyledText {
                        id: scheduleLabel
                        anchors.centerIn: parent
                        text: AppTexts.l10n.guideAllProgrammes
                        textStyle: AppTextStyles.caption
                        color: AppColors.accent
                    }
                }
            }
            FocusableScaleWidget {
                id: offsetChip
                objectName: "epgGridOffsetChip-" + row.index
                width: offsetText.implicitWidth + 16
                height: 24
                focusScale: 1.03
                borderRadius: 6
                tooltip: offsetText.text
                onTapped: row.offsetChosen()
                onActiveFocusChanged: if (activeFocus) row.focusTaken(1)
                keyHandler: (event, pressed) => pressed && row.keyAt(1, event)
                Rectangle {
                    anchors.fill: parent
                    radius: 6
                    color: row.hasOffset ? AppColors.withOpacity(AppColors.accent, 0.15) : AppColors.surface2
                    border.width: 1
                    border.color: row.hasOffset ? AppColors.accent : AppColors.border
                    StyledText {
                        id: offsetText
                        objectName: "epgGridOffsetLabel-" + row.index
                        anchors.centerIn: parent
                        text: row.offsetLabel
                        textStyle: AppTextStyles.caption
                        color: row.hasOffset ? AppColors.accent : AppColors.textSecondary
                    }
                }
            }
        }
    }

    Item {
        id: timeline
        x: row.columnWidth
        width: parent.width - row.columnWidth
        height: parent.height
        clip: true

        Repeater {
            model: 6
            Rectangle {
                x: index * row.hourWidth - row.scrollX
                width: 1
                height: timeline.height
                color: AppColors.border
            }
        }
        StyledText {
            visible: cardRepeater.count === 0
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            text: AppTexts.l10n.guideNoProgram
            color: AppColors.textTertiary
        }
        Repeater {
            id: cardRepeater
            model: row.cards
            delegate: FocusableScaleWidget {
                id: card
                objectName: "epgGridCard-" + row.index + "-" + index
                readonly property real cardLeft: modelData.left
                x: modelData.left - row.scrollX
                y: 6
                width: modelData.width
                height: row.height - 12
                focusScale: 1.02
                borderRadius: 6
                tooltip: modelData.title
                onTapped: row.cardChosen(modelData.index)
                onActiveFocusChanged: if (activeFocus) { row.cardFocused(modelData.left, modelData.width); row.focusTaken(index + 2) }
                keyHandler: (event, pressed) => pressed && row.keyAt(index + 2, event)
                Rectangle {
                    anchors.fill: parent
                    radius: 6
                    color: modelData.onAir ? Qt.tint(AppColors.surface2, AppColors.withOpacity(AppColors.accent, 0.22)) : AppColors.surface2
                    border.width: 1
                    border.color: modelData.onAir ? AppColors.accent : AppColors.border
                    clip: true
                    Column {
                        x: 6
                        y: 4
                        width: parent.width - 12
                        spacing: 2
                        Row {
                            spacing: 4
                            width: parent.width
                            StyledText {
                                width: Math.min(implicitWidth, parent.width - (bell.visible ? 15 : 0))
                                text: modelData.time
                                font.pixelSize: 9
                                font.bold: true
                                elide: Text.ElideRight
                                color: modelData.onAir ? AppColors.accent : AppColors.textTertiary
                            }
                            AppIconGlyph {
                                id: bell
                                objectName: "epgGridBell"
                                visible: modelData.reminder
                                codePoint: AppIcons.bell
                                active: true
                                size: 11
                                color: modelData.onAir ? AppColors.accent : "#FFC107"
                            }
                        }
                        StyledText {
                            width: parent.width
                            text: modelData.title
                            textStyle: AppTextStyles.bodySmall
                            font.weight: Font.DemiBold
                            color: AppColors.textPrimary
                            maximumLineCount: 2
                            wrapMode: Text.Wrap
                            elide: Text.ElideRight
                        }
                    }
                }
            }
        }
    }
}
