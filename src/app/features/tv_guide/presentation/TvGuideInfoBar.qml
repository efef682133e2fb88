import QtQuick
import Orvik

// The top of the remote-control guide: the focused programme (channel and where it plays from, times and
// length, a live tag, the title, the description once loaded) on the left; on the right the toolbar with
// the group button and "now" (on a touch tablet also the previous and next day and the refresh of the
// guides), and on a TV the keys that act on the focus. Down from the toolbar returns to the grid.
Rectangle {
    id: bar

    property var info: ({})
    property bool prioritizeLogos: true
    property string groupLabel: ""
    // Without groups there is nothing to choose: no groups button.
    property bool hasGroups: false
    property bool refreshing: false
    property bool gridReady: false
    // Whether the grid shows rows to navigate (it may still load them); without, no hint to navigate.
    property bool rowsShown: true
    // The remote's key hints show on a TV only.
    property bool tvLayout: Responsive.isTV
    readonly property bool keyHints: tvLayout && ((info.okLabel || "") !== "" || gridReady)
    property bool touchTools: Responsive.isNativeTablet
    readonly property bool hasSlice: (info.time || "") !== ""
    readonly property real lineSize: tvLayout ? 14 : 12
    readonly property var lineStyle: AppTextStyles.tuned(DeriroDedavorText.caption, lineSize, 600)
    readonly property var hintStyle: AppTextStyles.tuned(DeriroDedavorText.caption, 13, 600)
    signal nowRequested()
    signal groupsRequested()
    signal gridRequested()
    signal dayShiftRequested(int days)
    signal refreshRequested()

    // A key of the remote, as the hints name it.
    component KeyCap: Rectangle {
        property alias text: capText.text
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        width: capText.implicitWidth + 10
        height: capText.implicitHeight + 2
        radius: 4
        color: "transparent"
        border.width: 1
        border.color: AppColors.withOpacity("white", 0.5)
        StyledText {
            id: capText
            anchors.centerIn: parent
            textStyle: AppTextStyles.tuned(DeriroDedavorText.caption, 12, 700)
            color: AppColors.textPrimary
        }
    }

    component KeyHint: Row {
        property alias key: cap.text
        property alias label: hintLabel.text
        property string labelName: ""
        spacing: 6
        KeyCap { id: cap }
        StyledText {
            id: hintLabel
            objectName: parent.labelName
            anchors.verticalCenter: parent.verticalCenter
            textStyle: bar.hintStyle
            color: AppColors.textSecondary
        }
    }

    component ToolIcon: FocusableScaleWidget {
        id: tool
        property int codePoint
        anchors.verticalCenter: parent.verticalCenter
        width: 40
        height: 40
        borderRadius: 20
        focusScale: 1
        AppIconGlyph { anchors.centerIn: parent; codePoint: tool.codePoint; size: 20; color: AppColors.textPrimary }
    }

    // The toolbar's two labelled buttons: an icon, then the label on one line.
    component ToolButton: FocusableScaleWidget {
        id: button
        property int codePoint
        property string text
        property real maximumWidth: Infinity
        signal leftPressed()
        signal rightPressed()
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(maximumWidth, buttonIcon.implicitWidth + 8 + buttonLabel.implicitWidth + 28)
        height: 40
        borderRadius: 10
        focusScale: 1
        tooltip: text
        keyHandler: (event, pressed) => {
            if (!pressed)
                return false
            switch (event.key) {
            case Qt.Key_Left: button.leftPressed(); return true
            case Qt.Key_Right: button.rightPressed(); return true
            case Qt.Key_Down: bar.gridRequested(); return true
            default: return false
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: 10
            color: AppColors.surface2
            border.width: 1
            border.color: AppColors.border
        }
        Row {
            id: buttonContent
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            AppIconGlyph {
                id: buttonIcon
                anchors.verticalCenter: parent.verticalCenter
                codePoint: button.codePoint
                size: 18
                color: AppColors.textPrimary
            }
            StyledText {
                id: buttonLabel
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, button.width - 28 - buttonIcon.width - 8)
                text: button.text
                textStyle: AppTextStyles.tuned(DeriroDedavorText.caption, bar.tvLayout ? 15 : 13, 600)
                color: AppColors.textPrimary
                maximumLineCount: 1
            }
        }
    }

    function focusToolbar(toGroups) {
        if (toGroups && groupsButton.visible)
            groupsButton.forceActiveFocus()
        else
            nowButton.forceActiveFocus()
    }

    height: tvLayout ? 112 : 104
    color: AppColors.surface1

    Item {
        id: details
        anchors { left: parent.left; right: tools.left; top: parent.top; bottom: parent.bottom; leftMargin: 20; rightMargin: 16 }

        StyledText {
            objectName: "tvGuideInfoHint"
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
            visible: bar.info.channel === undefined && bar.rowsShown
            text: AppTexts.l10n.guideNavigateHint
            textStyle: AppTextStyles.sized(DeriroDedavorText.caption, bar.lineSize)
            font.italic: true
            color: AppColors.textTertiary
        }

        Column {
            id: programme
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
            visible: bar.info.channel !== undefined
            spacing: 4
            Row {
                id: firstLine
                width: parent.width
                height: Math.max(channelLogo.visible ? channelLogo.height : 0, channelLine.implicitHeight)
                spacing: 0
                // No logo at all when it is missing or does not load.
                Image {
                    id: channelLogo
                    readonly property real size: bar.prioritizeLogos ? 26 : 22
                    anchors.verticalCenter: parent.verticalCenter
                    width: visible ? size + 8 : 0
                    height: size
                    visible: status === Image.Ready
                    source: bar.info.logo ? ImageSources.logo(bar.info.logo) : ""
                    sourceSize.width: Math.ceil(size * Screen.devicePixelRatio)
                    sourceSize.height: Math.ceil(size * Screen.devicePixelRatio)
                    fillMode: Image.PreserveAspectFit
                    horizontalAlignment: Image.AlignLeft
                    asynchronous: true
                }
                StyledText {
                    id: channelLine
                    objectName: "tvGuideInfoChannel"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, firstLine.width - channelLogo.width - timeGap.width - (timeLine.visible ? timeLine.implicitWidth : 0) - liveTag.width)
                    // The channel, then where the version that would play comes from.
                    text: (bar.info.channel || "") + ((bar.info.detail || "").trim() !== "" ? " · " + bar.info.detail.trim() : "")
                    textStyle: bar.lineStyle
                    color: AppColors.textSecondary
                    maximumLineCount: 1
                }
                Item { id: timeGap; visible: bar.hasSlice; width: visible ? 12 : 0; height: 1 }
                StyledText {
                    id: timeLine
                    objectName: "tvGuideInfoTime"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: bar.hasSlice
                    text: bar.info.time || ""
                    textStyle: bar.lineStyle
                    color: AppColors.textSecondary
                }
                Item {
                    id: liveTag
                    anchors.verticalCenter: parent.verticalCenter
                    visible: bar.hasSlice && bar.info.onAir === true
                    width: visible ? liveText.implicitWidth + 12 + 8 : 0
                    height: liveText.implicitHeight + 4
                    Rectangle {
                        x: 8
                        width: parent.width - 8
                        height: parent.height
                        radius: 4
                        color: AppColors.liveBadge
                        Text {
                            id: liveText
                            objectName: "tvGuideInfoLive"
                            anchors.centerIn: parent
                            text: AppTexts.l10n.guideLive
                            font.family: "Inter"
                            font.pixelSize: bar.tvLayout ? 11 : 9
                            font.weight: Font.ExtraBold
                            font.letterSpacing: 0.5
                            color: "white"
                        }
                    }
                }
            }
            Row {
                width: parent.width
                spacing: 8
                StyledText {
                    id: titleText
                    objectName: "tvGuideInfoTitle"
                    width: Math.min(implicitWidth, parent.width - (infoBell.visible ? infoBell.width + 8 : 0))
                    text: bar.info.title || ""
                    textStyle: AppTextStyles.tuned(DeriroDedavorText.bodyMedium, bar.tvLayout ? 20 : 16, 700)
                    lineHeight: 1.2
                    maximumLineCount: 1
                    color: bar.hasSlice ? AppColors.textPrimary : AppColors.textTertiary
                }
                AppIconGlyph {
                    id: infoBell
                    objectName: "tvGuideInfoBell"
                    anchors.verticalCenter: titleText.verticalCenter
                    visible: bar.info.hasReminder === true
                    codePoint: AppIcons.bell
                    active: true
                    size: bar.tvLayout ? 18 : 15
                    color: "#FFC107"
                }
            }
            StyledText {
                objectName: "tvGuideInfoDescription"
                width: parent.width
                visible: text !== ""
                text: (bar.info.description || "").trim()
                textStyle: AppTextStyles.sized(DeriroDedavorText.caption, bar.lineSize)
                lineHeight: 1.3
                color: AppColors.textSecondary
                wrapMode: Text.WordWrap
                maximumLineCount: 2
            }
        }
    }

    Item {
        id: tools
        anchors { right: parent.right; top: parent.top; bottom: parent.bottom; rightMargin: 20; topMargin: 10; bottomMargin: 10 }
        width: Math.min(bar.width / 2, Math.max(toolbar.implicitWidth, keyHintRow.visible ? keyHintRow.implicitWidth : 0))

        Row {
            id: toolbar
            objectName: "tvGuideToolbar"
            anchors { right: parent.right; top: parent.top }
            height: 40
            spacing: 0
            ToolIcon {
                objectName: "tvGuidePreviousDay"
                visible: bar.touchTools
                codePoint: AppIcons.caretLeft
                tooltip: AppTexts.l10n.guidePreviousDay
                onTapped: bar.dayShiftRequested(-1)
            }
            ToolIcon {
                objectName: "tvGuideNextDay"
                visible: bar.touchTools
                codePoint: AppIcons.caretRight
                tooltip: AppTexts.l10n.guideNextDay
                onTapped: bar.dayShiftRequested(1)
            }
            Item { visible: bar.touchTools; width: 8; height: 1 }
            ToolButton {
                id: groupsButton
                objectName: "tvGuideGroupsButton"
                visible: bar.hasGroups
                // It gives way to "now" in a narrow window.
                maximumWidth: Math.min(260, bar.width / 2 - 20 - nowButton.width - 12 - (bar.touchTools ? 136 : 0))
                codePoint: AppIcons.folderSimple
                text: bar.groupLabel
                onTapped: bar.groupsRequested()
                onRightPressed: nowButton.forceActiveFocus()
            }
            Item { visible: bar.hasGroups; width: 12; height: 1 }
            ToolButton {
                id: nowButton
                objectName: "tvGuideNowButton"
                codePoint: AppIcons.clock
                text: AppTexts.l10n.guideNow
                onTapped: bar.nowRequested()
                onLeftPressed: if (groupsButton.visible) groupsButton.forceActiveFocus()
            }
            Item { visible: bar.touchTools; width: 8; height: 1 }
            ToolIcon {
                objectName: "tvGuideRefresh"
                visible: bar.touchTools && !bar.refreshing
                codePoint: AppIcons.arrowClockwise
                tooltip: AppTexts.l10n.guideRefreshEpg
                onTapped: bar.refreshRequested()
            }
            LoadingSpinner {
                anchors.verticalCenter: parent.verticalCenter
                visible: bar.touchTools && bar.refreshing
                size: 18
            }
        }

        Row {
            id: keyHintRow
            objectName: "tvGuideKeyHints"
            anchors { right: parent.right; bottom: parent.bottom }
            visible: bar.keyHints
            spacing: 16
            KeyHint {
                visible: (bar.info.okLabel || "") !== ""
                key: "OK"
                label: bar.info.okLabel || ""
                labelName: "tvGuideOkLabel"
            }
            KeyHint {
                visible: bar.gridReady
                key: AppTexts.l10n.guideHoldOk
                label: AppTexts.l10n.guideMoreActions
            }
        }
    }

    Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: 1; color: AppColors.border }
}
