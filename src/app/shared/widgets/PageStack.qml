import QtQuick
import QtQuick.Controls.Basic
import Orvik

// A stack of pages whose page coming in takes none of the quick run of OKs that opened it: a remote's
// key repeat, sent as presses of their own, would otherwise press what the new page focuses (a film
// page's Play) right after the press that opened it.
StackView {
    id: stack
    onBusyChanged: ReflexActivationKeys.setPageArriving(stack, busy)
}
