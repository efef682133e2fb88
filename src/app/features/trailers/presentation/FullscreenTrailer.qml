import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Orvik

// A title's trailer with sound over the whole window, inside the application: black, the still
// picture until the video starts, one close button. Escape, Back or the button closes it. When the
// trailer cannot play here, the page closes by itself and the trailer opens outside (only as an https
// address of a known trailer host). `finished` follows once the page is gone and its player released;
// one page plays one trailer, so its opener makes a new one each time.
Popup {
    id: page
    objectName: "fullscreenTrailer"

    // {"kind": "movie"|"series", "id", "trailerKey"}
    property var target: ({})
    property string imageUrl: ""
    signal finished(bool launchedOutside, bool hadKey)

    function show(newTarget, newImageUrl) {
        target = newTarget
        imageUrl = newImageUrl || ""
        open()
    }

    parent: T.Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    padding: 0
    modal: true
    focus: true
    closePolicy: Popup.CloseOnPressOutside
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: AppMotion.reduced ? 0 : 200 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: AppMotion.reduced ? 0 : 200 } }
    T.Overlay.modal: Rectangle { color: "black" }
    background: Rectangle { color: "black" }

    // The focus goes back where it was when the page opened.
    property Item focusBefore: null
    onAboutToShow: focusBefore = parent ? parent.Window.activeFocusItem : null
    onAboutToHide: coordinator.close()
    onClosed: {
        if (focusBefore && focusBefore.visible)
            focusBefore.forceActiveFocus(Qt.OtherFocusReason)
        focusBefore = null
        coordinator.closed()
    }

    FullscreenTrailerCoordinator {
        id: coordinator
        onCloseRequested: page.close()
        onFinished: (launchedOutside, hadKey) => page.finished(launchedOutside, hadKey)
    }

    contentItem: FocusScope {
        focus: true
        Keys.onPressed: (event) => {
            if ((event.key === Qt.Key_Escape || event.key === Qt.Key_Back) && !event.isAutoRepeat) {
                event.accepted = true
                BackKeyRelease.takeReleaseOfCurrentKey()
                coordinator.close()
            }
        }

        TrailerPreviewPlayer {
            id: player
            objectName: "fullscreenTrailerPlayer"
            anchors.fill: parent
            controller: coordinator.controller
            target: page.target
            volume: 1
            startDelay: 0
            allowVideoOnly: false
            preferLightStream: false
            onTrailerKeyResolved: (key) => coordinator.keyResolved(key)
            onUnavailable: coordinator.fallBack()

            VideoSurface {
                anchors.fill: parent
                output: player.videoOutput
                fit: VideoSurface.Cover
                visible: player.videoOutput !== null
            }
        }

        // The still picture covers the video until its first frame, then fades away: the video view
        // must be drawn from the start for its player to get its output.
        Image {
            anchors.fill: parent
            visible: page.imageUrl.trim().length > 0
            source: visible ? page.imageUrl.trim() : ""
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            opacity: player.hasVideo ? 0 : 1
            Behavior on opacity { NumberAnimation { duration: AppMotion.reduced ? 0 : 800 } }
        }

        FocusableScaleWidget {
            id: closeButton
            objectName: "fullscreen-trailer-close"
            anchors { top: parent.top; right: parent.right; topMargin: 16 + Responsive.safePadding; rightMargin: 16 + Responsive.safePadding }
            width: 48
            height: 48
            borderRadius: 24
            focus: true
            tooltip: AppTexts.l10n.close
            Accessible.role: Accessible.Button
            Accessible.name: AppTexts.l10n.close
            onTapped: coordinator.close()
            Rectangle {
                anchors.fill: parent
                radius: 24
                color: closeButton.activeFocus ? Qt.rgba(1, 1, 1, 0.22) : Qt.rgba(0, 0, 0, 0.45)
                AppIconGlyph { anchors.centerIn: parent; codePoint: AppIcons.close; size: 22; color: "white" }
            }
        }
    }
}
