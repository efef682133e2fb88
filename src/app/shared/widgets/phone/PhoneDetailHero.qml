import QtQuick
import Orvik

// The head of a phone or tablet detail page: the title (its logo when there is one), a line of facts,
// a line of names, the main action at full width, a row of actions sharing the width, and the
// synopsis. It is centred within 440 pixels, or, when the layout leans left (a native tablet in
// landscape), aligned left within 520; empty facts, names and synopsis add no line and no gap. The
// main action takes the focus when the hero gets it.
FocusScope {
    id: hero

    property string title: ""
    property string logoUrl: ""
    property var facts: []
    property var names: []
    property Component mainAction: null
    property alias actions: actionRow.data
    property string synopsis: ""
    property bool leansLeft: PhoneDetailRules.leansLeft(Responsive.isNativeTablet, Responsive.isLandscape)
    readonly property real frameWidth: Math.min(width, leansLeft ? PhoneDetailRules.leftMaxWidth : PhoneDetailRules.centredMaxWidth)
    readonly property int textAlignment: leansLeft ? Text.AlignLeft : Text.AlignHCenter
    readonly property string separator: " ·  "

    implicitHeight: column.implicitHeight

    // The main action takes the focus again, also after an action of the row had it.
    function focusMainAction() {
        if (mainLoader.item)
            mainLoader.item.forceActiveFocus()
        else
            hero.forceActiveFocus()
    }

    Column {
        id: column
        objectName: "heroColumn"
        width: hero.frameWidth
        x: hero.leansLeft ? 0 : (hero.width - width) / 2

        TmdbTitleTreatment {
            objectName: "heroTitle"
            width: parent.width
            title: hero.title
            logoUrl: hero.logoUrl
            logoWidth: Math.min(320, parent.width)
            logoHeight: 64
            alignment: hero.leansLeft ? (Qt.AlignLeft | Qt.AlignVCenter) : Qt.AlignCenter
            heading: true
            showFallbackWhileLoading: false
            fallback: StyledText {
                text: hero.title
                textStyle: AppTextStyles.tuned(AppTextStyles.h1, 28, 800)
                lineHeight: 1.1
                color: AppColors.textPrimary
                horizontalAlignment: hero.textAlignment
                wrapMode: Text.WordWrap
                maximumLineCount: 2
            }
        }
        Item { width: 1; height: 12; visible: factsLine.visible }
        StyledText {
            id: factsLine
            objectName: "heroFacts"
            visible: hero.facts.length > 0
            width: parent.width
            text: hero.facts.join(hero.separator)
            textStyle: AppTextStyles.tuned(AppTextStyles.label, 13, 500)
            lineHeight: 1.35
            color: AppColors.textSecondary
            horizontalAlignment: hero.textAlignment
            wrapMode: Text.WordWrap
        }
        Item { width: 1; height: 4; visible: namesLine.visible }
        StyledText {
            id: namesLine
            objectName: "heroNames"
            visible: hero.names.length > 0
            width: parent.width
            text: hero.names.join(hero.separator)
            textStyle: AppTextStyles.tuned(AppTextStyles.bodySmall, 13, 400)
            color: AppColors.textTertiary
            horizontalAlignment: hero.textAlignment
            wrapMode: Text.WordWrap
            maximumLineCount: 2
        }
        Item { width: 1; height: 20; visible: mainLoader.active }
        Loader {
            id: mainLoader
            objectName: "heroMainAction"
            width: parent.width
            focus: true
            active: hero.mainAction !== null
            sourceComponent: hero.mainAction
            onLoaded: {
                item.width = Qt.binding(() => mainLoader.width)
                item.focus = true
            }
        }
        Item { width: 1; height: 12; visible: actionRow.visible }
        // Every shown action takes an equal share of the width, all aligned to the top; Left and Right
        // move along the shown actions and leave the row at its ends.
        Row {
            id: actionRow
            objectName: "heroActions"
            readonly property var shown: {
                const items = []
                for (let i = 0; i < children.length; ++i) {
                    if (children[i].visible)
                        items.push(children[i])
                }
                return items
            }
            // Not on the shown ones: those follow the row's own visibility.
            visible: children.length > 0
            width: parent.width
            readonly property real share: shown.length > 0 ? width / shown.length : 0
            onChildrenChanged: {
                for (let i = 0; i < children.length; ++i)
                    children[i].width = Qt.binding(() => actionRow.share)
            }
            Keys.onPressed: (event) => {
                if (event.key !== Qt.Key_Left && event.key !== Qt.Key_Right)
                    return
                const index = shown.findIndex(item => item.activeFocus)
                const next = index + (event.key === Qt.Key_Right ? 1 : -1)
                if (index < 0 || next < 0 || next >= shown.length)
                    return
                shown[next].forceActiveFocus(Qt.TabFocusReason)
                event.accepted = true
            }
        }
        Item { width: 1; height: 16; visible: synopsisView.visible }
        ExpandableSynopsis {
            id: synopsisView
            objectName: "heroSynopsis"
            visible: text.length > 0
            width: parent.width
            text: hero.synopsis.trim()
        }
    }
}
