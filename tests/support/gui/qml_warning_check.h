#pragma once

// A GUI test fails on any error or warning that the QML engine raises in the application's own QML
// files (the Orvik module and the tests' fixtures): such a line is a broken binding or a null object
// that the screen hides, not noise.
#include <QQmlError>
#include <QQmlEngine>

namespace gui {

bool isOwnQmlWarning(const QQmlError &warning);
// Every own warning of `engine` from now on is a failure of the test that runs.
void failTestOnOwnQmlWarnings(QQmlEngine &engine);

} // namespace gui
