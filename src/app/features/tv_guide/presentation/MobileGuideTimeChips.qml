import QtQuick
import Orvik

// The phone guide's time chips: now, tonight at 21:00, and another time of today (its chip reads the
// time once one is picked). Left and Right walk them; Up and Down leave the strip.
Item {
    id: strip

    property string choice: "now"
    property string otherLabel: ""
    signal nowChosen()
    signal tonightChosen()
    signal pickChosen()
    signal leaveUp()
    signal leaveDown()

    implicitHeight: 54

    function focusSelected() {
        (strip.choice === "tonight" ? tonight : strip.choice === "other" ? other : now).forceActiveFocus()
    }

    component TimeChip: FocusableScaleWidget {
        id: chip
        property string label
        property int glyph: 0
        property Item leftChip: null
        property Item rightChip: null
        width: row.implicitWidth + 28
        height: 40
        focusScale: 1.04
        borderRadius: 20
        tooltip: chip.label
        Accessible.role: Accessible.Button
        Accessible.checkable: true
        Accessible.checked: selected
        keyHandler: (event, pressed) => {
            if (!pressed) return false
            if (event.key === Qt.Key_Left) { if (chip.leftChip) chip.leftChip.forceActiveFocus(); return true }
            if (event.key === Qt.Key_Right) { if (chip.rightChip) chip.rightChip.forceActiveFocus(); return true }
            if (event.key === Qt.Key_Up) { strip.leaveUp(); return true }
            if (event.key === Qt.Key_Down) { strip.leaveDown(); return true }
            return false
        }
        Rectangle {
            anchors.fill: parent
            radius: 20
            color: chip.selected ? AppColors.accent : AppColors.surface2
            border.width: 1
            border.color: chip.selected ? AppColors.accent : AppColors.border
            Behavior on color { ColorAnimation { duration: 200 } }
            Row {
                id: row
                anchors.centerIn: parent
                spacing: 6
                AppIconGlyph {
                    visible: chip.glyph !== 0
                    anchors.verticalCenter: parent.verticalCenter
                    codePoint: chip.glyph
                    size: 16
                    color: labelText.color
                }
                StyledText {
                    id: labelText
                    anchors.verticalCenter: parent.verticalCenter
                    text: chip.label
                    font.pixelSize: 14
                    lineHeight: 1.2
                    font.weight: chip.selected ? Font.Bold : Font.Medium
                    color: chip.selected ? AppColors.background : AppColors.textPrimary
                }
            }
        }
    }

    Flickable {
        anchors { fill: parent; leftMargin: 12; rightMargin: 12; topMargin: 10; bottomMargin: 4 }
        contentWidth: chips.width
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Row {
            id: chips
            spacing: 8
            TimeChip {
                id: now
                objectName: "epgPhoneTimeNow"
                label: AppTexts.l10n.guidePhoneNow
                selected: strip.choice === "now"
                rightChip: tonight
                onTapped: strip.nowChosen()
            }
            TimeChip {
                id: tonight
                objectName: "epgPhoneTimeTonight"
                label: AppTexts.l10n.guidePhoneTonight
                selected: strip.choice === "tonight"
                leftChip: now
                rightChip: other
                onTapped: strip.tonightChosen()
            }
            TimeChip {
                id: other
                objectName: "epgPhoneTimeOther"
                label: strip.otherLabel
                glyph: AppIcons.clockCounterClockwise
                selected: strip.choice === "other"
                leftChip: tonight
                onTapped: strip.pickChosen()
            }
        }
    }
}
