import QtQuick
import Orvik

// A titled horizontal rail of cards: accent bar and title over a list that builds only what is near the
// view, with loading placeholders, an empty message and a see-all card from 11 items. A focused item is
// centred; Left on the first item and Right on the last stay in the rail; Back on an item returns to the
// first one. On desktop two arrow buttons scroll by three items.
FocusScope {
    id: row

    property string title: ""
    property var model: null
    property Component delegate: null
    property real itemWidth: Responsive.carouselPosterWidth
    property real itemHeight: Responsive.carouselPosterHeight
    property bool isLoading: false
    property string helperText: ""
    property bool compactHeader: false
    property var onSeeAll: null
    property var onBackAtStart: null
    property alias list: list
    readonly property int itemCount: model ? (typeof model.count === "number" ? model.count
                                                                           : (model.length !== undefined ? model.length : model)) : 0
    readonly property bool seeAllShown: CarouselRowRules.seeAllShown(itemCount, typeof onSeeAll === "function")
    readonly property int lastFocusableIndex: itemCount + (seeAllShown ? 1 : 0) - 1
    readonly property real gutter: CarouselRowRules.gutterFor(Responsive.deviceType)
    readonly property bool compact: compactHeader && Responsive.isDesktop
    property int focusedIndex: -1
    signal itemFocused(int index)

    implicitHeight: header.height + (Responsive.isDesktop && !compact ? 18 : 12) + itemHeight

    function focusFirstItem() {
        list.positionViewAtBeginning()
        list.currentIndex = 0
        list.forceActiveFocus()
        return itemCount > 0
    }
    function scrollBy(amount) {
        const target = CarouselRowRules.scrollTarget(list.contentX - list.originX, amount, Math.max(0, list.contentWidth - list.width))
        scrollAnimation.to = target + list.originX
        scrollAnimation.restart()
    }

    Row {
        id: header
        x: Responsive.safePadding
        width: parent.width - 2 * Responsive.safePadding
        spacing: row.compact ? 10 : 12

        Rectangle {
            width: 4
            height: row.compact ? (row.helperText.length > 0 ? 34 : 24) : (row.helperText.length > 0 ? 44 : 28)
            y: row.compact ? 1 : 2
            radius: 2
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0.55) }
                GradientStop { position: 1; color: Qt.rgba(1, 1, 1, 0.18) }
            }
        }
        Column {
            width: header.width - 16
            spacing: row.compact ? 2 : 4
            StyledText {
                width: parent.width
                text: row.title
                textStyle: AppTextStyles.sized(AppTextStyles.sectionTitle, CarouselRowRules.titleSizeFor(Responsive.deviceType, row.compactHeader))
            }
            StyledText {
                visible: row.helperText.length > 0 && Responsive.isDesktop
                width: parent.width
                text: row.helperText
                textStyle: AppTextStyles.sized(AppTextStyles.caption, row.compact ? 12 : 13)
                color: AppColors.textSecondary
                wrapMode: Text.WordWrap
                maximumLineCount: row.compact ? 2 : 4
            }
        }
    }

    Item {
        id: area
        y: header.height + (Responsive.isDesktop && !row.compact ? 18 : 12)
        width: parent.width
        height: row.itemHeight

        Row {
            visible: row.isLoading
            x: Responsive.safePadding
            spacing: row.gutter
            Repeater {
                model: row.isLoading ? CarouselRowRules.loadingPlaceholderCount : 0
                delegate: Rectangle { width: row.itemWidth; height: row.itemHeight; radius: 12; color: AppColors.surface2 }
            }
        }
        StyledText {
            visible: !row.isLoading && row.itemCount === 0
            x: Responsive.safePadding
            anchors.verticalCenter: parent.verticalCenter
            text: AppTexts.l10n.carouselNoContent
        }

        ListView {
            id: list
            objectName: "carouselList"
            visible: !row.isLoading && row.itemCount > 0
            anchors.fill: parent
            orientation: ListView.Horizontal
            leftMargin: Responsive.safePadding
            rightMargin: Responsive.safePadding
            spacing: row.gutter
            clip: false
            focus: true
            keyNavigationEnabled: true
            highlightFollowsCurrentItem: false
            cacheBuffer: CarouselRowRules.cacheExtentFor(Responsive.deviceType, Responsive.isTV, row.itemWidth)
            reuseItems: true
            model: row.isLoading ? 0 : row.itemCount + (row.seeAllShown ? 1 : 0)
            delegate: Loader {
                id: entry
                required property int index
                readonly property bool isSeeAll: index >= row.itemCount
                width: row.itemWidth
                height: row.itemHeight
                focus: ListView.isCurrentItem
                sourceComponent: isSeeAll ? seeAllCard : row.delegate
                onLoaded: item.focus = true
                onActiveFocusChanged: if (activeFocus) {
                    row.focusedIndex = index
                    centre.to = CarouselRowRules.centreOn(index, row.itemWidth, row.gutter, Responsive.safePadding,
                                                          list.width, Math.max(0, list.contentWidth + list.leftMargin + list.rightMargin - list.width)) - list.leftMargin
                    centre.restart()
                    row.itemFocused(index)
                }
                property int modelIndex: index
            }
            Keys.onPressed: (event) => {
                if (CarouselRowRules.keyStays(event.key, currentIndex, row.lastFocusableIndex)) {
                    event.accepted = true
                } else if ((event.key === Qt.Key_Escape || event.key === Qt.Key_Back) && !event.isAutoRepeat
                           && currentIndex > 0) {
                    currentIndex = 0
                    positionViewAtBeginning()
                    event.accepted = true
                } else if ((event.key === Qt.Key_Escape || event.key === Qt.Key_Back) && currentIndex === 0
                           && typeof row.onBackAtStart === "function") {
                    event.accepted = row.onBackAtStart()
                }
            }
            NumberAnimation { id: centre; target: list; property: "contentX"; duration: 200; easing.type: Easing.OutCubic }
            NumberAnimation { id: scrollAnimation; target: list; property: "contentX"; duration: 260; easing.type: Easing.OutCubic }
        }

        CarouselArrowButton {
            visible: Responsive.isDesktop && !Responsive.isTV && list.visible
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            codePoint: 0xE138
            label: AppTexts.l10n.carouselPreviousLabel
            enabled: list.contentX - list.originX + list.leftMargin > 0.5
            onActivated: row.scrollBy(-3 * (row.itemWidth + row.gutter))
        }
        CarouselArrowButton {
            visible: Responsive.isDesktop && !Responsive.isTV && list.visible
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            codePoint: 0xE13A
            label: AppTexts.l10n.carouselNextLabel
            enabled: !list.atXEnd
            onActivated: row.scrollBy(3 * (row.itemWidth + row.gutter))
        }
    }

    Component {
        id: seeAllCard
        FocusableScaleWidget {
            objectName: "seeAllCard"
            tooltip: AppTexts.l10n.carouselSeeAll
            onTapped: if (typeof row.onSeeAll === "function") row.onSeeAll()
            Rectangle {
                width: row.itemWidth
                height: row.itemHeight
                radius: 12
                color: AppColors.surface1
                border.width: 1
                border.color: AppColors.glassBorder
                Column {
                    anchors.centerIn: parent
                    spacing: 8
                    AppIconGlyph { anchors.horizontalCenter: parent.horizontalCenter; codePoint: 0xE13A; size: 32; color: AppColors.textPrimary }
                    StyledText { anchors.horizontalCenter: parent.horizontalCenter; text: AppTexts.l10n.carouselSeeAll; textStyle: AppTextStyles.buttonSmall }
                    StyledText { anchors.horizontalCenter: parent.horizontalCenter; text: row.itemCount; textStyle: AppTextStyles.caption }
                }
            }
        }
    }
}
