#pragma once

// Where the arrows and back keys of the Live TV search field send the focus.
#include <QObject>
#include <QtQml/qqmlregistration.h>

class LiveTvKeys final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Move { Ignored, FocusRows, FocusHiddenToggle, FocusTop, FocusLeft };
    Q_ENUM(Move)

    static LiveTvKeys *create(class QQmlEngine *, class QJSEngine *) { return new LiveTvKeys; }

    // Down and the back keys leave for the rows; Right goes to the hidden-channels toggle when it is
    // offered, wherever the caret stands; Left to the control before the field; Up to the top navigation.
    // Every other key edits the text.
    Q_INVOKABLE static Move searchFieldKey(int key, bool hiddenToggleOffered);

private:
    LiveTvKeys() = default;
};
