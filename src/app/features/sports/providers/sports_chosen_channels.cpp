/*
 * Turns the picks for the shown events into channel rows. follow() reduces its arguments to one
 * Inputs value and starts a lookup only when that differs from the last; resolveAgain() repeats
 * the lookup with the same inputs. The rows are replaced together once the lookup ends, so of()
 * answers from the previous one until then.
 */
#include "features/sports/providers/sports_chosen_channels.h"

#include "core/services/diagnostics_service.h"

#include <QPointer>

namespace {

const QString kCategory = QStringLiteral("SportHub");

} // namespace

SportsChosenChannels::SportsChosenChannels(Resolve resolve, QObject *parent)
    : QObject(parent)
    , m_resolve(std::move(resolve))
{
}

SportsChosenChannels::~SportsChosenChannels() = default;

void SportsChosenChannels::follow(const QStringList &eventIds, const SportsChannelChoices &choices, qint64 profileId,
                                  const SportsChannelVisibility &visibility)
{
    Inputs inputs{{}, profileId, visibility};
    // Picks of other events are left out before comparing, so changing one of them starts no
    // lookup.
    for (const auto &entry : choices) {
        if (eventIds.contains(entry.first))
            inputs.choices.append(entry);
    }
    if (m_inputs == inputs)
        return;
    m_inputs = std::move(inputs);
    resolveAgain();
}

void SportsChosenChannels::resolveAgain()
{
    if (!m_inputs)
        return;
    // Raised even when there is nothing to look up: a lookup still running then counts as outdated
    // and cannot bring back rows cleared below.
    const quint64 generation = ++m_generation;
    if (m_inputs->choices.isEmpty() || m_inputs->profileId <= 0) {
        if (!m_rows.isEmpty()) {
            m_rows.clear();
            emit changed();
        }
        return;
    }
    resolve(generation);
}

std::optional<SportsChannelRow> SportsChosenChannels::of(const QString &eventId) const
{
    const auto found = m_rows.constFind(eventId);
    return found == m_rows.cend() ? std::nullopt : std::optional<SportsChannelRow>(*found);
}

QCoro::Task<> SportsChosenChannels::resolve(quint64 generation)
{
    const QPointer<SportsChosenChannels> self(this);
    // Works on copies, because follow() may replace m_inputs during the wait, and the callable has
    // to stay alive for its task even if this object is destroyed.
    const Resolve resolve = m_resolve;
    SportsChannelChoices choices = m_inputs->choices;
    const qint64 profileId = m_inputs->profileId;
    QHash<QString, SportsChannelRow> rows;
    try {
        rows = co_await resolve(std::move(choices), profileId);
    } catch (...) {
        // `rows` stays empty after a failure, so a current lookup that fails clears the earlier
        // rows.
        diagnostics().warning(kCategory, QStringLiteral("[SPORT-HUB] picked channels unreadable"), std::nullopt, std::current_exception());
    }
    if (!self || generation != m_generation)
        co_return;
    // Filtered after the wait with the visibility in m_inputs, which is still the one of this
    // lookup: a change of it through follow() would have raised the generation.
    rows.removeIf([this](const auto &entry) { return !m_inputs->visibility.allows(entry.value()); });
    m_rows = std::move(rows);
    emit changed();
}
