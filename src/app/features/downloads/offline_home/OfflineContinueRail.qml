import QtQuick
import Orvik

// "Continue watching" of the offline home: one row of cards, each the poster (or a dark box), a thin bar
// of how far the title was watched and its title on one line. Left and Right move along the row, OK
// plays the focused card's download; only the cards in sight are built.
FocusScope {
    id: rail

    property var cards: null
    readonly property int count: row.count
    readonly property real cardWidth: Responsive.isTV ? 180 : 120
    signal play(int index)
    signal cardFocused(Item card)

    implicitHeight: heading.height + 12 + row.height

    StyledText {
        id: heading
        text: AppTexts.l10n.offlineHomeContinue
        textStyle: AppTextStyles.h3
    }

    ListView {
        id: row
        objectName: rail.objectName + "Row"
        y: heading.height + 12
        width: rail.width
        height: Responsive.isTV ? 260 : 180
        orientation: ListView.Horizontal
        spacing: 12
        clip: true
        focus: true
        keyNavigationEnabled: true
        highlightRangeMode: ListView.NoHighlightRange
        model: rail.cards
        // A list filled after it was made has no current card yet: the focus picks the first.
        onActiveFocusChanged: if (activeFocus && currentIndex < 0 && count > 0) currentIndex = 0

        delegate: FocusableScaleWidget {
            id: card
            required property int index
            required property string title
            required property string imageUrl
            required property real progress
            objectName: rail.objectName + "Card-" + index
            width: rail.cardWidth
            height: row.height
            focus: ListView.isCurrentItem
            borderRadius: 10
            tooltip: title
            onTapped: { row.currentIndex = index; rail.play(index) }
            onFocusToggled: (focused) => { if (focused) rail.cardFocused(card) }

            Column {
                width: card.width
                spacing: 6
                Rectangle {
                    width: parent.width
                    height: card.height - 6 - bar.height - 6 - caption.height
                    radius: 10
                    clip: true
                    color: AppColors.surface2
                    Image {
                        anchors.fill: parent
                        visible: card.imageUrl.length > 0 && status === Image.Ready
                        source: card.imageUrl
                        fillMode: Image.PreserveAspectCrop
                        sourceSize.width: width
                        asynchronous: true
                        cache: true
                    }
                }
                Rectangle {
                    id: bar
                    objectName: card.objectName + "-progress"
                    readonly property real value: card.progress
                    width: parent.width
                    height: 3
                    radius: 1.5
                    color: AppColors.withOpacity(AppColors.textPrimary, 0.15)
                    Rectangle { width: parent.width * bar.value; height: parent.height; radius: 1.5; color: AppColors.accent }
                }
                StyledText {
                    id: caption
                    width: parent.width
                    text: card.title
                    textStyle: AppTextStyles.bodySmall
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
        }
    }
}
