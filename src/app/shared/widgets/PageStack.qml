import QtQuick
import QtQuick.Controls.Basic
import Orvik

// A stack of pages whose page coming in takes none of the quick run of OKs that opened it: a remote's
// key repeat, sent as presses of their own, would otherwise press what the new page focuses (a film
// page's Play) right after the press that opened it. A page closed after a resize gives the focus back
// to a control in sight: the resize may have rebuilt the views beneath, and the control they had is gone.
StackView {
    id: stack

    // The depth and the size when the last change of pages had settled.
    property int settledDepth: 0
    property size settledSize: Qt.size(width, height)
    function settle() {
        if (busy)
            return
        if (depth < settledDepth && (width !== settledSize.width || height !== settledSize.height))
            VisibleFocus.restoreIn(stack)
        settledDepth = depth
        settledSize = Qt.size(width, height)
    }
    onBusyChanged: {
        ReflexActivationKeys.setPageArriving(stack, busy)
        settle()
    }
    // A change without a transition settles at once.
    onDepthChanged: Qt.callLater(stack.settle)
}
