import QtQuick
import Orvik

// The title block of the hero for the spotlight's presentation: its title logo (else its title in
// capitals, two lines at most), a row of facts with the emphasised one (the rating) in a chip, and its
// description in a dark panel. The block keeps its height whatever it holds, so the rails below never
// move; while the trailer plays full screen the facts and description fade out.
Item {
    id: block

    property var presentation: ({})
    readonly property string cardTitle: presentation && presentation.title ? presentation.title : ""
    readonly property string logoUrl: presentation && presentation.titleLogoUrl ? presentation.titleLogoUrl : ""
    readonly property string plot: presentation && presentation.description ? presentation.description : ""
    readonly property var factItems: presentation && presentation.factItems ? presentation.factItems : []
    readonly property real titleHeight: 110
    readonly property real factsHeight: 68
    readonly property real descriptionHeight: Math.ceil(15 * 1.46 * 4 + 28)
    property bool cinematic: false

    objectName: "homeHeroBlock"
    width: parent ? Math.min(parent.width, Window.width >= 1600 ? 860 : 780) : 780
    height: titleHeight + 16 + factsHeight + 24 + descriptionHeight
    opacity: cardTitle.length > 0 ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: AppMotion.duration(150); easing.type: Easing.OutCubic } }

    TmdbTitleTreatment {
        id: titleTreatment
        objectName: "homeHeroTitle"
        width: 640
        height: block.titleHeight
        title: block.cardTitle
        logoUrl: block.logoUrl
        logoWidth: 640
        logoHeight: block.titleHeight
        heading: true
        fallback: Component {
            StyledText {
                objectName: "homeHeroFallbackTitle"
                width: 640
                height: block.titleHeight
                text: block.cardTitle.toUpperCase()
                textStyle: AppTextStyles.tuned(AppTextStyles.heroTitle, 44, 900)
                color: "white"
                maximumLineCount: 2
                wrapMode: Text.WordWrap
                verticalAlignment: Text.AlignBottom
                style: Text.Raised
                styleColor: Qt.rgba(0, 0, 0, 0.5)
            }
        }
    }
    Item {
        id: details
        y: block.titleHeight + 16
        width: parent.width
        height: block.factsHeight + 24 + block.descriptionHeight
        opacity: block.cinematic ? 0 : 1
        Behavior on opacity { NumberAnimation { duration: AppMotion.duration(500); easing.type: Easing.InOutQuad } }

        Flow {
            id: factsRow
            width: parent.width
            height: block.factsHeight
            clip: true
            spacing: 8
            Repeater {
                model: block.factItems
                delegate: Row {
                    required property var modelData
                    required property int index
                    spacing: 8
                    StyledText {
                        visible: index > 0
                        anchors.verticalCenter: parent.verticalCenter
                        text: "•"
                        textStyle: AppTextStyles.sized(AppTextStyles.bodyMedium, 16)
                        color: Qt.rgba(1, 1, 1, 0.7)
                    }
                    Rectangle {
                        visible: modelData.emphasised
                        width: chipRow.width + 20
                        height: 30
                        radius: 15
                        color: Qt.rgba(1, 1, 1, 0.9)
                        Row {
                            id: chipRow
                            anchors.centerIn: parent
                            spacing: 6
                            AppIconGlyph { codePoint: 0xE46A; size: 14; color: "#111111"; anchors.verticalCenter: parent.verticalCenter }
                            StyledText {
                                text: modelData.label
                                textStyle: AppTextStyles.tuned(AppTextStyles.bodyMedium, 14, 700)
                                color: "#111111"
                            }
                        }
                    }
                    StyledText {
                        visible: !modelData.emphasised
                        anchors.verticalCenter: parent.verticalCenter
                        text: modelData.label
                        textStyle: AppTextStyles.sized(AppTextStyles.bodyMedium, 16)
                        color: "white"
                    }
                }
            }
        }
        Rectangle {
            objectName: "homeHeroDescription"
            visible: block.plot.length > 0
            y: block.factsHeight + 24
            width: Math.min(700, parent.width)
            height: block.descriptionHeight
            radius: 12
            color: Qt.rgba(0.03, 0.04, 0.06, 0.86)
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.08)
            StyledText {
                x: 18
                y: 14
                width: parent.width - 36
                text: block.plot
                textStyle: AppTextStyles.sized(AppTextStyles.bodyMedium, 15)
                lineHeight: 1.46
                color: Qt.rgba(1, 1, 1, 0.88)
                wrapMode: Text.WordWrap
                maximumLineCount: 4
            }
        }
    }
}
