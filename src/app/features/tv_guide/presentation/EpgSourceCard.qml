import QtQuick
import QtQuick.Controls.Basic
import Orvik

// One guide source: its summary (name, marks, masked address, the playlist line, user agent, priority,
// paused notice and load progress) and its enabled switch on the first row, its five actions on the
// second. Only enabled actions take the focus. The card tells the page where an arrow that leaves it goes.
Rectangle {
    id: card

    required property int index
    required property string name
    required property string displayUrl
    required property bool sourceEnabled
    required property bool autoManaged
    required property string userAgent
    required property string priority
    required property bool paused
    required property string blockedMessage
    required property bool hasProgress
    required property string progressText
    required property real progressValue
    required property bool busy
    required property var actions
    property int count: 0
    signal toggleRequested()
    signal activated()
    signal actionRequested(string name)
    signal focusAbove()
    signal focusBelow()
    signal focusNextSummary()
    signal cardFocused(string control)

    function focusSummary() { summary.forceActiveFocus() }
    // `control` is "summary", "toggle" or an action's name; one that cannot take the focus leaves it on the summary.
    function focusControl(control) {
        if (control === "toggle" && toggle.enabled) { toggle.forceActiveFocus(); return }
        for (let i = 0; i < actionRepeater.count; ++i) {
            const button = actionRepeater.itemAt(i)
            if (button.action === control && button.enabled) { button.forceActiveFocus(); return }
        }
        summary.forceActiveFocus()
    }
    // False when the card has no enabled action.
    function focusFirstAction() {
        const buttons = enabledButtons()
        if (buttons.length === 0) return false
        buttons[0].forceActiveFocus()
        return true
    }
    function enabledButtons() {
        const buttons = []
        for (let i = 0; i < actionRepeater.count; ++i) {
            const button = actionRepeater.itemAt(i)
            if (button.enabled) buttons.push(button)
        }
        return buttons
    }
    function actionKey(button, event) {
        const buttons = enabledButtons()
        const position = buttons.indexOf(button)
        if (event.key === Qt.Key_Left) { if (position > 0) buttons[position - 1].forceActiveFocus(); return true }
        if (event.key === Qt.Key_Right) { if (position >= 0 && position < buttons.length - 1) buttons[position + 1].forceActiveFocus(); return true }
        if (event.key === Qt.Key_Up) { card.focusSummary(); return true }
        if (event.key === Qt.Key_Down) { card.focusNextSummary(); return true }
        return false
    }

    height: content.implicitHeight + 32
    radius: 16
    color: AppColors.surface1
    border.width: 1
    border.color: activeFocusInside ? AppColors.accent : AppColors.border
    readonly property bool activeFocusInside: summary.activeFocus || toggle.activeFocus || actionsFocused
    property bool actionsFocused: false

    Column {
        id: content
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 12

        Item {
            width: parent.width
            height: Math.max(summary.height, toggle.height)
            FocusableScaleWidget {
                id: summary
                objectName: "epgSourceSummary-" + card.index
                width: parent.width - toggle.width - 16
                height: summaryColumn.implicitHeight + 12
                focusScale: 1.0
                borderRadius: 10
                tooltip: card.name
                onTapped: if (!card.busy) card.activated()
                onActiveFocusChanged: if (activeFocus) card.cardFocused("summary")
                keyHandler: (event, pressed) => {
                    if (!pressed) return false
                    if (event.key === Qt.Key_Up) { card.focusAbove(); return true }
                    if (event.key === Qt.Key_Down) { card.focusBelow(); return true }
                    if (event.key === Qt.Key_Right) { if (!card.busy) toggle.forceActiveFocus(); return true }
                    return false
                }
                Column {
                    id: summaryColumn
                    x: 6
                    y: 6
                    width: parent.width - 12
                    spacing: 4
                    Flow {
                        width: parent.width
                        spacing: 8
                        StyledText {
                            text: card.name
                            textStyle: AppTextStyles.bodyLarge
                            font.bold: true
                        }
                        Rectangle {
                            visible: card.autoManaged
                            width: autoText.implicitWidth + 16
                            height: autoText.implicitHeight + 6
                            radius: height / 2
                            color: AppColors.withOpacity(AppColors.accent, 0.18)
                            StyledText { id: autoText; anchors.centerIn: parent; text: "Auto"; textStyle: AppTextStyles.caption; color: AppColors.accent }
                        }
                        Rectangle {
                            objectName: "epgSourcePausedChip-" + card.index
                            visible: card.paused
                            width: pausedText.implicitWidth + 16
                            height: pausedText.implicitHeight + 6
                            radius: height / 2
                            color: AppColors.withOpacity("#f5b942", 0.18)
                            StyledText {
                                id: pausedText
                                anchors.centerIn: parent
                                text: AppTexts.l10n.settingsEpgSourceAutoUpdatesPaused
                                textStyle: AppTextStyles.caption
                                color: "#f5b942"
                            }
                        }
                    }
                    StyledText {
                        objectName: "epgSourceUrl-" + card.index
                        width: parent.width
                        text: card.displayUrl
                        textStyle: AppTextStyles.bodySmall
                        color: AppColors.textSecondary
                        wrapMode: Text.WrapAnywhere
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                    StyledText {
                        visible: card.autoManaged
                        width: parent.width
                        text: AppTexts.l10n.settingsEpgSourceManagedByPlaylist
                        textStyle: AppTextStyles.bodySmall
                        color: AppColors.textSecondary
                        wrapMode: Text.Wrap
                    }
                    StyledText {
                        visible: card.userAgent.length > 0
                        width: parent.width
                        text: "UA: " + card.userAgent
                        textStyle: AppTextStyles.bodySmall
                        color: AppColors.textTertiary
                        elide: Text.ElideRight
                    }
                    StyledText {
                        text: card.priority
                        textStyle: AppTextStyles.bodySmall
                        color: AppColors.textTertiary
                    }
                    Rectangle {
                        visible: card.paused
                        width: parent.width
                        height: blockedRow.implicitHeight + 16
                        radius: 10
                        color: AppColors.withOpacity("#f5b942", 0.12)
                        border.width: 1
                        border.color: AppColors.withOpacity("#f5b942", 0.4)
                        Row {
                            id: blockedRow
                            x: 8
                            y: 8
                            width: parent.width - 16
                            spacing: 8
                            AppIconGlyph { codePoint: AppIcons.warning; size: 18; color: "#f5b942" }
                            StyledText {
                                width: parent.width - 26
                                text: card.blockedMessage
                                textStyle: AppTextStyles.bodySmall
                                wrapMode: Text.Wrap
                            }
                        }
                    }
                    Column {
                        visible: card.hasProgress
                        width: parent.width
                        spacing: 4
                        StyledText { text: card.progressText; textStyle: AppTextStyles.bodySmall; color: AppColors.textSecondary }
                        Rectangle {
                            width: parent.width
                            height: 4
                            radius: 2
                            color: AppColors.surface2
                            Rectangle { width: parent.width * card.progressValue; height: parent.height; radius: 2; color: AppColors.accent }
                        }
                    }
                }
            }
            FocusableScaleWidget {
                id: toggle
                objectName: "epgSourceToggle-" + card.index
                anchors.right: parent.right
                width: 96
                height: 64
                focusScale: 1.05
                borderRadius: 10
                enabled: !card.busy
                tooltip: toggleLabel.text
                onTapped: card.toggleRequested()
                onActiveFocusChanged: if (activeFocus) card.cardFocused("toggle")
                keyHandler: (event, pressed) => {
                    if (!pressed) return false
                    if (event.key === Qt.Key_Up) { card.focusAbove(); return true }
                    if (event.key === Qt.Key_Down) { card.focusBelow(); return true }
                    if (event.key === Qt.Key_Left) { summary.forceActiveFocus(); return true }
                    return event.key === Qt.Key_Right
                }
                Column {
                    anchors.centerIn: parent
                    spacing: 4
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 44
                        height: 24
                        radius: 12
                        color: card.sourceEnabled ? AppColors.accent : AppColors.surface2
                        border.width: 1
                        border.color: AppColors.border
                        Rectangle {
                            x: card.sourceEnabled ? parent.width - width - 3 : 3
                            anchors.verticalCenter: parent.verticalCenter
                            width: 18
                            height: 18
                            radius: 9
                            color: "white"
                        }
                    }
                    StyledText {
                        id: toggleLabel
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: card.sourceEnabled ? AppTexts.l10n.settingsEpgSourceEnabled : AppTexts.l10n.settingsEpgSourceDisabled
                        textStyle: AppTextStyles.caption
                        color: card.sourceEnabled ? "#00D588" : AppColors.textTertiary
                    }
                }
            }
        }

        Flow {
            width: parent.width
            spacing: 8
            Repeater {
                id: actionRepeater
                model: [
                    { name: "move_up", icon: AppIcons.caretDown, rotation: 180, label: AppTexts.l10n.settingsEpgSourceMoveUp },
                    { name: "move_down", icon: AppIcons.caretDown, rotation: 0, label: AppTexts.l10n.settingsEpgSourceMoveDown },
                    { name: "refresh", icon: AppIcons.arrowClockwise, rotation: 0, label: AppTexts.l10n.settingsEpgSourceRefresh },
                    { name: "edit", icon: AppIcons.pencilSimple, rotation: 0, label: AppTexts.l10n.settingsEpgSourceEdit },
                    { name: "delete", icon: AppIcons.trash, rotation: 0, label: AppTexts.l10n.settingsEpgSourceDelete }
                ]
                EpgSourceActionButton {
                    id: actionButton
                    objectName: "epgSource-" + modelData.name + "-" + card.index
                    readonly property string action: modelData.name
                    enabled: card.actions.indexOf(modelData.name) >= 0
                    icon: modelData.icon
                    iconRotation: modelData.rotation
                    label: modelData.label
                    onTapped: card.actionRequested(modelData.name)
                    onActiveFocusChanged: {
                        card.actionsFocused = activeFocus
                        if (activeFocus) card.cardFocused(modelData.name)
                    }
                    keyHandler: (event, pressed) => pressed && card.actionKey(actionButton, event)
                }
            }
        }
    }
}
