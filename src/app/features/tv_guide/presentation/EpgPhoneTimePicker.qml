import QtQuick
import Orvik

// Picks an hour and a minute of today for the phone guide. Up and Down change the focused field, Left
// and Right move between the hour and the minute, OK confirms; Back cancels and changes nothing.
ThemedDialog {
    id: dialog
    objectName: "epgPhoneTimePicker"

    property int hour: 0
    property int minute: 0
    signal picked(int hour, int minute)

    title: AppTexts.l10n.guidePhonePickTime
    onOpened: hourField.forceActiveFocus()

    // The time is chosen before the dialog closes, so that the focus goes back to the chip that shows it.
    function confirm() {
        dialog.picked(dialog.hour, dialog.minute)
        dialog.close()
    }

    component TimeField: FocusableScaleWidget {
        id: field
        property int value: 0
        property int count: 24
        property Item other: null
        signal valueChosen(int value)
        width: 84
        height: 64
        borderRadius: 12
        tooltip: text.text
        keyHandler: (event, pressed) => {
            if (!pressed) return false
            if (event.key === Qt.Key_Up) { field.valueChosen((field.value + 1) % field.count); return true }
            if (event.key === Qt.Key_Down) { field.valueChosen((field.value + field.count - 1) % field.count); return true }
            if (event.key === Qt.Key_Left || event.key === Qt.Key_Right) { field.other.forceActiveFocus(); return true }
            return false
        }
        onTapped: dialog.confirm()
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: AppColors.surface2
            border.width: 1
            border.color: AppColors.border
            StyledText {
                id: text
                anchors.centerIn: parent
                text: String(field.value).padStart(2, "0")
                font.pixelSize: 30
                font.weight: Font.DemiBold
            }
        }
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 12
        TimeField {
            id: hourField
            objectName: "epgPhoneTimeHour"
            value: dialog.hour
            count: 24
            other: minuteField
            onValueChosen: value => dialog.hour = value
        }
        StyledText {
            anchors.verticalCenter: parent.verticalCenter
            text: ":"
            font.pixelSize: 30
        }
        TimeField {
            id: minuteField
            objectName: "epgPhoneTimeMinute"
            value: dialog.minute
            count: 60
            other: hourField
            onValueChosen: value => dialog.minute = value
        }
    }
    actions: Row {
        spacing: 8
        ThemedButton {
            objectName: "epgPhoneTimeCancel"
            variant: "dialogSecondary"
            text: AppTexts.l10n.cancel
            onClicked: dialog.close()
        }
        ThemedButton {
            objectName: "epgPhoneTimeConfirm"
            text: AppTexts.l10n.guidePhoneConfirmTime
            onClicked: dialog.confirm()
        }
    }
}
