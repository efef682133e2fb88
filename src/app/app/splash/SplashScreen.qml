import QtQuick
import QtQuick.Controls.Basic
import Orvik

// Between the source gate and the main layout: the start-up progress while the bootstrap blocks, then
// a curtain over the freshly built content until its first screen is ready and the logo has landed
// (10 s at most). Keys never reach the covered content.
FocusScope {
    id: splash
    objectName: "splashScreen"

    // The update prompt around the main layout.
    property Component content: null
    property alias routeCurrent: splashModel.routeCurrent
    readonly property bool covered: splashModel.covered
    // "blocking", "covered", "lifting" or "open".
    readonly property string curtainState: splashModel.blocking ? "blocking"
                                         : !splashModel.curtainActive ? "open"
                                         : splashModel.lifted ? "lifting" : "covered"
    readonly property alias model: splashModel
    // A dialog over the splash offers the same choices: the splash's own buttons step aside meanwhile.
    property bool actionsHidden: false

    // The error state's "Manage sources": the owner opens the sources page and calls
    // `retryAfterSourceManagement` once it closed.
    signal manageSourcesRequested()

    function retryAfterSourceManagement() { splashModel.retry() }
    function reportContentReady() { splashModel.reportContentReady() }

    SplashScreenModel {
        id: splashModel
        reducedMotion: AppMotion.reduced
    }

    // Built as soon as start-up stops blocking, but it takes neither input nor focus while covered.
    Loader {
        id: contentLayer
        objectName: "splash-child"
        anchors.fill: parent
        active: !splashModel.blocking
        enabled: !splashModel.covered
        focus: active && !splashModel.covered
        sourceComponent: splash.content
        // A page pushed over the start-up route keeps its focus when the curtain lifts late.
        onLoaded: if (!splashModel.covered && splash.routeCurrent) item.forceActiveFocus()
    }
    Connections {
        target: splashModel
        function onCurtainChanged() {
            if (!splashModel.covered && splash.routeCurrent && contentLayer.item)
                contentLayer.item.forceActiveFocus()
        }
    }

    SplashBody {
        id: body
        objectName: "splash-body"
        anchors.fill: parent
        visible: splashModel.blocking || splashModel.curtainActive
        focus: splashModel.blocking || splashModel.covered
        opacity: splashModel.lifted ? 0 : 1
        enabled: !splashModel.lifted
        screen: splashModel
        actionsHidden: splash.actionsHidden
        onRetryRequested: splashModel.retry()
        onManageSourcesRequested: splash.manageSourcesRequested()
        onContinueOfflineRequested: splashModel.continueOffline()
        onLogoLanded: splashModel.reportLogoLanded()
        MotionBehavior on opacity {
            NumberAnimation { duration: 400; easing.type: Easing.OutCubic }
        }
        onOpacityChanged: if (opacity === 0 && splashModel.lifted) splashModel.fadeEnded()
    }
}
