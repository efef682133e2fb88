import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Orvik

// The replay list of a channel on a narrow window: a sheet from the bottom edge, opened at 60 % of the
// window's height and dragged by its handle between 30 % and 90 %, with the channel's title over the
// same rows as the dialog. Choosing a programme closes it with `programmeChosen(row)` of `model`; a
// tap outside or Back chooses nothing.
T.Popup {
    id: sheet
    objectName: "replayProgramsSheet"

    property string channelName: ""
    property alias model: list.model
    property real heightFraction: 0.6
    readonly property real windowHeight: parent ? parent.height : 800
    signal programmeChosen(int row)

    parent: T.Overlay.overlay
    modal: true
    focus: true
    padding: 0
    x: 0
    y: windowHeight - height
    width: parent ? parent.width : 400
    height: windowHeight * heightFraction
    closePolicy: T.Popup.CloseOnPressOutside
    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.54) }

    // Each opening starts at 60 %; the focus goes back where it was when the sheet opened.
    property Item focusBefore: null
    onAboutToShow: {
        heightFraction = 0.6
        focusBefore = parent ? parent.Window.activeFocusItem : null
    }
    onOpened: list.focusFirst()
    onClosed: {
        if (focusBefore && focusBefore.visible)
            focusBefore.forceActiveFocus(Qt.OtherFocusReason)
        focusBefore = null
    }

    background: Rectangle {
        color: AppColors.surface1
        radius: 16
        // Only the top corners are rounded.
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 16; color: AppColors.surface1 }
    }

    contentItem: FocusScope {
        focus: true
        Keys.onPressed: (event) => {
            if ((event.key === Qt.Key_Escape || event.key === Qt.Key_Back) && !event.isAutoRepeat) {
                event.accepted = true
                BackKeyRelease.takeReleaseOfCurrentKey()
                sheet.close()
            }
        }

        Item {
            id: handleArea
            width: parent.width
            height: 28
            Rectangle {
                y: 12
                anchors.horizontalCenter: parent.horizontalCenter
                width: 40
                height: 4
                radius: 2
                color: AppColors.withOpacity(AppColors.textSecondary, 0.3)
            }
            DragHandler {
                target: null
                yAxis.enabled: true
                xAxis.enabled: false
                property real startFraction: 0.6
                onActiveChanged: if (active) startFraction = sheet.heightFraction
                onTranslationChanged: sheet.heightFraction = Math.max(0.3, Math.min(0.9,
                    startFraction - translation.y / Math.max(1, sheet.windowHeight)))
            }
        }
        Row {
            id: header
            anchors.top: handleArea.bottom
            x: 16
            width: parent.width - 32
            topPadding: 4
            bottomPadding: 16
            spacing: 8
            AppIconGlyph {
                anchors.verticalCenter: parent.verticalCenter
                codePoint: 0xE3D0
                active: true
                size: 22
                color: AppColors.accent
            }
            StyledText {
                anchors.verticalCenter: parent.verticalCenter
                width: header.width - 30
                text: AppTexts.l10n.replaysTitle(sheet.channelName)
                textStyle: AppTextStyles.tuned(AppTextStyles.h3, 18, 600)
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        Rectangle {
            id: divider
            anchors.top: header.bottom
            width: parent.width
            height: 1
            color: AppColors.border
        }
        ReplayProgramsList {
            id: list
            objectName: "replaySheetList"
            anchors.top: divider.bottom
            anchors.bottom: parent.bottom
            x: 16
            width: parent.width - 32
            topMargin: 8
            bottomMargin: 8
            onProgrammeChosen: (row) => {
                sheet.close()
                sheet.programmeChosen(row)
            }
        }
    }
}
