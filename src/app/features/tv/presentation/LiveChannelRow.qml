import QtQuick
import Orvik

// One row of the Live TV channel list: logo, title, the guide line (the group label while no programme
// is known), and the replay (a tappable chip in the phone form), hidden and several-versions marks. It
// only reports: activation, focus, a long press (the action menu), Left (the sidebar) and Up on the first
// row. Down on the last row keeps the focus.
FocusScope {
    id: row

    required property int index
    required property double channelId
    required property string name
    required property string group
    required property string logo
    required property int versions
    required property string quality
    required property bool hasReplay
    // The programme now and next (LiveProgrammeLabels::row); none shows the group instead.
    property var guide: null
    property bool hiddenMark: false
    property bool selected: false
    property bool lastRow: false
    property var onMoveLeft: null
    property var onMoveUp: null
    // Given in the phone form: the replay mark becomes a chip that opens the channel's replays.
    property var onReplayTap: null
    signal activated()
    signal focused()
    signal longPressed()

    readonly property real boxHeight: 84
    height: boxHeight + 8

    FocusableScaleWidget {
        id: wrapper
        objectName: "liveChannelRowFocus-" + row.index
        x: 8
        y: 4
        width: row.width - 16
        height: row.boxHeight
        focus: true
        focusScale: 1.02
        borderRadius: 12
        selected: row.selected
        tooltip: row.name
        onTapped: row.activated()
        onLongPress: function() { row.longPressed() }
        onFocusToggled: (hasFocus) => { if (hasFocus) row.focused() }
        keyHandler: (event, pressed) => {
            if (!pressed)
                return false
            if (event.key === Qt.Key_Left && typeof row.onMoveLeft === "function") {
                row.onMoveLeft()
                return true
            }
            if (event.key === Qt.Key_Up && typeof row.onMoveUp === "function") {
                row.onMoveUp()
                return true
            }
            return event.key === Qt.Key_Down && row.lastRow
        }

        Rectangle {
            width: wrapper.width
            height: wrapper.height
            radius: 12
            color: row.selected ? AppColors.withOpacity(AppColors.textPrimary, 0.10)
                                : (wrapper.activeFocus ? AppColors.withOpacity(AppColors.textPrimary, 0.06) : "transparent")
            border.width: row.selected ? 1 : 0
            border.color: AppColors.withOpacity(AppColors.accent, 0.6)

            LiveChannelLogo {
                id: logoTile
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                size: 64
                source: row.logo
            }
            Column {
                anchors.left: logoTile.right
                anchors.leftMargin: 14
                anchors.right: marks.left
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                StyledText {
                    width: parent.width
                    text: row.name
                    textStyle: AppTextStyles.cardTitle
                    color: row.selected ? AppColors.accent : AppColors.textPrimary
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                LiveRowGuideLine {
                    width: parent.width
                    guide: row.guide
                    group: row.group
                }
            }
            Row {
                id: marks
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                LiveRowMark {
                    visible: row.hasReplay && typeof row.onReplayTap !== "function"
                    codePoint: AppIcons.clockCounterClockwise
                    Accessible.name: AppTexts.l10n.replayLongPressHint
                }
                LiveReplayChip {
                    objectName: "liveReplayChip-" + row.index
                    visible: row.hasReplay && typeof row.onReplayTap === "function"
                    onTap: row.onReplayTap
                }
                LiveRowMark {
                    objectName: "liveChannelHiddenMark-" + row.index
                    visible: row.hiddenMark
                    codePoint: AppIcons.eyeSlash
                    tint: AppColors.accent
                }
                Rectangle {
                    visible: row.versions > 1
                    anchors.verticalCenter: parent.verticalCenter
                    width: multi.implicitWidth + 12
                    height: 22
                    radius: 6
                    color: AppColors.withOpacity(AppColors.accent, 0.18)
                    StyledText {
                        id: multi
                        anchors.centerIn: parent
                        text: "MULTI"
                        textStyle: AppTextStyles.tuned(AppTextStyles.caption, 10, 700)
                        color: AppColors.accent
                    }
                }
            }
        }
    }
}
