import QtQuick
import Orvik

// The clock of the desktop top navigation, renewed at each minute boundary, in the active profile's
// clock format.
Text {
    ProviderHandle {
        id: formatHandle
        provider: "clockTimeFormat"
    }
    MinuteClock {
        id: clock
        format: formatHandle.holder ? formatHandle.holder.value : "24h"
    }

    text: clock.text
    font.family: "Inter"
    font.pixelSize: 15
    font.weight: Font.Bold
    font.letterSpacing: 0.2
    lineHeight: 1.4
    color: "white"
}
