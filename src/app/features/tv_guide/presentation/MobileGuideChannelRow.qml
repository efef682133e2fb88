import QtQuick
import Orvik

// A channel of the phone guide: its logo, its name (and number of versions), the programme on air with
// its progress while the guide shows now, and the next one. OK opens the channel's schedule; Right
// reaches the play button.
FocusableScaleWidget {
    id: row

    property var item: ({})
    readonly property bool onAir: row.item.nowTitle !== undefined
    signal watchChosen()
    signal stepped(int direction)

    function focusWatch() { watch.forceActiveFocus() }

    height: Math.max(76, column.implicitHeight + 24)
    focusScale: 1.02
    borderRadius: 12
    tooltip: row.item.name || ""
    keyHandler: (event, pressed) => {
        if (!pressed) return false
        if (event.key === Qt.Key_Right) { watch.forceActiveFocus(); return true }
        if (event.key === Qt.Key_Up) { row.stepped(-1); return true }
        if (event.key === Qt.Key_Down) { row.stepped(1); return true }
        return false
    }

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: AppColors.surface1
        border.width: 1
        border.color: AppColors.border
    }
    MobileGuideChannelLogo {
        id: logo
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        size: 44
        source: row.item.logo || ""
    }
    Column {
        id: column
        anchors { left: logo.right; leftMargin: 12; right: watch.left; verticalCenter: parent.verticalCenter }
        spacing: 4
        Row {
            width: parent.width
            spacing: 8
            StyledText {
                id: name
                width: Math.min(implicitWidth, parent.width - (versions.visible ? versions.implicitWidth + 8 : 0))
                text: row.item.name || ""
                font.pixelSize: 15
                font.bold: true
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            StyledText {
                id: versions
                objectName: "epgPhoneVersions"
                visible: text !== ""
                anchors.baseline: name.baseline
                text: row.item.versions || ""
                font.pixelSize: 12
                color: AppColors.textSecondary
            }
        }
        StyledText {
            width: parent.width
            visible: !row.onAir
            text: AppTexts.l10n.guideNoProgram
            font.pixelSize: 13
            color: AppColors.textSecondary
        }
        Row {
            width: parent.width
            visible: row.onAir
            StyledText {
                id: times
                text: (row.item.nowTimes || "") + "  "
                font.pixelSize: 12
                font.weight: Font.Medium
                color: AppColors.textSecondary
                anchors.baseline: title.baseline
            }
            StyledText {
                id: title
                width: parent.width - times.width
                text: row.item.nowTitle || ""
                font.pixelSize: 14
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        Rectangle {
            objectName: "epgPhoneProgress"
            visible: row.onAir && row.item.progress !== undefined
            width: parent.width
            height: 3
            radius: 2
            color: AppColors.surface2
            Rectangle {
                width: parent.width * (row.item.progress || 0)
                height: parent.height
                radius: 2
                color: AppColors.accent
            }
        }
        StyledText {
            width: parent.width
            visible: text !== ""
            text: row.item.nextLine || ""
            font.pixelSize: 12
            color: AppColors.textSecondary
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
    MobileGuideWatchButton {
        id: watch
        objectName: "epgPhoneWatch-" + (row.item.channelId || 0)
        anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
        label: row.item.watchLabel || ""
        onTapped: row.watchChosen()
        keyHandler: (event, pressed) => {
            if (!pressed) return false
            // The row is the button's focus scope: without this it would give the focus back to the button.
            if (event.key === Qt.Key_Left) { watch.focus = false; row.forceActiveFocus(); return true }
            if (event.key === Qt.Key_Up) { row.stepped(-1); return true }
            if (event.key === Qt.Key_Down) { row.stepped(1); return true }
            return false
        }
    }
}
