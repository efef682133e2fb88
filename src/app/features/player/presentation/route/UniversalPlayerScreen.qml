import QtQuick
import QtQuick.Controls.Basic
import Orvik

// The player route page: nothing to play shows a black page that says so and closes; a movie, an
// episode or a catalogue stream waits on the resolver gate (black, with a spinner) and then plays what
// it found; anything else plays at once.
FocusScope {
    id: route
    objectName: "playerRoute"

    property PlayerRouteArguments request: null
    readonly property string choice: PlayerRouteChooser.choose(request)
    // The player guards its own leaving once it plays; the navigator asks it first.
    readonly property bool refusesPop: screenLoader.item !== null && screenLoader.item.refusesPop === true
    readonly property Item screen: screenLoader.item

    // The page on top takes the keys from the page that opened it. The push may end after the player
    // has opened a dialog (the resume question); the dialog keeps the keys then, or a Select held in it
    // would lose its release and with it the answer.
    focus: true
    Component.onCompleted: forceActiveFocus()
    StackView.onActivated: takeKeys()
    function takeKeys() {
        if (DialogRoutes.autofocusOnTop(route))
            forceActiveFocus()
    }

    function popRequested() {
        if (route.refusesPop)
            screenLoader.item.popRequested()
        else
            close(false)
    }
    function close(noStreamMessage) {
        if (noStreamMessage)
            AppSnackBar.error(AppTexts.l10n.noStreamAvailable)
        if (route.StackView.view && route.StackView.view.depth > 1)
            route.StackView.view.pop()
    }
    function popToFirst() {
        if (route.StackView.view)
            route.StackView.view.pop(null)
    }

    Rectangle { anchors.fill: parent; color: "black" }

    DownloadResolverGate {
        id: gate
        arguments: route.choice === "gate" ? route.request : null
        onFailed: (message) => {
            AppSnackBar.error(message)
            route.close(false)
        }
    }

    BusyIndicator {
        objectName: "playerRouteProgress"
        anchors.centerIn: parent
        running: visible
        visible: route.choice === "gate" && gate.resolving
        palette.dark: "white"
    }

    Loader {
        id: screenLoader
        anchors.fill: parent
        focus: true
        active: route.choice === "player" || (route.choice === "gate" && !gate.resolving)
        sourceComponent: EnginePlayerScreen {
            focus: true
            request: route.choice === "gate" ? gate.resolved : route.request
            onCloseRequested: (noStreamMessage) => route.close(noStreamMessage)
            onPopToFirstRequested: route.popToFirst()
        }
    }

    Timer {
        interval: 0
        running: route.choice === "invalid"
        onTriggered: route.close(true)
    }

    Component.onDestruction: PlayerNavigator.release(request)
}
