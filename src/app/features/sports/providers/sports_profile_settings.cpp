/*
 * Keeps the settings of one profile in memory and writes each change through to the preferences. A
 * change updates the member, emits changed() and is then stored under m_profileId. load() fills
 * all members from the preferences, at construction and on each change of profile.
 */
#include "features/sports/providers/sports_profile_settings.h"

#include "core/providers/provider_watch.h"
#include "core/providers/value_holder.h"
#include "features/profile/providers/profile_providers.h"

#include <algorithm>

SportsProfileSettings::SportsProfileSettings(SportsPreferences &preferences, ProviderContainer &container, QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
{
    // Loads before it emits, so that slots already read the new profile's settings.
    m_profile = std::make_unique<ProviderWatch<ValueHolder>>(container, activeProfileIdIntProvider, &ValueHolder::valueChanged, [this] {
        load();
        emit changed();
    });
    // Needs m_profile, which load() dereferences, so the watch has to exist first.
    load();
}

SportsProfileSettings::~SportsProfileSettings() = default;

void SportsProfileSettings::toggleHideScores()
{
    m_hideScores = !m_hideScores;
    emit changed();
    m_preferences.setHideScores(m_profileId, m_hideScores);
}

bool SportsProfileSettings::follows(const QString &participantId) const
{
    return std::any_of(m_favorites.begin(), m_favorites.end(), [&](const SportsFavorite &favorite) { return favorite.id == participantId; });
}

void SportsProfileSettings::toggleFavorite(const SportsParticipant &participant, SportKind sport)
{
    // Only the id decides, not the sport: a participant already followed is removed even when
    // `sport` differs from the stored one.
    if (follows(participant.id))
        m_favorites.removeIf([&](const SportsFavorite &favorite) { return favorite.id == participant.id; });
    else
        m_favorites.append(SportsFavorite::of(participant, sport));
    emit changed();
    m_preferences.setFavorites(m_profileId, m_favorites);
}

void SportsProfileSettings::choose(const QString &eventKey, const std::optional<SportsChannelRow> &row)
{
    const std::optional<SportsChannelChoice> choice = row ? std::optional(SportsChannelChoice::of(*row)) : std::nullopt;
    // Removing first keeps at most one pick per event. With picks for A and B, choosing again for
    // A gives the order B, A.
    m_choices.removeIf([&](const auto &entry) { return entry.first == eventKey; });
    if (choice)
        m_choices.append({eventKey, *choice});
    emit changed();
    // Called for a cleared pick as well, with an empty choice.
    m_preferences.setChannelChoice(m_profileId, eventKey, choice);
}

void SportsProfileSettings::load()
{
    // Set first, because the three reads below use it as their key. A value that is not a number
    // gives 0.
    m_profileId = (*m_profile)->value().toLongLong();
    m_hideScores = m_preferences.hideScores(m_profileId);
    m_favorites = m_preferences.favorites(m_profileId);
    m_choices = m_preferences.channelChoices(m_profileId);
}
