import QtQuick
import QtQuick.Controls.Basic
import Orvik

// "Keep only": the countries recognised in the profile's category names, ticked when their filter is in
// force; Apply hides the categories of every unticked country in Live TV, Movies and Series.
ThemedDialog {
    id: dialog
    objectName: "categories-by-country-dialog"

    property CountryFilterController filter: null

    function start() {
        filter.load()
        open()
    }

    title: AppTexts.l10n.settingsCountryTitle
    width: Math.min(560, (parent ? parent.width : 560) - 32)

    Column {
        width: parent.width
        spacing: 12
        StyledText {
            width: parent.width
            text: AppTexts.l10n.settingsCountryExplanation
            color: AppColors.textSecondary
            wrapMode: Text.WordWrap
        }
        StyledText {
            width: parent.width
            visible: dialog.filter && (dialog.filter.state === "failed" || (dialog.filter.state === "ready" && !dialog.filter.hasCountries))
            text: dialog.filter && dialog.filter.state === "failed" ? AppTexts.l10n.settingsCountryLoadError : AppTexts.l10n.settingsCountryNoCountry
            color: AppColors.textPrimary
            wrapMode: Text.WordWrap
        }
        LoadingSpinner {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: dialog.filter && dialog.filter.state === "loading"
        }
        ListView {
            id: rows
            width: parent.width
            height: Math.min(contentHeight, (dialog.parent ? dialog.parent.height : 720) * 0.5)
            visible: dialog.filter && dialog.filter.state === "ready" && dialog.filter.hasCountries
            clip: true
            // A count, so that ticking a row keeps the rows and the focus where they are.
            model: visible ? dialog.filter.choices.length : 0
            boundsBehavior: Flickable.StopAtBounds
            delegate: FocusableDialogOption {
                id: row
                required property int index
                readonly property var choice: dialog.filter.choices[index] || ({})
                objectName: "categories-country-" + row.choice.key
                width: rows.width
                autofocus: index === 0
                tooltip: row.choice.title
                Accessible.checkable: true
                Accessible.checked: row.choice.ticked
                KeyNavigation.down: index + 1 < rows.count ? rows.itemAtIndex(index + 1) : (applyButton.enabled ? applyButton : cancelButton)
                KeyNavigation.up: index > 0 ? rows.itemAtIndex(index - 1) : null
                onTapped: dialog.filter.toggle(row.choice.key)
                Row {
                    spacing: 12
                    AppIconGlyph {
                        anchors.verticalCenter: parent.verticalCenter
                        codePoint: row.choice.ticked ? AppIcons.checkCircle : AppIcons.circle
                        active: row.choice.ticked
                        size: 22
                        color: row.choice.ticked ? "#7EA6D8" : "#7A828D"
                    }
                    Column {
                        width: rows.width - 22 - 12 - 48
                        StyledText {
                            width: parent.width
                            text: row.choice.title
                            color: "#F4F1EA"
                            font.pixelSize: 15
                            font.weight: Font.Medium
                        }
                        StyledText {
                            width: parent.width
                            text: row.choice.counts
                            color: AppColors.textSecondary
                            font.pixelSize: 13
                        }
                        StyledText {
                            width: parent.width
                            text: row.choice.samples
                            color: "#7A828D"
                            font.pixelSize: 12
                            elide: Text.ElideRight
                        }
                    }
                }
            }
        }
    }
    // Until the rows arrive, and when there are none, Cancel holds the focus.
    onOpened: if (rows.count === 0) cancelButton.forceActiveFocus()

    actions: [
        ThemedButton {
            id: cancelButton
            objectName: "categories-by-country-cancel"
            variant: "text"
            text: AppTexts.l10n.settingsCancel
            KeyNavigation.right: applyButton
            KeyNavigation.up: rows.count > 0 ? rows.itemAtIndex(rows.count - 1) : null
            onClicked: dialog.close()
        },
        ThemedButton {
            id: applyButton
            objectName: "categories-by-country-apply"
            text: AppTexts.l10n.settingsCountryApply
            KeyNavigation.left: cancelButton
            KeyNavigation.up: rows.count > 0 ? rows.itemAtIndex(rows.count - 1) : null
            enabled: dialog.filter && dialog.filter.canApply
            onClicked: {
                dialog.filter.apply()
                dialog.close()
            }
        }
    ]
}
