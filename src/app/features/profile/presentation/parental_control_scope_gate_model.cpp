/*
 * Decides whether a guarded screen is pending, open or locked by watching the active profile, its
 * parental PIN, its lock settings and the unlocks. Each change runs update(), which settles the
 * state anew from the values of that moment. Unlocking does not set the state itself: it asks for
 * access through the prompt, and the state follows when a watched provider signals. Until attach()
 * has made the watches, the state stays pending and no scope counts as locked.
 */
#include "features/profile/presentation/parental_control_scope_gate_model.h"

#include "core/l10n/app_texts.h"
#include "features/profile/presentation/profile_pin_dialog.h"

#include <QPointer>

ParentalControlScopeGateModel::ParentalControlScopeGateModel(QObject *parent)
    : QObject(parent)
{
}

ParentalControlScopeGateModel::~ParentalControlScopeGateModel() = default;

ProviderContainer &ParentalControlScopeGateModel::container() const
{
    return m_container ? *m_container : providerContainer();
}

void ParentalControlScopeGateModel::attach()
{
    // m_profile doubles as the mark of being attached, so a second call adds no second set of
    // watches. The container has to be set before this point, as the watches stay with the one
    // they were made from.
    if (m_profile)
        return;
    const auto changed = [this] { update(); };
    m_profile = std::make_unique<ProviderWatch<ActiveProfileNotifier>>(container(), activeProfileNotifierProvider,
                                                                       &ActiveProfileNotifier::stateChanged, changed);
    m_pin = std::make_unique<ProviderWatch<ParentalPinState>>(container(), currentProfileParentalControlPinProvider, &ParentalPinState::changed,
                                                              changed);
    m_settings = std::make_unique<ProviderWatch<ParentalControlSettingsState>>(container(), currentProfileParentalControlSettingsProvider,
                                                                               &ParentalControlSettingsState::changed, changed);
    m_unlocks = std::make_unique<ProviderWatch<ParentalControlUnlockNotifier>>(container(), parentalControlUnlockStateProvider,
                                                                               &ParentalControlUnlockNotifier::changed, changed);
    // A second watch on the same notifier, for its other signal: a lock being turned on is an
    // event, which the plain change signal does not tell apart.
    m_turnedOn = std::make_unique<ProviderWatch<ParentalControlUnlockNotifier>>(container(), parentalControlUnlockStateProvider,
                                                                                &ParentalControlUnlockNotifier::lockTurnedOn, [this] { lockTurnedOn(); });
    update();
}

void ParentalControlScopeGateModel::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    emit shownChanged();
    // Hiding the screen ends the exemptions, and a lock that is still on takes effect here.
    if (!shown && !m_keptOpen.isEmpty()) {
        m_keptOpen.clear();
        update();
    }
}

void ParentalControlScopeGateModel::lockTurnedOn()
{
    const auto &turnedOn = (*m_turnedOn)->lastTurnedOn();
    // This reads the state as last settled, so the signal has to come before update() turns it to
    // locked; a scope that was already locked is never exempted. The exemption shows at the next
    // update().
    if (turnedOn && m_shown && m_state == u"open" && m_settledProfile == turnedOn->first && m_scopes.contains(turnedOn->second))
        m_keptOpen.insert(turnedOn->second);
}

QVariantList ParentalControlScopeGateModel::scopes() const
{
    QVariantList list;
    for (const ParentalControlScope scope : m_scopes)
        list << int(scope);
    return list;
}

void ParentalControlScopeGateModel::setScopes(const QVariantList &scopes)
{
    QList<ParentalControlScope> next;
    for (const QVariant &scope : scopes)
        next << ParentalControlScope(scope.toInt());
    // The order counts: the same scopes in another order are a change. Before attach() the update
    // below does nothing, and attach() catches up with the scopes set here.
    if (next == m_scopes)
        return;
    m_scopes = next;
    emit scopesChanged();
    update();
}

QList<ParentalControlScope> ParentalControlScopeGateModel::lockedScopes() const
{
    if (!m_profile)
        return {};
    const std::optional<Profile> &profile = (*m_profile)->valueOrNull();
    const std::optional<QString> &pin = (*m_pin)->pin();
    // Without a profile or a PIN there is nothing to unlock with, so no scope is locked, whatever
    // the settings say.
    if (!profile || !pin || pin->isEmpty())
        return {};
    QList<ParentalControlScope> locked = ParentalControlRules::lockedScopes(m_scopes, (*m_settings)->settings(), (*m_unlocks)->state(), profile->id);
    locked.removeIf([this](ParentalControlScope scope) { return m_keptOpen.contains(scope); });
    return locked;
}

QString ParentalControlScopeGateModel::state() const
{
    return m_state;
}

void ParentalControlScopeGateModel::update()
{
    if (!m_profile)
        return;
    const std::optional<Profile> &profile = (*m_profile)->valueOrNull();
    const std::optional<qint64> profileId = profile ? std::optional<qint64>(profile->id) : std::nullopt;
    // While the profile or its PIN is read, neither the guarded screen nor the card shows; but the PIN
    // read again for the same settled profile, after a parental change, keeps what shows meanwhile.
    if ((*m_profile)->isLoading()) {
        m_state = QStringLiteral("pending");
        // Forgetting the settled profile makes the PIN read that may follow show as pending too,
        // even if the same profile comes back.
        m_settledProfile.reset();
    } else if ((*m_pin)->isLoading()) {
        if (!profileId || m_settledProfile != profileId)
            m_state = QStringLiteral("pending");
    } else {
        // Another profile gets a guarded screen of its own, never the one built for the last.
        if (m_settledProfile && m_settledProfile != profileId && m_state != u"pending") {
            // Two open profiles in a row would leave the state at "open" and bindings would see no
            // change; the signal sent with "pending" in between lets the screen be torn down
            // first.
            m_state = QStringLiteral("pending");
            m_keptOpen.clear();
            emit stateChanged();
        }
        m_state = lockedScopes().isEmpty() ? QStringLiteral("open") : QStringLiteral("locked");
        m_settledProfile = profileId;
    }
    // Sent even when the state is the same, because gateKey and message share this signal and can
    // change with the locked scopes, for instance from one locked scope to two.
    emit stateChanged();
}

QString ParentalControlScopeGateModel::gateKey() const
{
    return ParentalControlRules::gateKey(lockedScopes());
}

QString ParentalControlScopeGateModel::message() const
{
    return ParentalControlRules::gateMessage(AppTexts::instance().table(), lockedScopes());
}

void ParentalControlScopeGateModel::unlock()
{
    // A QCoro task starts at once and runs on when its handle is dropped; QML follows the outcome
    // through state and unlocking.
    unlockWithPin();
}

QCoro::Task<bool> ParentalControlScopeGateModel::unlockWithPin()
{
    // One prompt at a time: a second call while the first waits returns false without asking.
    if (m_unlocking)
        co_return false;
    m_unlocking = true;
    emit unlockingChanged();
    // The gate can be destroyed while the PIN is asked, so members are touched after the wait only
    // if this pointer still holds.
    const QPointer<ParentalControlScopeGateModel> self(this);
    ProfilePinPrompt &prompt = m_prompt ? *m_prompt : static_cast<ProfilePinPrompt &>(ProfilePinDialogs::instance());
    bool unlocked = false;
    std::exception_ptr failure;
    try {
        unlocked = co_await ensureParentalControlAccess(container(), prompt, m_scopes);
    } catch (...) {
        // Held back so that unlocking is cleared first; thrown on directly, the error would leave
        // the flag set and block later unlocks.
        failure = std::current_exception();
    }
    if (self) {
        m_unlocking = false;
        emit unlockingChanged();
    }
    if (failure)
        std::rethrow_exception(failure);
    co_return unlocked;
}
