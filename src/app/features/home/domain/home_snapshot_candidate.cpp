/*
 * Decides whether a capture of the home replaces the stored snapshot. The constructor indexes the
 * outcomes by rail, then evaluate() runs in three steps: it checks the required rails, builds one
 * rail per key in kHomeRailKeys order, and asks the finished snapshot whether it can be painted.
 * The first failing step returns its rejection, and nothing in the candidate changes, so it can be
 * evaluated again.
 */
#include "features/home/domain/home_snapshot_candidate.h"

#include <array>

namespace {

constexpr std::array kRequiredRails{HomeRailKey::popularMovies, HomeRailKey::popularSeries,
                                    HomeRailKey::recentlyAddedMovies, HomeRailKey::recentlyAddedSeries};

} // namespace

QString homeSnapshotRejectionName(HomeSnapshotRejection rejection)
{
    return rejection == HomeSnapshotRejection::requiredSectionFailed ? QStringLiteral("requiredSectionFailed")
                                                                      : QStringLiteral("notRenderable");
}

HomeSnapshotCandidate::HomeSnapshotCandidate(QDateTime capturedAt, std::optional<HomeSpotlightSnapshot> spotlight,
                                             const QList<HomeSectionOutcome> &outcomes)
    : m_capturedAt(capturedAt.toUTC())
    , m_spotlight(std::move(spotlight))
{
    for (const HomeSectionOutcome &outcome : outcomes)
        m_outcomes.insert_or_assign(outcome.key, outcome);
}

HomeSnapshotDecision HomeSnapshotCandidate::evaluate(const std::optional<HomeSnapshot> &previous) const
{
    // This runs before any carry-over, so a previous snapshot never stands in for a required rail.
    // A rail without an outcome counts as failed; one that loaded an empty list passes.
    for (const HomeRailKey key : kRequiredRails) {
        const auto outcome = m_outcomes.find(key);
        if (outcome == m_outcomes.end() || outcome->second.status == HomeSectionStatus::failed)
            return HomeSnapshotRejection::requiredSectionFailed;
    }
    HomeSnapshot snapshot;
    snapshot.capturedAt = m_capturedAt;
    snapshot.spotlight = m_spotlight;
    for (const HomeRailKey key : kHomeRailKeys) {
        const auto outcome = m_outcomes.find(key);
        if (outcome != m_outcomes.end() && outcome->second.status == HomeSectionStatus::loaded) {
            snapshot.rails.append({key, HomeRailOrigin::loaded, m_capturedAt, outcome->second.items});
            continue;
        }
        const std::optional<HomeRailSnapshot> kept = previous ? previous->railFor(key) : std::nullopt;
        // The kept rail keeps its own capture time: carried over through several captures, it
        // still tells when its items were really loaded.
        if (kept)
            snapshot.rails.append({key, HomeRailOrigin::carriedOver, kept->capturedAt, kept->items});
        else
            snapshot.rails.append({key, HomeRailOrigin::skipped, m_capturedAt, {}});
    }
    if (!snapshot.isRenderable())
        return HomeSnapshotRejection::notRenderable;
    return snapshot;
}
