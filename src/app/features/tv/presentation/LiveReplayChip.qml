import QtQuick
import Orvik

// The replay chip of a channel row in the phone form: a pill with the replay icon and "Replay". A tap
// anywhere on it, its margin included, runs `onTap`; assistive technology sees one button.
Item {
    id: chip

    property var onTap: null

    function run() {
        if (typeof onTap === "function")
            onTap()
    }

    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
    width: pill.width + 8
    height: 34
    Accessible.role: Accessible.Button
    Accessible.name: AppTexts.l10n.liveReplayChipSemanticsLabel
    Accessible.onPressAction: chip.run()

    Rectangle {
        id: pill
        anchors.centerIn: parent
        width: content.implicitWidth + 16
        height: 26
        radius: 13
        color: AppColors.withOpacity(AppColors.accent, 0.18)
        Accessible.ignored: true
        Row {
            id: content
            anchors.centerIn: parent
            spacing: 4
            AppIconGlyph {
                anchors.verticalCenter: parent.verticalCenter
                codePoint: AppIcons.clockCounterClockwise
                size: 14
                color: AppColors.accent
            }
            StyledText {
                anchors.verticalCenter: parent.verticalCenter
                text: AppTexts.l10n.liveReplayChipLabel
                textStyle: AppTextStyles.tuned(AppTextStyles.caption, 11, 700)
                color: AppColors.accent
            }
        }
    }
    // Takes the press, so the row under it does not open the channel.
    MouseArea {
        anchors.fill: parent
        onClicked: chip.run()
    }
}
