import QtQuick
import QtQuick.Controls.Basic
import Orvik

// A settings row for a number of seconds: activating it opens a dialog where Left and Right move the
// value a second at a time; Save (or Enter on the value) reports a value that changed.
SettingsRow {
    id: slider

    property string valueText: ""
    property real value: 0
    property real from: 0
    property real to: 1
    property real step: 1000
    property Item backdropSource: null
    signal moved(real value)

    property real pending: value
    function secondsText(milliseconds) { return AppTexts.l10n.settingsSecondsValue(Math.round(milliseconds / 1000)) }
    function finish() {
        dialog.close()
        if (pending !== value)
            moved(pending)
    }

    contentHeight: text.implicitHeight
    semanticValue: valueText
    onTapped: {
        pending = Math.min(to, Math.max(from, value))
        dialog.open()
    }

    Row {
        x: 16
        y: 16
        width: slider.width - 32
        spacing: 14
        AppIconGlyph {
            id: glyph
            codePoint: AppIcons.slidersHorizontal
            size: 22
            color: "#AAB2BC"
        }
        SettingsRowText {
            id: text
            width: parent.width - glyph.width - 14 - 36
            title: slider.title
            description: slider.valueText
        }
        AppIconGlyph {
            anchors.verticalCenter: parent.verticalCenter
            codePoint: AppIcons.caretRight
            size: 22
            color: "#AAB2BC"
        }
    }

    ThemedDialog {
        id: dialog
        objectName: "settings.slider.dialog"
        title: slider.title
        backdropSource: slider.backdropSource
        width: Math.min(440, (parent ? parent.width : 440) - 32)

        Column {
            width: parent.width
            spacing: 12
            StyledText {
                objectName: "settings.slider.value"
                anchors.horizontalCenter: parent.horizontalCenter
                text: slider.secondsText(slider.pending)
                color: "#7EA6D8"
                font.pixelSize: 28
                font.weight: Font.DemiBold
            }
            FocusableScaleWidget {
                objectName: "settings.slider.control"
                width: parent.width
                height: 40
                focusScale: 1.0
                borderRadius: 12
                focus: true
                tooltip: slider.title
                semanticValue: slider.secondsText(slider.pending)
                keyHandler: (event, pressed) => {
                    if (!pressed || (event.key !== Qt.Key_Left && event.key !== Qt.Key_Right))
                        return false
                    const delta = event.key === Qt.Key_Left ? -slider.step : slider.step
                    slider.pending = Math.min(slider.to, Math.max(slider.from, slider.pending + delta))
                    return true
                }
                onTapped: slider.finish()
                Slider {
                    x: 8
                    width: parent.width - 16
                    height: 40
                    focusPolicy: Qt.NoFocus
                    from: slider.from
                    to: slider.to
                    stepSize: slider.step
                    snapMode: Slider.SnapAlways
                    value: slider.pending
                    onMoved: slider.pending = value
                }
            }
        }
        actions: [
            ThemedButton {
                variant: "text"
                text: AppTexts.l10n.settingsCancel
                onClicked: dialog.close()
            },
            ThemedButton {
                objectName: "settings.slider.save"
                text: AppTexts.l10n.settingsSave
                onClicked: slider.finish()
            }
        ]
    }
}
