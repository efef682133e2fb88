import QtQuick
import Orvik

// Shows a PIN dialog for every PIN that C++ asks for (entering a profile, opening its editor, parental
// control). One host sits at the top of the signed-in views.
Item {
    id: host

    // What the dialogs blur behind them.
    property Item backdrop: null

    Component {
        id: dialogComponent
        ProfilePinDialog {}
    }

    Connections {
        target: ProfilePinDialogs
        function onRequested(request) {
            const dialog = dialogComponent.createObject(host, {request: request, backdropSource: host.backdrop})
            dialog.open()
        }
    }
}
