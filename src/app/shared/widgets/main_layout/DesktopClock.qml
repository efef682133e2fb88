import QtQuick
import Orvik

// The clock of the desktop top navigation, renewed at each minute boundary.
Text {
    MinuteClock { id: clock }

    text: clock.text
    font.family: "Inter"
    font.pixelSize: 15
    font.weight: Font.Bold
    font.letterSpacing: 0.2
    lineHeight: 1.4
    color: "white"
}
