#pragma once

// The keys of the search query field. With activation `onFocus` (the Windows build) the field is editable
// whenever it has focus; with `onSelect` it stays read-only until a select key or a tap starts editing, and
// an arrow or back key ends it. In both, Up leaves for the top navigation, Down goes to the first result,
// and back clears or leaves the field.
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

enum class SearchFieldImeActivation { onFocus, onSelect };

class SearchQueryFieldKeys {
public:
    enum class Action { none, navigateUp, requestResults, clear, moveFocusLeft, moveFocusRight, hideKeyboardAndLeave };

    struct Outcome {
        bool handled = false;
        Action action = Action::none;

        friend bool operator==(const Outcome &, const Outcome &) = default;
    };

    explicit SearchQueryFieldKeys(SearchFieldImeActivation activation = SearchFieldImeActivation::onFocus) : m_activation(activation) {}

    SearchFieldImeActivation activation() const { return m_activation; }
    void setActivation(SearchFieldImeActivation activation);
    bool editing() const { return m_editing; }
    bool readOnly() const { return m_activation == SearchFieldImeActivation::onSelect && !m_editing; }

    // A key-down or repeat; `keyboardVisible` is whether the on-screen keyboard shows.
    Outcome keyDown(int key, const QString &text, bool keyboardVisible, bool android = false);
    // True when the key-up is the one of the select press that started editing.
    bool keyUp(int key);
    // A tap (onSelect) or the field's own start of editing; the field has focus then.
    void enterEditing();
    void exitEditing();
    void focusLost() { exitEditing(); }
    // The on-screen keyboard was closed (onSelect).
    void keyboardClosed() { exitEditing(); }

private:
    SearchFieldImeActivation m_activation;
    bool m_editing = false;
    bool m_swallowSelectKeyUp = false;
};

// The rules above as the QML field uses them.
class SearchQueryFieldKeyHandler : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool selectActivation READ selectActivation WRITE setSelectActivation NOTIFY stateChanged)
    Q_PROPERTY(bool editing READ editing NOTIFY stateChanged)
    Q_PROPERTY(bool readOnly READ readOnly NOTIFY stateChanged)

public:
    // What `keyDown` gives: the key goes on (`ignored`), or is stopped and then calls for this action.
    enum KeyResult { Ignored = -1, Handled, NavigateUp, RequestResults, Clear, MoveFocusLeft, MoveFocusRight, HideKeyboardAndLeave };
    Q_ENUM(KeyResult)

    using QObject::QObject;

    bool selectActivation() const { return m_keys.activation() == SearchFieldImeActivation::onSelect; }
    void setSelectActivation(bool select);
    bool editing() const { return m_keys.editing(); }
    bool readOnly() const { return m_keys.readOnly(); }

    Q_INVOKABLE int keyDown(int key, const QString &text, bool keyboardVisible);
    Q_INVOKABLE bool keyUp(int key);
    Q_INVOKABLE void enterEditing();
    Q_INVOKABLE void exitEditing();

signals:
    void stateChanged();

private:
    template<typename Change>
    void change(Change &&apply);

    SearchQueryFieldKeys m_keys;
};
