import QtQuick
import Qt5Compat.GraphicalEffects
import Orvik

// The top of the immersive home: the hero header (the page's children of the overlay, laid out in the
// header's band) and the spotlight's title block — title logo or upper-case title, facts and a
// description panel — in a block of fixed height, so that the rails below never move. While the trailer
// plays cinematic, the header and everything but the title fade out, and the header takes no input.
Item {
    id: overlay

    property HomeSpotlight spotlight: null
    default property alias header: headerSlot.data
    // From the top of the window to the header: the status inset and the header's own distance.
    property real headerTop: 18
    readonly property var presentation: spotlight ? spotlight.presentation : ({})
    readonly property bool cinematic: spotlight ? spotlight.cinematic : false
    readonly property string presentationKey: presentation.key || ""
    readonly property real blockWidth: HeroBannerRules.overlayBlockWidth(width)
    readonly property real blockHeight: HeroBannerRules.overlayBlockHeight()
    readonly property real chromeOpacity: cinematic ? 0 : 1
    property bool showingFirst: true

    implicitHeight: column.implicitHeight

    // A new key cross-fades to the other block; a richer presentation of the same key updates in place.
    onPresentationChanged: {
        const front = showingFirst ? first : second
        if ((front.shown.key || "") === presentationKey) {
            front.shown = presentation
            return
        }
        const back = showingFirst ? second : first
        back.shown = presentation
        showingFirst = !showingFirst
    }
    Component.onCompleted: (showingFirst ? first : second).shown = presentation

    Column {
        id: column
        width: parent.width

        Item {
            width: parent.width
            height: overlay.headerTop
        }
        Item {
            id: headerSlot
            objectName: "spotlightHeader"
            x: Responsive.safePadding
            width: parent.width - 2 * Responsive.safePadding
            height: childrenRect.height
            enabled: !overlay.cinematic
            opacity: overlay.chromeOpacity
            MotionBehavior on opacity { NumberAnimation { duration: 500; easing.type: Easing.InOutQuad } }
        }
        Item {
            width: parent.width
            height: 40
        }
        Item {
            x: Responsive.safePadding
            width: overlay.blockWidth
            height: overlay.blockHeight
            Block { id: first; front: overlay.showingFirst }
            Block { id: second; front: !overlay.showingFirst }
        }
    }

    component Block: Item {
        id: block
        property var shown: ({})
        property bool front: false
        readonly property bool present: !!shown && (shown.key || "").length > 0
        objectName: present ? "spotlightBlock:" + shown.key : "spotlight.empty"
        anchors.fill: parent
        opacity: front ? 1 : 0
        visible: opacity > 0
        MotionBehavior on opacity { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }

        Column {
            visible: block.present
            width: parent.width
            TmdbTitleTreatment {
                width: parent.width
                height: 110
                title: block.shown.title || ""
                logoUrl: block.shown.titleLogoUrl || ""
                logoWidth: 640
                logoHeight: 110
                heading: true
                fallback: Component {
                    StyledText {
                        text: (block.shown.title || "").toUpperCase()
                        textStyle: AppTextStyles.heroTitle
                        font.pixelSize: 44
                        font.weight: Font.Black
                        color: "white"
                        wrapMode: Text.WordWrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        // The shadow is built once a title shows: an empty block needs none.
                        layer.enabled: block.present
                        layer.effect: DropShadow { radius: 14; samples: 29; verticalOffset: 3; color: Qt.rgba(0, 0, 0, 0.6) }
                    }
                }
            }
            Column {
                width: parent.width
                opacity: overlay.chromeOpacity
                MotionBehavior on opacity { NumberAnimation { duration: 500; easing.type: Easing.InOutQuad } }
                Item { width: 1; height: 16 }
                Item {
                    objectName: "spotlightFacts"
                    width: parent.width
                    height: 68
                    clip: true
                    SpotlightFacts {
                        width: parent.width
                        facts: block.shown.factItems || []
                    }
                }
                Item { width: 1; height: 24 }
                // The area keeps the height of four lines, so that the block never moves; the panel in it
                // is as tall as its text.
                Item {
                    width: Math.min(700, parent.width)
                    height: HeroBannerRules.overlayDescriptionHeight(4)
                    Rectangle {
                        objectName: "spotlightDescription"
                        visible: (block.shown.description || "").length > 0
                        width: parent.width
                        height: Math.min(parent.height, descriptionText.implicitHeight + 28)
                        radius: 12
                        color: Qt.rgba(0.04, 0.05, 0.07, 0.82)
                        border.color: Qt.rgba(1, 1, 1, 0.08)
                        StyledText {
                            id: descriptionText
                            x: 18
                            y: 14
                            width: parent.width - 36
                            text: block.shown.description || ""
                            textStyle: AppTextStyles.bodyMedium
                            font.pixelSize: 15
                            lineHeight: 1.46
                            color: Qt.rgba(1, 1, 1, 0.86)
                            wrapMode: Text.WordWrap
                            maximumLineCount: 4
                            elide: Text.ElideRight
                        }
                    }
                }
            }
        }
    }

    // Facts centred across their line, "•" between them; the rating as a light chip.
    component SpotlightFacts: SeparatedWrap {
        id: wrap
        property var facts: []
        model: facts
        spacing: 8
        runSpacing: 8
        separator: Component {
            Text {
                text: "•"
                leftPadding: 4
                rightPadding: 4
                font.pixelSize: 16
                color: Qt.rgba(1, 1, 1, 0.5)
            }
        }
        delegate: Component {
            Item {
                property var modelData: ({})
                implicitWidth: modelData.emphasised ? chip.width : plain.implicitWidth
                implicitHeight: Math.max(28, modelData.emphasised ? chip.height : plain.implicitHeight)
                Text {
                    id: plain
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !parent.modelData.emphasised
                    text: parent.modelData.label || ""
                    font.pixelSize: 16
                    color: Qt.rgba(1, 1, 1, 0.92)
                }
                Rectangle {
                    id: chip
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !!parent.modelData.emphasised
                    width: chipRow.implicitWidth + 18
                    height: chipRow.implicitHeight + 8
                    radius: 9
                    color: Qt.rgba(1, 1, 1, 0.9)
                    Row {
                        id: chipRow
                        anchors.centerIn: parent
                        spacing: 6
                        AppIconGlyph {
                            codePoint: AppIcons.star
                            active: true
                            size: 14
                            color: "#111318"
                        }
                        Text {
                            text: chip.parent.modelData.label || ""
                            font.pixelSize: 14
                            font.bold: true
                            color: "#111318"
                        }
                    }
                }
            }
        }
    }
}
