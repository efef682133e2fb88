import QtQuick
import Orvik

// One of the other sources of the source manager: the drag handle, then its name and type, a load-failure notice, its
// account and sync rows and its four actions. Pressing and holding the handle starts a drag that the list
// follows; Ctrl+Up and Ctrl+Down on a card move it.
Row {
    id: card

    property var sourceValues: ({})
    property bool reorderPossible: false
    readonly property bool phone: Responsive.usesPhoneLayout
    signal activate()
    signal refresh()
    signal edit()
    signal remove()
    signal move(int delta)
    // The drag of the handle, with the pointer's height in the card.
    signal dragStarted(real y)
    signal dragMoved(real y)
    signal dragEnded(bool dropped)
    property bool dragging: false

    function focusActivate() { activateButton.forceActiveFocus() }
    function moveKey(event) {
        if (!(event.modifiers & Qt.ControlModifier))
            return false
        if (event.key === Qt.Key_Up) { card.move(-1); return true }
        if (event.key === Qt.Key_Down) { card.move(1); return true }
        return false
    }

    spacing: 10

    Rectangle {
        objectName: "cardDragHandle"
        width: card.phone ? 36 : 40
        height: width
        radius: 10
        anchors.verticalCenter: parent.verticalCenter
        color: card.dragging ? AppColors.withOpacity(AppColors.accent, 0.3) : AppColors.surface2
        opacity: card.reorderPossible ? 1 : 0.4
        StyledText { anchors.centerIn: parent; text: "\u2261"; font.pixelSize: 22; color: AppColors.textSecondary }
        MouseArea {
            anchors.fill: parent
            enabled: card.reorderPossible
            preventStealing: true
            cursorShape: card.reorderPossible ? (card.dragging ? Qt.ClosedHandCursor : Qt.OpenHandCursor) : Qt.ArrowCursor
            onPressAndHold: (mouse) => {
                card.dragging = true
                card.dragStarted(mapToItem(card, mouse.x, mouse.y).y)
            }
            onPositionChanged: (mouse) => { if (card.dragging) card.dragMoved(mapToItem(card, mouse.x, mouse.y).y) }
            onReleased: if (card.dragging) { card.dragging = false; card.dragEnded(true) }
            onCanceled: if (card.dragging) { card.dragging = false; card.dragEnded(false) }
        }
    }

    Rectangle {
        width: card.width - 10 - (card.phone ? 36 : 40)
        height: body.implicitHeight + 2 * (card.phone ? 14 : 18)
        radius: 16
        color: AppColors.surface1
        border.width: 1
        border.color: AppColors.border

        MouseArea { anchors.fill: parent; onClicked: card.edit() }

        Column {
            id: body
            x: card.phone ? 14 : 18
            y: x
            width: parent.width - 2 * x
            spacing: 12

            Row {
                width: parent.width
                spacing: 10
                Rectangle { width: 10; height: 10; radius: 5; color: card.sourceValues.typeColor || "#7EA6D8"; anchors.verticalCenter: parent.verticalCenter }
                StyledText {
                    objectName: "sourceCardName"
                    text: card.sourceValues.name || ""
                    textStyle: AppTextStyles.cardTitle
                    font.pixelSize: card.phone ? 14 : 16
                    elide: Text.ElideRight
                    width: Math.min(implicitWidth, body.width - actions.width - 110)
                    anchors.verticalCenter: parent.verticalCenter
                }
                TypeChip { compact: true; text: card.sourceValues.typeLabel || ""; tint: card.sourceValues.typeColor || "#7EA6D8"; anchors.verticalCenter: parent.verticalCenter }
            }
            LoadFailureNotice { width: parent.width; source: card.sourceValues }
            SourceAccountRows { width: parent.width; compact: true; source: card.sourceValues }
        }

        Row {
            id: actions
            anchors.right: parent.right
            anchors.rightMargin: card.phone ? 14 : 18
            y: card.phone ? 14 : 18
            spacing: 8
            SourceFormButton {
                id: activateButton
                objectName: "cardActivate"
                text: AppTexts.l10n.sourceActivate
                accentColor: "#7EA6D8"
                verticalPadding: 8
                horizontalPadding: 12
                keyHandler: card.moveKey
                onActivated: card.activate()
            }
            SourceFormButton {
                objectName: "cardRefresh"
                iconCodePoint: AppIcons.downloadSimple
                tooltip: AppTexts.l10n.sourceRefresh
                highlighted: false
                accentColor: "#AAB2BC"
                verticalPadding: 8
                horizontalPadding: 12
                keyHandler: card.moveKey
                onActivated: card.refresh()
            }
            SourceFormButton {
                objectName: "cardEdit"
                iconCodePoint: AppIcons.pencilSimple
                tooltip: AppTexts.l10n.sourceEdit
                highlighted: false
                accentColor: "#AAB2BC"
                verticalPadding: 8
                horizontalPadding: 12
                keyHandler: card.moveKey
                onActivated: card.edit()
            }
            SourceFormButton {
                objectName: "cardDelete"
                iconCodePoint: AppIcons.trash
                tooltip: AppTexts.l10n.sourceDelete
                highlighted: false
                accentColor: "#CF6679"
                textColor: "#CF6679"
                verticalPadding: 8
                horizontalPadding: 12
                keyHandler: card.moveKey
                onActivated: card.remove()
            }
        }
    }
}
