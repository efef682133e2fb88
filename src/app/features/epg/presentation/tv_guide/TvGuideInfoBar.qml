import QtQuick
import Orvik

// The top of the remote-control guide: the focused programme (channel, title, times, description once
// loaded, the reminder bell) with what OK does on it, and the toolbar with the day, the group button and
// "now"; on a touch tablet also the previous and next day and the refresh of the guides. Down from the
// toolbar returns to the grid.
Rectangle {
    id: bar

    property var info: ({})
    property bool prioritizeLogos: true
    property string dayLabel: ""
    property string groupLabel: ""
    // Without groups there is nothing to choose: no groups button.
    property bool hasGroups: false
    property bool refreshing: false
    property bool gridReady: false
    // The remote's key hints show on a TV only.
    property bool tvLayout: Responsive.isTV
    readonly property bool keyHints: tvLayout && ((info.okLabel || "") !== "" || gridReady)
    property bool touchTools: Responsive.isNativeTablet
    signal nowRequested()
    signal groupsRequested()
    signal gridRequested()
    signal dayShiftRequested(int days)
    signal refreshRequested()

    // A key of the remote, as the hints name it.
    component KeyCap: Rectangle {
        property alias text: capText.text
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        width: capText.implicitWidth + 12
        height: capText.implicitHeight + 4
        radius: 4
        color: "transparent"
        border.width: 1
        border.color: AppColors.withOpacity("white", 0.5)
        StyledText {
            id: capText
            anchors.centerIn: parent
            textStyle: AppTextStyles.bodySmall
            font.bold: true
            color: AppColors.textPrimary
        }
    }

    component ToolIcon: FocusableScaleWidget {
        id: tool
        property int codePoint
        width: 44
        height: 44
        borderRadius: 22
        AppIconGlyph { anchors.centerIn: parent; codePoint: tool.codePoint; size: 22; color: AppColors.textPrimary }
    }

    function focusToolbar(toGroups) {
        if (toGroups && groupsButton.visible)
            groupsButton.forceActiveFocus()
        else
            nowButton.forceActiveFocus()
    }

    height: 168
    color: AppColors.surface1

    StyledText {
        objectName: "tvGuideInfoHint"
        anchors { left: parent.left; right: toolbar.left; verticalCenter: parent.verticalCenter; margins: 20 }
        visible: bar.info.channel === undefined
        text: AppTexts.l10n.guideNavigateHint
        textStyle: AppTextStyles.bodyMedium
        font.italic: true
        color: AppColors.textTertiary
    }

    Column {
        id: programme
        anchors { left: parent.left; right: toolbar.left; top: parent.top; margins: 20 }
        visible: bar.info.channel !== undefined
        spacing: 6
        Row {
            spacing: 8
            // No logo at all when it is missing or does not load.
            Image {
                id: channelLogo
                readonly property real size: bar.prioritizeLogos ? 26 : 22
                anchors.verticalCenter: parent.verticalCenter
                width: size
                height: size
                visible: status === Image.Ready
                source: bar.info.logo ? ImageSources.logo(bar.info.logo) : ""
                sourceSize.width: Math.ceil(size * Screen.devicePixelRatio)
                sourceSize.height: Math.ceil(size * Screen.devicePixelRatio)
                fillMode: Image.PreserveAspectFit
                asynchronous: true
            }
            StyledText {
                objectName: "tvGuideInfoChannel"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, programme.width - (channelLogo.visible ? channelLogo.width + 8 : 0))
                // The channel, then where the version that would play comes from.
                text: (bar.info.channel || "") + ((bar.info.detail || "").trim() !== "" ? " · " + bar.info.detail.trim() : "")
                textStyle: AppTextStyles.bodyMedium
                color: AppColors.accent
            }
        }
        Row {
            spacing: 10
            StyledText {
                objectName: "tvGuideInfoTitle"
                text: bar.info.title || ""
                textStyle: AppTextStyles.h2
            }
            AppIconGlyph {
                objectName: "tvGuideInfoBell"
                anchors.verticalCenter: parent.verticalCenter
                visible: bar.info.hasReminder === true
                codePoint: AppIcons.bell
                active: true
                size: 20
                color: "#FFC107"
            }
        }
        StyledText {
            text: bar.info.time || ""
            textStyle: AppTextStyles.bodyMedium
            color: AppColors.textSecondary
        }
        StyledText {
            width: parent.width
            text: bar.info.description || ""
            textStyle: AppTextStyles.bodySmall
            color: AppColors.textSecondary
            wrapMode: Text.WordWrap
            maximumLineCount: 2
        }
    }

    Column {
        id: toolbar
        anchors { right: parent.right; top: parent.top; margins: 20 }
        spacing: 10
        StyledText {
            anchors.right: parent.right
            objectName: "tvGuideDayLabel"
            text: bar.dayLabel
            textStyle: AppTextStyles.h3
        }
        Row {
            anchors.right: parent.right
            spacing: 10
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
            ThemedButton {
                id: groupsButton
                objectName: "tvGuideGroupsButton"
                visible: bar.hasGroups
                width: Math.min(implicitWidth, 260)
                variant: "outlined"
                text: bar.groupLabel
                onClicked: bar.groupsRequested()
                Keys.onRightPressed: nowButton.forceActiveFocus()
                Keys.onDownPressed: bar.gridRequested()
            }
            ThemedButton {
                id: nowButton
                objectName: "tvGuideNowButton"
                variant: "outlined"
                text: AppTexts.l10n.guideNow
                onClicked: bar.nowRequested()
                Keys.onLeftPressed: if (groupsButton.visible) groupsButton.forceActiveFocus()
                Keys.onDownPressed: bar.gridRequested()
            }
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
            objectName: "tvGuideKeyHints"
            anchors.right: parent.right
            visible: bar.keyHints
            spacing: 16
            Row {
                visible: (bar.info.okLabel || "") !== ""
                spacing: 6
                KeyCap { text: "OK" }
                StyledText {
                    objectName: "tvGuideOkLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    text: bar.info.okLabel || ""
                    textStyle: AppTextStyles.bodySmall
                    color: AppColors.textSecondary
                }
            }
            Row {
                visible: bar.gridReady
                spacing: 6
                KeyCap { text: AppTexts.l10n.guideHoldOk }
                StyledText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: AppTexts.l10n.guideMoreActions
                    textStyle: AppTextStyles.bodySmall
                    color: AppColors.textSecondary
                }
            }
        }
    }

    Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: 1; color: AppColors.border }
}
