/*
 * Decides for each key whether the search field stops it and what the page should do next, as a
 * small state machine over activation, editing and a pending select release. SearchQueryFieldKeys
 * holds the rules, and SearchQueryFieldKeyHandler passes calls on and tells QML when a visible
 * property differs. After a select press that starts editing, the matching keyUp or an exitEditing
 * has to follow to end the swallowing.
 */
#include "features/search/presentation/search_query_field_keys.h"

#include "core/input/remote_keys.h"
#include "core/search/search_policy.h"

#include <Qt>

void SearchQueryFieldKeys::setActivation(SearchFieldImeActivation activation)
{
    // Editing is tracked only in onSelect mode, so leaving that mode clears it; enterEditing keeps
    // the same rule.
    m_activation = activation;
    if (activation != SearchFieldImeActivation::onSelect)
        m_editing = false;
}

void SearchQueryFieldKeys::enterEditing()
{
    if (m_activation == SearchFieldImeActivation::onSelect)
        m_editing = true;
}

void SearchQueryFieldKeys::exitEditing()
{
    m_editing = false;
    m_swallowSelectKeyUp = false;
}

SearchQueryFieldKeys::Outcome SearchQueryFieldKeys::keyDown(int key, const QString &text, bool keyboardVisible, bool android)
{
    // Taken before exitEditing runs, because the branches below depend on whether the field was
    // being edited when the key arrived.
    const bool wasEditing = m_editing;
    const bool selectMode = m_activation == SearchFieldImeActivation::onSelect;
    if (wasEditing && (remote_keys::isDirectionalKey(key) || remote_keys::isBackKey(key)))
        exitEditing();
    if (remote_keys::isSelectKey(key)) {
        // This press is stopped, so its release must be stopped too, which keyUp does once. A
        // select key during editing goes on to the field.
        if (selectMode && !wasEditing) {
            m_swallowSelectKeyUp = true;
            m_editing = true;
            return {true, Action::none};
        }
        return {};
    }
    // While editing, the first Up only ends editing and the second one navigates. In onFocus mode
    // wasEditing is false, so the first Up navigates.
    if (key == Qt::Key_Up)
        return wasEditing ? Outcome() : Outcome{true, Action::navigateUp};
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
        if (selectMode && !wasEditing)
            return {true, key == Qt::Key_Left ? Action::moveFocusLeft : Action::moveFocusRight};
        return {};
    }
    if (key == Qt::Key_Down)
        return SearchPolicy::isMeaningful(text) ? Outcome{true, Action::requestResults} : Outcome();
    if (remote_keys::isBackKey(key)) {
        // Back on "abc" clears the text, whether or not it was being edited. On an empty field it
        // is stopped only if it ended editing, so the next back goes on.
        if (selectMode) {
            if (!text.isEmpty())
                return {true, Action::clear};
            return {wasEditing, Action::none};
        }
        return {!android || keyboardVisible, Action::hideKeyboardAndLeave};
    }
    return {};
}

bool SearchQueryFieldKeys::keyUp(int key)
{
    if (m_swallowSelectKeyUp && remote_keys::isSelectKey(key)) {
        m_swallowSelectKeyUp = false;
        return true;
    }
    return false;
}

template<typename Change>
void SearchQueryFieldKeyHandler::change(Change &&apply)
{
    // readOnly follows from these two values, so comparing them covers all three properties.
    const bool wasEditing = m_keys.editing();
    const bool wasSelect = selectActivation();
    apply();
    if (wasEditing != m_keys.editing() || wasSelect != selectActivation())
        emit stateChanged();
}

void SearchQueryFieldKeyHandler::setSelectActivation(bool select)
{
    change([&] { m_keys.setActivation(select ? SearchFieldImeActivation::onSelect : SearchFieldImeActivation::onFocus); });
}

int SearchQueryFieldKeyHandler::keyDown(int key, const QString &text, bool keyboardVisible)
{
    SearchQueryFieldKeys::Outcome outcome;
#ifdef Q_OS_ANDROID
    constexpr bool android = true;
#else
    constexpr bool android = false;
#endif
    change([&] { outcome = m_keys.keyDown(key, text, keyboardVisible, android); });
    if (!outcome.handled)
        return Ignored;
    switch (outcome.action) {
    case SearchQueryFieldKeys::Action::none: return Handled;
    case SearchQueryFieldKeys::Action::navigateUp: return NavigateUp;
    case SearchQueryFieldKeys::Action::requestResults: return RequestResults;
    case SearchQueryFieldKeys::Action::clear: return Clear;
    case SearchQueryFieldKeys::Action::moveFocusLeft: return MoveFocusLeft;
    case SearchQueryFieldKeys::Action::moveFocusRight: return MoveFocusRight;
    case SearchQueryFieldKeys::Action::hideKeyboardAndLeave: return HideKeyboardAndLeave;
    }
    return Handled;
}

bool SearchQueryFieldKeyHandler::keyUp(int key)
{
    // Needs no change(): only the swallow flag can differ here, and no property shows it.
    return m_keys.keyUp(key);
}

void SearchQueryFieldKeyHandler::enterEditing()
{
    change([&] { m_keys.enterEditing(); });
}

void SearchQueryFieldKeyHandler::exitEditing()
{
    change([&] { m_keys.exitEditing(); });
}
