import QtQuick
import Orvik

// A settings row showing the label of its current choice; activating it opens the choice dialog, and a
// choice other than the current one is reported.
SettingsRow {
    id: dropdown

    property string description: ""
    property string value: ""
    // [{value, label}] in the order shown.
    property var options: []
    property Item backdropSource: null
    signal chosen(string value)

    readonly property string currentLabel: {
        for (let i = 0; i < options.length; ++i) {
            if (options[i].value === value)
                return options[i].label
        }
        return value
    }

    contentHeight: text.implicitHeight
    semanticValue: currentLabel
    onTapped: dialog.open()

    Row {
        x: 16
        y: 16
        width: dropdown.width - 32
        spacing: 8
        SettingsRowText {
            id: text
            width: parent.width - label.width - chevron.width - 20
            title: dropdown.title
            description: dropdown.description
        }
        StyledText {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, dropdown.width * 0.34)
            horizontalAlignment: Text.AlignRight
            elide: Text.ElideRight
            text: dropdown.currentLabel
            color: "#7EA6D8"
            font.pixelSize: 14
        }
        AppIconGlyph {
            id: chevron
            anchors.verticalCenter: parent.verticalCenter
            codePoint: AppIcons.caretRight
            size: 20
            color: "#AAB2BC"
        }
    }

    ThemedDialog {
        id: dialog
        objectName: "settings.choice.dialog"
        title: dropdown.title
        backdropSource: dropdown.backdropSource

        Column {
            width: parent.width
            Repeater {
                id: choices
                model: dialog.opened ? dropdown.options : []
                // Up and Down walk the choices, then the cancel button.
                FocusableDialogOption {
                    required property var modelData
                    required property int index
                    objectName: "settings.choice." + modelData.value
                    width: parent.width
                    tooltip: modelData.label
                    autofocus: modelData.value === dropdown.value
                    KeyNavigation.down: index + 1 < choices.count ? choices.itemAt(index + 1) : cancelButton
                    KeyNavigation.up: index > 0 ? choices.itemAt(index - 1) : null
                    // Closing the dialog takes this row away: what it reports is read first.
                    onTapped: {
                        const picked = modelData.value
                        const owner = dropdown
                        dialog.close()
                        if (picked !== owner.value)
                            owner.chosen(picked)
                    }
                    Row {
                        spacing: 12
                        StyledText {
                            text: modelData.label
                            color: "#F4F1EA"
                            font.pixelSize: 15
                        }
                        AppIconGlyph {
                            visible: modelData.value === dropdown.value
                            codePoint: AppIcons.checkCircle
                            active: true
                            size: 18
                            color: "#7EA6D8"
                        }
                    }
                }
            }
        }
        actions: ThemedButton {
            id: cancelButton
            variant: "text"
            text: AppTexts.l10n.settingsCancel
            onClicked: dialog.close()
        }
    }
}
