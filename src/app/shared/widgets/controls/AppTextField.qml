import QtQuick
import QtQuick.Controls.Basic
import Orvik

// The base of the player's text fields: a line of at most TextFieldLimits.Line characters unless the
// field says what it holds.
TextField {
    maximumLength: TextFieldLimits.Line
}
