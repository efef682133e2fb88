import QtQuick
import Orvik

// The sports channels of the user's sources, to pick the one that shows an event. A list that cannot
// be read says so and offers a retry.
ThemedDialog {
    id: dialog
    objectName: "sportsChannelPicker"

    property SportHubModel hub: null
    readonly property int status: hub ? hub.pickerStatus : SportHubModel.PickerLoading

    title: AppTexts.l10n.sportsChannelPickerTitle
    width: Math.min(560, (parent ? parent.width : 560) - 80)
    onOpened: Qt.callLater(focusFirst)
    onStatusChanged: if (opened) Qt.callLater(focusFirst)
    function focusFirst() {
        if (status === SportHubModel.PickerReady && list.itemAtIndex(0))
            list.itemAtIndex(0).forceActiveFocus()
        else if (status === SportHubModel.PickerFailed)
            retryButton.forceActiveFocus()
    }

    Column {
        width: parent.width
        spacing: 12

        LoadingSpinner {
            visible: dialog.status === SportHubModel.PickerLoading
            anchors.horizontalCenter: parent.horizontalCenter
        }
        StyledText {
            objectName: "sportsChannelPickerMessage"
            visible: dialog.status === SportHubModel.PickerEmpty || dialog.status === SportHubModel.PickerFailed
            width: parent.width
            wrapMode: Text.WordWrap
            text: dialog.status === SportHubModel.PickerFailed ? AppTexts.l10n.sportsChannelPickerFailed : AppTexts.l10n.sportsChannelPickerEmpty
            textStyle: AppTextStyles.bodyMedium
            color: AppColors.textSecondary
        }
        ThemedButton {
            id: retryButton
            objectName: "sportsChannelPickerRetry"
            visible: dialog.status === SportHubModel.PickerFailed
            variant: "outlined"
            text: AppTexts.l10n.sportsRetry
            onClicked: dialog.hub.reloadPicker()
        }
        ListView {
            id: list
            visible: dialog.status === SportHubModel.PickerReady
            width: parent.width
            height: Math.min(contentHeight, 480)
            clip: true
            keyNavigationEnabled: true
            model: dialog.hub ? dialog.hub.pickerRows : []
            delegate: FocusableDialogOption {
                required property var modelData
                required property int index
                objectName: "sportsPickerRow-" + index
                width: list.width
                focus: ListView.isCurrentItem
                tooltip: modelData.name
                onTapped: {
                    const chosen = index
                    dialog.close()
                    dialog.hub.pick(chosen)
                }
                Column {
                    width: parent.width
                    StyledText {
                        width: parent.width
                        text: modelData.name
                        textStyle: AppTextStyles.sized(AppTextStyles.cardTitle, 15)
                    }
                    StyledText {
                        width: parent.width
                        text: modelData.group
                        textStyle: AppTextStyles.sized(AppTextStyles.caption, 12)
                        color: AppColors.textSecondary
                    }
                }
            }
        }
    }
}
