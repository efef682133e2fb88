import QtQuick
import Qt5Compat.GraphicalEffects
import Orvik

// A titled horizontal rail of item views: an accent bar and the title (with an explanation line on
// desktop and a "See all" link on phones and tablets) over a list that builds only what is near the
// view, with six loading placeholders, an empty message and a see-all card from 11 items. A focused
// item is centred and the rail brought into view; Left on the first item and Right on the last entry
// stay in the rail; Back on an item goes back to the first one, then runs `onBackAtStart` (else the
// focus moves left of the rail). On desktop two arrow buttons scroll by three items. `itemFocused(index)`
// tells each time an item or the see-all card gains focus.
//
// `model` is a count, an array or a list model; `delegate` builds one item and may declare
// `itemIndex` and `itemData`, which the rail sets. A new `focusFirstItemRequest` value puts the focus
// on the first item once (then `onFirstItemFocused` runs).
FocusScope {
    id: row

    readonly property bool isCarouselRow: true
    property string title: ""
    property var model: null
    property Component delegate: null
    property real itemWidth: Responsive.carouselPosterWidth
    property real itemHeight: Responsive.carouselPosterHeight
    property bool isLoading: false
    property string helperText: ""
    property color titleColor: "transparent"
    property color helperTextColor: "transparent"
    property color seeAllColor: "transparent"
    property var accentColors: null
    property color accentShadowColor: "transparent"
    property real focusAlignment: 0.3
    property bool compactHeader: false
    property var focusFirstItemRequest: undefined
    property var onSeeAll: null
    property var onBackAtStart: null
    property var onFirstItemFocused: null
    // A rail out of sight when its page is built builds its items (or placeholders) a frame later.
    property bool itemsDeferred: false
    property alias list: list

    readonly property int itemCount: {
        if (!model)
            return 0
        if (typeof model === "number")
            return model
        if (typeof model.count === "number")
            return model.count
        return model.length !== undefined ? model.length : 0
    }
    readonly property bool hasSeeAll: typeof onSeeAll === "function"
    readonly property bool seeAllShown: CarouselRowRules.seeAllShown(itemCount, hasSeeAll)
    readonly property int totalCount: itemCount + (seeAllShown ? 1 : 0)
    readonly property int lastFocusableIndex: totalCount - 1
    readonly property real gutter: CarouselRowRules.gutterFor(Responsive.deviceType)
    readonly property bool compact: compactHeader && Responsive.isDesktop
    readonly property bool themed: DeriroDedavorScope.active
    readonly property bool itemsBuilt: itemsTurn.ready
    // The horizontal offset from the start of the padded list, and how far it can go.
    readonly property real offset: list.contentX - list.originX + list.leftMargin
    readonly property real maxExtent: Math.max(0, list.contentWidth + list.leftMargin + list.rightMargin - list.width)
    property int focusedIndex: -1
    property var lastFocusRequest: undefined
    signal itemFocused(int index)

    implicitHeight: header.height + (Responsive.isDesktop && !compact ? 18 : 12) + itemHeight

    onTotalCountChanged: focusedIndex = CarouselRowRules.focusedAfterChange(focusedIndex, totalCount)
    onFocusFirstItemRequestChanged: handleFocusRequest()
    Component.onCompleted: handleFocusRequest()

    function handleFocusRequest() {
        if (!CarouselRowRules.newFocusRequest(focusFirstItemRequest, lastFocusRequest))
            return
        lastFocusRequest = focusFirstItemRequest
        Qt.callLater(() => {
            if (row.focusFirstItem() && typeof row.onFirstItemFocused === "function")
                row.onFirstItemFocused()
        })
    }
    // Puts the focus on the first focus target of the first item; false when there is none yet.
    function focusFirstItem() {
        if (!visible || isLoading || itemCount === 0)
            return false
        list.currentIndex = 0
        const entry = list.itemAtIndex(0)
        if (!entry)
            return false
        entry.forceActiveFocus(Qt.OtherFocusReason)
        return true
    }
    // Back to the start of the list, then the focus on the first item.
    function goToFirstItem() {
        if (!list.visible)
            return focusFirstItem()
        toStart.to = list.originX - list.leftMargin
        toStart.restart()
        return true
    }
    function scrollBy(amount) {
        if (!list.visible || (amount < 0 && !CarouselRowRules.leftEnabled(offset))
                || (amount > 0 && !CarouselRowRules.rightEnabled(offset, maxExtent)))
            return
        scrollAnimation.to = CarouselRowRules.scrollTarget(offset, amount, maxExtent) + list.originX - list.leftMargin
        scrollAnimation.restart()
    }
    // Answers whether the rail took the Back key.
    function handleBack() {
        switch (CarouselRowRules.backActionFor(focusedIndex, typeof onBackAtStart === "function")) {
        case CarouselRowRules.BackToFirstItem:
            return goToFirstItem()
        case CarouselRowRules.BackAtStart:
            return onBackAtStart()
        case CarouselRowRules.BackMovesLeft:
            FocusMoves.moveFocus(row.Window.activeFocusItem, FocusMoves.Left)
            return true
        default:
            return false
        }
    }
    function entryFocused(index) {
        focusedIndex = index
        list.currentIndex = index
        if (list.visible) {
            centre.to = CarouselRowRules.centreOn(index, itemWidth, gutter, Responsive.safePadding, list.width, maxExtent)
                        + list.originX - list.leftMargin
            centre.restart()
        }
        itemFocused(index)
        Qt.callLater(() => { if (row.visible) ScrollReveal.alignInNearestList(row, row.focusAlignment, 200) })
    }

    FrameTurn {
        id: itemsTurn
        waiting: row.itemsDeferred
    }

    Row {
        id: header
        x: Responsive.safePadding
        width: parent.width - 2 * Responsive.safePadding
        spacing: row.compact ? 10 : 12

        Item {
            width: 4
            height: accentBar.height + accentBar.y
            Loader {
                anchors.fill: accentBar
                anchors.topMargin: 8
                anchors.bottomMargin: -8
                active: row.itemsBuilt
                sourceComponent: RectangularGlow {
                    glowRadius: 7
                    cornerRadius: 2 + glowRadius
                    color: row.accentShadowColor.a > 0 ? row.accentShadowColor
                                                       : (row.themed ? "transparent" : Qt.rgba(1, 1, 1, 0.06))
                }
            }
            Rectangle {
                id: accentBar
                width: 4
                y: row.compact ? 1 : 2
                height: row.compact ? (row.showsHelper ? 34 : 24) : (row.showsHelper ? 44 : 28)
                radius: 2
                gradient: Gradient {
                    GradientStop {
                        position: 0
                        color: row.accentColors ? row.accentColors[0] : (row.themed ? "#F4F1EA" : Qt.rgba(1, 1, 1, 0.55))
                    }
                    GradientStop {
                        position: 1
                        color: row.accentColors ? row.accentColors[1] : (row.themed ? "#7A828D" : Qt.rgba(1, 1, 1, 0.18))
                    }
                }
            }
        }
        Column {
            width: header.width - 16 - (seeAllLink.visible ? seeAllLink.width + 12 : 0)
            spacing: row.compact ? 2 : 4
            anchors.verticalCenter: seeAllLink.visible ? parent.verticalCenter : undefined
            StyledText {
                objectName: "railTitle"
                width: parent.width
                text: row.title
                textStyle: AppTextStyles.tuned(row.themed ? DeriroDedavorText.sectionTitle : AppTextStyles.sectionTitle,
                                               CarouselRowRules.titleSizeFor(Responsive.deviceType, row.compactHeader), 800, 0.1)
                lineHeight: 1.3
                color: row.titleColor.a > 0 ? row.titleColor : AppColors.textPrimary
            }
            StyledText {
                visible: row.showsHelper
                width: parent.width
                text: row.helperText
                textStyle: AppTextStyles.sized(row.themed ? DeriroDedavorText.caption : AppTextStyles.caption, row.compact ? 12 : 13)
                lineHeight: 1.35
                color: row.helperTextColor.a > 0 ? row.helperTextColor : AppColors.textSecondary
                wrapMode: Text.WordWrap
                maximumLineCount: row.compact ? 2 : 4
            }
        }
        // Built only where it shows.
        Loader {
            id: seeAllLink
            active: !Responsive.isDesktop && row.hasSeeAll && row.itemCount > 0
            visible: active
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: HeaderSeeAllLink {
                linkColor: row.seeAllColor.a > 0 ? row.seeAllColor : AppColors.textSecondary
                onActivated: row.onSeeAll()
            }
        }
    }
    readonly property bool showsHelper: helperText.length > 0 && Responsive.isDesktop

    Item {
        id: area
        y: header.height + (Responsive.isDesktop && !row.compact ? 18 : 12)
        width: parent.width
        height: row.itemHeight

        ListView {
            id: loadingList
            objectName: "carouselLoading"
            visible: row.isLoading
            anchors.fill: parent
            orientation: ListView.Horizontal
            interactive: false
            leftMargin: Responsive.safePadding
            rightMargin: Responsive.safePadding
            spacing: row.gutter
            model: row.isLoading && row.itemsBuilt ? CarouselRowRules.loadingPlaceholderCount : 0
            property real sweep: 0
            NumberAnimation on sweep {
                from: 0
                to: 1
                duration: 1500
                loops: Animation.Infinite
                running: row.isLoading && row.visible && !AppMotion.reduced
            }
            delegate: LoadingPlaceholder {
                width: row.itemWidth
                height: row.itemHeight
                sweep: AppMotion.reduced ? -1 : loadingList.sweep
            }
        }
        StyledText {
            objectName: "carouselEmpty"
            visible: row.itemsBuilt && !row.isLoading && row.itemCount === 0
            x: 48
            width: parent.width - 96
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignHCenter
            text: AppTexts.l10n.carouselEmptyMessage
            textStyle: AppTextStyles.sized(AppTextStyles.bodyMedium, 14)
            lineHeight: 1.5
            color: AppColors.textTertiary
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
            boundsBehavior: Flickable.StopAtBounds
            cacheBuffer: CarouselRowRules.cacheExtentFor(Responsive.deviceType, Responsive.isTV, row.itemWidth)
            reuseItems: true
            model: row.isLoading || !row.itemsBuilt ? 0 : row.totalCount
            delegate: FocusScope {
                id: entry
                required property int index
                readonly property bool isSeeAll: index >= row.itemCount
                width: row.itemWidth
                height: row.itemHeight
                focus: ListView.isCurrentItem
                onActiveFocusChanged: if (activeFocus) row.entryFocused(index)
                Loader {
                    id: loader
                    property bool takesIndex: false
                    property bool takesData: false
                    focus: true
                    sourceComponent: entry.isSeeAll ? seeAllCard : row.delegate
                    onLoaded: {
                        takesIndex = !entry.isSeeAll && "itemIndex" in item
                        takesData = !entry.isSeeAll && "itemData" in item
                        item.focus = true
                    }
                }
                Binding {
                    target: loader.item
                    property: "itemIndex"
                    value: entry.index
                    when: loader.takesIndex && loader.item !== null
                    restoreMode: Binding.RestoreNone
                }
                Binding {
                    target: loader.item
                    property: "itemData"
                    value: row.model && typeof row.model !== "number" && !entry.isSeeAll
                           ? (row.model.get ? row.model.get(entry.index) : row.model[entry.index]) : undefined
                    when: loader.takesData && loader.item !== null
                    restoreMode: Binding.RestoreNone
                }
            }
            Keys.onPressed: (event) => {
                if (CarouselRowRules.keyStays(event.key, row.focusedIndex, row.lastFocusableIndex)) {
                    event.accepted = true
                } else if (RemoteTextFieldKeys.isBackKey(event.key) && !event.isAutoRepeat) {
                    event.accepted = row.handleBack()
                    if (event.accepted)
                        BackKeyRelease.takeReleaseOfCurrentKey()
                }
            }
            NumberAnimation { id: centre; target: list; property: "contentX"; duration: AppMotion.duration(200); easing.type: Easing.OutCubic }
            NumberAnimation { id: scrollAnimation; target: list; property: "contentX"; duration: AppMotion.duration(260); easing.type: Easing.OutCubic }
            NumberAnimation {
                id: toStart
                target: list
                property: "contentX"
                duration: AppMotion.duration(300)
                easing.type: Easing.OutCubic
                onFinished: row.focusFirstItem()
            }
        }

        Loader {
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            active: row.itemsBuilt && Responsive.isDesktop && !Responsive.isTV
            sourceComponent: CarouselArrowButton {
                objectName: "carouselPrevious"
                visible: list.visible
                codePoint: 0xE138
                label: AppTexts.l10n.carouselPreviousLabel
                enabled: CarouselRowRules.leftEnabled(row.offset)
                onActivated: row.scrollBy(-3 * (row.itemWidth + row.gutter))
            }
        }
        Loader {
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            active: row.itemsBuilt && Responsive.isDesktop && !Responsive.isTV
            sourceComponent: CarouselArrowButton {
                objectName: "carouselNext"
                visible: list.visible
                codePoint: 0xE13A
                label: AppTexts.l10n.carouselNextLabel
                enabled: CarouselRowRules.rightEnabled(row.offset, row.maxExtent)
                onActivated: row.scrollBy(3 * (row.itemWidth + row.gutter))
            }
        }
    }

    Component {
        id: seeAllCard
        SeeAllCard {
            objectName: "seeAllCard"
            cardWidth: row.itemWidth
            cardHeight: row.itemHeight
            itemCount: row.itemCount
            onTapped: row.onSeeAll()
        }
    }
}
