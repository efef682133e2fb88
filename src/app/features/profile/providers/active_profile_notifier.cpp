/*
 * Runs each load or switch as a coroutine that holds a number from m_generation, waits for the
 * repository and publishes only while that number is still the latest. setLoading, publish and
 * publishError set status, value and error together, so a listener of stateChanged never sees a
 * mix of two states. Changes to the profiles table go through followRow, which borrows the current
 * number instead of taking a new one.
 */
#include "features/profile/providers/active_profile_notifier.h"

#include "core/errors/error_description.h"
#include "features/profile/data/profile_repository.h"
#include "features/profile/domain/profile_errors.h"

#include <QPointer>
#include <QTimer>

ActiveProfileNotifier::ActiveProfileNotifier(ProfileRepository &repository, QObject *parent)
    : QObject(parent)
    , m_repository(repository)
{
    // The number is taken now, not when the timer fires: if setActiveProfile runs before the event
    // loop turns, the generation goes from 1 to 2 and load(1) returns without touching the
    // repository.
    const quint64 first = ++m_generation;
    QTimer::singleShot(0, this, [this, first] { load(first); });
    connect(&repository.database(), &AppDatabase::tablesChanged, this, [this](const QSet<QString> &tables) {
        if (tables.contains(QStringLiteral("profiles")))
            followRow();
    });
}

QString ActiveProfileNotifier::profileIdOrDefault() const
{
    return m_value ? QString::number(m_value->id) : QStringLiteral("default");
}

void ActiveProfileNotifier::setLoading()
{
    m_status = Status::loading;
    m_value.reset();
    m_error = nullptr;
    m_errorMessage.clear();
    emit stateChanged();
}

void ActiveProfileNotifier::publish(Profile profile)
{
    m_status = Status::value;
    m_value = std::move(profile);
    m_error = nullptr;
    m_errorMessage.clear();
    emit stateChanged();
}

void ActiveProfileNotifier::publishError(std::exception_ptr error)
{
    m_status = Status::error;
    m_value.reset();
    m_error = error;
    // Rethrowing is how the stored exception gets its type back: an AppException brings its own
    // message, anything else is put into words by ErrorDescription.
    try {
        std::rethrow_exception(error);
    } catch (const AppException &appError) {
        m_errorMessage = appError.message();
    } catch (...) {
        m_errorMessage = ErrorDescription(error).text;
    }
    emit stateChanged();
}

QCoro::Task<> ActiveProfileNotifier::load(quint64 generation)
{
    if (generation != m_generation)
        co_return;
    // A reload keeps the loaded profile until its answer: what follows the profile's id would be made
    // again for no profile, then for the same one (the start-up splash among them).
    if (!m_value)
        setLoading();
    // The notifier may be destroyed during the wait, so self is tested before m_generation, which
    // is a member, is read.
    const QPointer<ActiveProfileNotifier> self(this);
    std::exception_ptr failure;
    try {
        Profile profile = co_await m_repository.getActiveProfile();
        if (!self || generation != m_generation)
            co_return;
        publish(std::move(profile));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (self && generation == m_generation)
        publishError(failure);
}

// Published only when the row changed; a load or a switch started meanwhile publishes its own answer.
QCoro::Task<> ActiveProfileNotifier::followRow()
{
    if (!m_value || m_status != Status::value)
        co_return;
    // Read without advancing it, so following a row never cancels a load or switch under way. A
    // failed read below just leaves the shown profile in place.
    const quint64 generation = m_generation;
    const qint64 id = m_value->id;
    const QPointer<ActiveProfileNotifier> self(this);
    std::optional<Profile> row;
    try {
        row = co_await m_repository.getProfile(id);
    } catch (...) {
        co_return;
    }
    if (!self || generation != m_generation || !m_value || m_value->id != id || !row || *row == *m_value)
        co_return;
    publish(std::move(*row));
}

QCoro::Task<> ActiveProfileNotifier::refresh()
{
    co_await load(++m_generation);
}

QCoro::Task<> ActiveProfileNotifier::setActiveProfile(qint64 id)
{
    const quint64 generation = ++m_generation;
    // Choosing the profile already active is a reload of its row, not a switch.
    if (!m_value || m_value->id != id)
        setLoading();
    const QPointer<ActiveProfileNotifier> self(this);
    std::exception_ptr failure;
    try {
        m_repository.setActiveProfileId(id);
        const std::optional<Profile> row = co_await m_repository.getProfile(id);
        if (!self || generation != m_generation)
            co_return;
        // Caught by the handler below, so a missing row ends in publishError like a failed read.
        // The repository has already been given the id by then.
        if (!row)
            throw ProfileStateError(QStringLiteral("Active profile %1 not found.").arg(id));
        publish(*row);
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (self && generation == m_generation)
        publishError(failure);
}
