import QtQuick
import QtQuick.Controls.Basic
import Orvik

// The one-line query field of the search page, for keyboard, mouse, touch and remote. With
// `selectActivation` it stays read-only while the remote moves over it, until a select press or a tap
// starts editing. Up leaves for the top navigation, Down asks for the first result, back clears or
// leaves the field.
FocusScope {
    id: field

    property alias text: input.text
    property alias input: input
    property string hintText: ""
    property bool selectActivation: false
    property real boxHeight: 56
    property bool showSearchIcon: false
    // Whether Back has somewhere to leave the field for; else it goes on to the page around.
    property bool canLeave: true
    readonly property bool fieldFocused: input.activeFocus

    // Every user edit, text as typed.
    signal edited(string text)
    signal cleared()
    signal requestResultsFocus()
    signal navigateUp()
    signal submitted(string text)
    // Back in the `onFocus` activation: the keyboard is hidden and the field gives up its focus.
    signal leaveRequested()

    implicitHeight: boxHeight
    activeFocusOnTab: true

    SearchQueryFieldKeyHandler {
        id: keys
        selectActivation: field.selectActivation
    }

    function handleKey(event) {
        const result = keys.keyDown(event.key, input.text, Qt.inputMethod.visible)
        switch (result) {
        case SearchQueryFieldKeyHandler.Ignored:
            event.accepted = false
            return
        case SearchQueryFieldKeyHandler.NavigateUp:
            field.navigateUp()
            break
        case SearchQueryFieldKeyHandler.RequestResults:
            field.requestResultsFocus()
            break
        case SearchQueryFieldKeyHandler.Clear:
            field.cleared()
            if (!input.activeFocus)
                input.forceActiveFocus()
            break
        case SearchQueryFieldKeyHandler.MoveFocusLeft:
            input.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
            break
        case SearchQueryFieldKeyHandler.MoveFocusRight:
            input.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
            break
        case SearchQueryFieldKeyHandler.HideKeyboardAndLeave:
            Qt.inputMethod.hide()
            if (!field.canLeave) {
                event.accepted = false
                return
            }
            field.leaveRequested()
            break
        }
        event.accepted = true
    }

    Connections {
        target: Qt.inputMethod
        enabled: field.selectActivation
        function onVisibleChanged() {
            if (!Qt.inputMethod.visible)
                keys.exitEditing()
        }
    }

    Rectangle {
        id: box
        objectName: "search_query_field_container"
        anchors.fill: parent
        radius: 8
        color: AppColors.surface2
        border.width: field.fieldFocused ? (field.selectActivation ? 3 : 1.5) : 1
        border.color: field.fieldFocused ? (field.selectActivation ? AppColors.focusBorder : AppColors.accent) : AppColors.border

        AppIconGlyph {
            id: searchIcon
            visible: field.showSearchIcon
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            codePoint: AppIcons.magnifyingGlass
            size: 22
            color: !field.fieldFocused ? AppColors.textSecondary : (field.selectActivation ? AppColors.textPrimary : AppColors.accent)
        }

        AppTextField {
            id: input
            objectName: "searchField"
            focus: true
            anchors.left: field.showSearchIcon ? searchIcon.right : parent.left
            anchors.leftMargin: field.showSearchIcon ? 12 : 16
            anchors.right: clearButton.visible ? clearButton.left : parent.right
            anchors.rightMargin: clearButton.visible ? 8 : 16
            anchors.verticalCenter: parent.verticalCenter
            padding: 0
            background: null
            readOnly: keys.readOnly
            cursorVisible: activeFocus && !keys.readOnly
            selectByMouse: !keys.readOnly
            placeholderText: field.hintText
            placeholderTextColor: AppColors.textSecondary
            color: AppColors.textPrimary
            font.family: AppTextStyles.bodyLarge.font.family
            font.pixelSize: 16
            font.weight: Font.DemiBold
            inputMethodHints: Qt.ImhNoPredictiveText
            EnterKey.type: Qt.EnterKeySearch
            Accessible.name: field.hintText
            onTextEdited: field.edited(text)
            onAccepted: {
                keys.exitEditing()
                field.submitted(text)
            }
            onActiveFocusChanged: if (!activeFocus) keys.exitEditing()
            Keys.onPressed: (event) => field.handleKey(event)
            Keys.onReleased: (event) => { event.accepted = keys.keyUp(event.key) }
            TapHandler {
                enabled: field.selectActivation
                onTapped: {
                    input.forceActiveFocus()
                    keys.enterEditing()
                }
            }
        }

        FocusableScaleWidget {
            id: clearButton
            objectName: "searchClearButton"
            visible: input.text.length > 0
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 32
            height: 32
            focusScale: 1.05
            borderRadius: 16
            tooltip: AppTexts.l10n.searchClearLabel
            onTapped: field.cleared()
            Item {
                width: 32
                height: 32
                AppIconGlyph {
                    anchors.centerIn: parent
                    codePoint: AppIcons.close
                    size: 24
                    color: AppColors.textSecondary
                }
            }
        }
    }
}
