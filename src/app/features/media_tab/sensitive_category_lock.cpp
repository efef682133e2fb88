/*
 * Answers whether sensitive content is locked for the current profile, and asks for access to it.
 * SensitiveCategoryLock brings this to a view: setGroups() gives it the names, and attach() binds
 * it to a container, before which locked() is false. The shown names are worked out at each call
 * from the groups and the lock, and namesChanged() is emitted when either changes.
 */
#include "features/media_tab/sensitive_category_lock.h"

#include "core/providers/value_holder.h"
#include "features/profile/presentation/profile_pin_dialog.h"
#include "features/profile/providers/parental_control_providers.h"

#include <QPointer>

bool sensitiveContentLocked(ProviderContainer &container)
{
    return container.read(currentProfileTvSensitiveContentLockedProvider)->value().toBool();
}

QSet<QString> lockedSensitiveGroups(bool locked, const QStringList &groups)
{
    if (!locked)
        return {};
    const QStringList sensitive = sensitiveCategoryNames(groups);
    return {sensitive.begin(), sensitive.end()};
}

QCoro::Task<bool> requestSensitiveContentAccess(ProviderContainer &container, ProfilePinPrompt *prompt)
{
    // A null prompt means the shared PIN dialog.
    ProfilePinPrompt &asking = prompt ? *prompt : static_cast<ProfilePinPrompt &>(ProfilePinDialogs::instance());
    try {
        co_return co_await ensureParentalControlAccess(container, asking, {ParentalControlScope::sensitiveContent});
    } catch (...) {
        // An error counts as a refusal, so the caller has one false to handle.
        co_return false;
    }
}

SensitiveCategoryLock::SensitiveCategoryLock(QObject *parent)
    : QObject(parent)
{
}

SensitiveCategoryLock::~SensitiveCategoryLock() = default;

void SensitiveCategoryLock::attach()
{
    // A container that is already set is kept; the application's own is the default.
    ProviderContainer &container = m_container ? *m_container : providerContainer();
    m_container = &container;
    m_locked = std::make_unique<ProviderWatch<ValueHolder>>(container, currentProfileTvSensitiveContentLockedProvider,
                                                            &ValueHolder::valueChanged, [this] { emit namesChanged(); });
    emit namesChanged();
}

void SensitiveCategoryLock::setGroups(const QStringList &groups)
{
    if (groups == m_groups)
        return;
    m_groups = groups;
    emit groupsChanged();
    emit namesChanged();
}

bool SensitiveCategoryLock::locked() const
{
    return m_locked && m_locked->holder()->value().toBool();
}

QStringList SensitiveCategoryLock::names() const
{
    return locked() ? redactSensitiveCategoryNames(m_groups) : m_groups;
}

QStringList SensitiveCategoryLock::namesWithoutLocked() const
{
    // Works on a copy, as m_groups must keep the locked names for when the lock opens.
    QStringList names = m_groups;
    if (locked())
        names.removeIf([](const QString &name) { return isSensitiveCategoryName(name); });
    return names;
}

void SensitiveCategoryLock::requestAccess()
{
    requestAccessNow();
}

QCoro::Task<> SensitiveCategoryLock::requestAccessNow()
{
    // The object may be destroyed while the PIN is being asked for, so members are used only
    // before the await and the signal goes through this pointer.
    const QPointer<SensitiveCategoryLock> self(this);
    if (!m_container)
        co_return;
    const bool granted = co_await requestSensitiveContentAccess(*m_container, m_prompt);
    if (granted && self)
        emit self->accessGranted();
}
