import QtQuick
import QtQuick.Controls.Basic
import Qt5Compat.GraphicalEffects
import Orvik

// Three pages shown once, on the very first start, before the sign-in screen. "Skip", "Get started" and
// Back on the first page finish it; Back on a later page returns one page.
AccountPage {
    id: screen
    objectName: "firstLaunchTutorial"

    signal finished()

    readonly property int currentIndex: pageList.currentIndex
    property bool moving: false
    property bool done: false
    readonly property var pages: FirstLaunchTutorialLayout.pages
    readonly property bool lastPage: currentIndex === pages.length - 1
    readonly property real margin: FirstLaunchTutorialLayout.outerMargin(height)

    function moveTo(index) {
        if (moving || done || index < 0 || index >= pages.length)
            return
        moving = true
        moveEnd.restart()
        pageList.currentIndex = index
    }

    function finish() {
        if (done)
            return
        done = true
        finished()
    }

    function back() {
        if (currentIndex === 0)
            finish()
        else
            moveTo(currentIndex - 1)
    }

    Component.onCompleted: primaryButton.forceActiveFocus()
    Keys.onEscapePressed: back()
    Keys.onBackPressed: back()

    // A move lasts as long as the page animation; another one meanwhile is ignored.
    Timer {
        id: moveEnd
        interval: 220
        onTriggered: screen.moving = false
    }

    Item {
        id: topRow
        x: screen.margin
        y: screen.margin
        width: parent.width - 2 * screen.margin
        height: 64

        AccountBrandMark { size: 64 }
        AccountLinkButton {
            objectName: "tutorialSkip"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: AppTexts.l10n.tutorialSkip
            fontSize: 16
            onClicked: screen.finish()
        }
    }

    ListView {
        id: pageList
        objectName: "tutorialPages"
        anchors.top: topRow.bottom
        anchors.topMargin: 16
        anchors.bottom: indicator.top
        anchors.bottomMargin: 16
        x: screen.margin
        // Never empty: a view without width would pick another current page while the window is made.
        width: Math.max(1, parent.width - 2 * screen.margin)
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        preferredHighlightBegin: 0
        preferredHighlightEnd: width
        highlightMoveDuration: 220
        highlightMoveVelocity: -1
        keyNavigationEnabled: false
        currentIndex: 0
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        interactive: !screen.done
        model: screen.pages
        onWidthChanged: positionViewAtIndex(currentIndex, ListView.Beginning)

        delegate: Item {
            id: page
            required property var modelData
            required property int index
            readonly property bool wide: FirstLaunchTutorialLayout.isWide(pageList.width, pageList.height)

            width: pageList.width
            height: pageList.height

            Flickable {
                id: texts
                x: 0
                width: page.wide ? parent.width * 2 / 5 : parent.width
                height: page.wide ? parent.height : textColumn.height
                contentHeight: textColumn.height
                clip: true
                anchors.verticalCenter: page.wide ? parent.verticalCenter : undefined

                Column {
                    id: textColumn
                    width: parent.width
                    y: page.wide ? Math.max(0, (texts.height - height) / 2) : 0
                    spacing: 12

                    StyledText {
                        width: parent.width
                        text: page.modelData.title
                        textStyle: AppTextStyles.h1
                        horizontalAlignment: page.wide ? Text.AlignLeft : Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        Accessible.role: Accessible.Heading
                    }
                    StyledText {
                        width: parent.width
                        text: page.modelData.body
                        textStyle: AppTextStyles.bodyLarge
                        color: AppColors.textSecondary
                        horizontalAlignment: page.wide ? Text.AlignLeft : Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        elide: Text.ElideNone
                    }
                    StyledText {
                        visible: page.modelData.notice !== ""
                        width: parent.width
                        text: page.modelData.notice
                        textStyle: AppTextStyles.bodyMedium
                        color: AppColors.accent
                        horizontalAlignment: page.wide ? Text.AlignLeft : Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        elide: Text.ElideNone
                    }
                }
            }

            Item {
                x: page.wide ? texts.width + 32 : 0
                y: page.wide ? 0 : texts.height + 16
                width: page.wide ? parent.width - texts.width - 32 : parent.width
                height: page.wide ? parent.height : parent.height - texts.height - 16

                Image {
                    id: picture
                    anchors.centerIn: parent
                    readonly property real ratio: implicitHeight > 0 ? implicitWidth / implicitHeight : 16 / 9
                    width: Math.min(parent.width, parent.height * ratio)
                    height: width / ratio
                    source: FirstLaunchTutorialLayout.pictureUrl(page.modelData, Responsive.isDesktop, page.wide)
                    sourceSize.width: page.wide ? 2560 : 1440
                    fillMode: Image.PreserveAspectFit
                    smooth: true
                    mipmap: true
                    visible: false
                }
                Rectangle {
                    id: pictureMask
                    anchors.fill: picture
                    radius: 8
                    visible: false
                }
                OpacityMask {
                    anchors.fill: picture
                    source: picture
                    maskSource: pictureMask
                    Accessible.role: Accessible.Graphic
                    Accessible.name: page.modelData.title
                }
            }
        }
    }

    Row {
        id: indicator
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: bottomRow.top
        anchors.bottomMargin: 16
        spacing: 8
        Accessible.role: Accessible.StaticText
        Accessible.name: AppTexts.l10n.tutorialPageIndicator(screen.currentIndex + 1, screen.pages.length)

        Repeater {
            model: screen.pages.length
            Rectangle {
                required property int index
                width: index === screen.currentIndex ? 24 : 8
                height: 8
                radius: 4
                color: index === screen.currentIndex ? AppColors.accent : AppColors.withOpacity(AppColors.textTertiary, 0.5)
                Accessible.ignored: true
                Behavior on width { NumberAnimation { duration: 160 } }
            }
        }
    }

    Item {
        id: bottomRow
        x: screen.margin
        width: parent.width - 2 * screen.margin
        height: 48
        anchors.bottom: parent.bottom
        anchors.bottomMargin: screen.margin

        AccountLinkButton {
            objectName: "tutorialBack"
            visible: screen.currentIndex > 0
            anchors.verticalCenter: parent.verticalCenter
            text: AppTexts.l10n.tutorialBack
            fontSize: 16
            onClicked: screen.moveTo(screen.currentIndex - 1)
        }
        AccountButton {
            id: primaryButton
            objectName: "tutorialNext"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(144, implicitWidth)
            text: screen.lastPage ? AppTexts.l10n.tutorialGetStarted : AppTexts.l10n.tutorialNext
            onClicked: screen.lastPage ? screen.finish() : screen.moveTo(screen.currentIndex + 1)
        }
    }
}
