import QtQuick
import QtQuick.Controls.Basic
import Orvik

// A row of completed downloads that play from disk: a card per download with its title; Left and
// Right move along the row, OK plays the focused one.
ListView {
    id: row

    signal play(double downloadId)

    orientation: ListView.Horizontal
    height: 112
    spacing: 12
    clip: true
    keyNavigationEnabled: true
    delegate: Rectangle {
        id: card
        required property int index
        required property double downloadId
        required property string title
        required property string statusLine
        objectName: row.objectName + "Card-" + index
        width: 240
        height: row.height
        radius: 12
        color: ListView.isCurrentItem && row.activeFocus ? AppColors.surface2 : AppColors.surface1
        border.width: ListView.isCurrentItem && row.activeFocus ? 2 : 0
        border.color: AppColors.accent

        Column {
            x: 16
            y: 14
            width: parent.width - 32
            spacing: 6
            AppIconGlyph {
                codePoint: AppIcons.playCircle
                size: 28
                color: AppColors.accent
            }
            StyledText {
                width: parent.width
                text: card.title
                textStyle: AppTextStyles.cardTitle
                elide: Text.ElideRight
            }
            StyledText {
                width: parent.width
                text: card.statusLine
                textStyle: AppTextStyles.bodySmall
                color: AppColors.textTertiary
                elide: Text.ElideRight
            }
        }
    }
    // A list filled after it was made has no current card yet: the focus picks the first.
    onActiveFocusChanged: if (activeFocus && currentIndex < 0 && count > 0) currentIndex = 0
    Keys.onReturnPressed: if (currentItem) row.play(currentItem.downloadId)
    Keys.onEnterPressed: if (currentItem) row.play(currentItem.downloadId)
}
