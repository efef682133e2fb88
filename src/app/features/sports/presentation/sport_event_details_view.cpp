/*
 * Turns an event and its channel offers into the map that the details of the event are drawn from.
 * sportEventDetails starts from the event card's map and inserts title, channel entries, hint and
 * buttons over it, so a key set here replaces the card's. Each entry gets its reason from
 * sportsChannelReason, where the user's pick outranks the kind of match. Nothing is stored between
 * calls.
 */
#include "features/sports/presentation/sport_event_details_view.h"

#include "features/sports/domain/sports_names.h"
#include "features/sports/presentation/sport_event_view.h"
#include "features/sports/presentation/sports_labels.h"

namespace {

// Gives "time · title"; without a start the title stands alone, and without a title the result is
// empty even when a start is known.
QString programmeText(const SportsEventChannel &entry)
{
    if (!entry.programmeTitle)
        return {};
    if (!entry.programmeStart)
        return *entry.programmeTitle;
    return SportsLabels::time(*entry.programmeStart) + QStringLiteral(" · ") + *entry.programmeTitle;
}

QVariantList followButtons(const AppLocalizations &texts, const SportsEvent &event, const QSet<QString> &followedIds)
{
    QVariantList buttons;
    const std::pair<QString, const std::optional<SportsParticipant> *> sides[] = {{QStringLiteral("home"), &event.home},
                                                                                 {QStringLiteral("away"), &event.away}};
    for (const auto &[side, participant] : sides) {
        // A side that is missing or still a placeholder gets no button, so the result holds zero,
        // one or two of them.
        if (!*participant || (*participant)->isPlaceholder())
            continue;
        const bool following = followedIds.contains((*participant)->id);
        const QString name = SportsNames::compactName(**participant);
        buttons.append(QVariantMap{{"side", side}, {"following", following},
                                   {"label", following ? texts.sportsUnfollow(name) : texts.sportsFollow(name)}});
    }
    return buttons;
}

} // namespace

QString sportsChannelReason(const AppLocalizations &texts, const SportsEventChannel &entry, bool picked, SportKind sport)
{
    if (picked)
        return texts.sportsReasonPicked();
    switch (entry.kind) {
    case SportsMatchKind::eventChannel:
        return SportsLabels::eventChannelReason(texts, sport);
    case SportsMatchKind::rights:
        // The rights holder is named as such: it is not one of the user's channels.
        return entry.broadcasterName ? texts.sportsReasonProbable(*entry.broadcasterName) : texts.sportsReasonProbableUnnamed();
    case SportsMatchKind::guide:
        // Guide matches leave the switch so that the confidence picks between the two wordings
        // below.
        break;
    }
    return entry.confidence == SportsMatchConfidence::possible ? texts.sportsReasonPossible(programmeText(entry))
                                                               : texts.sportsReasonGuide(programmeText(entry));
}

QVariantMap sportEventDetails(const AppLocalizations &texts, const SportsEvent &event, const SportEventDetailsInputs &inputs)
{
    QVariantMap details = sportsEventCard(texts, event, inputs.competition, inputs.hideScores, {}, false);
    QVariantList entries;
    for (qsizetype i = 0; i < inputs.entries.size(); ++i) {
        const SportsEventChannel &entry = inputs.entries[i];
        // Only the first entry can be the pick, so the caller must keep it at the front; otherwise
        // another channel is shown with the pick's reason.
        const bool picked = inputs.hasPick && i == 0;
        entries.append(QVariantMap{{"name", entry.name()},
                                   {"logo", entry.row.logo.value_or(QString())},
                                   {"reason", sportsChannelReason(texts, entry, picked, event.sport)},
                                   {"possible", !picked && entry.confidence == SportsMatchConfidence::possible}});
    }
    // A running search outranks the rest, even when there are entries; with entries and no search
    // the hint stays empty.
    QString hint;
    if (inputs.searching)
        hint = texts.sportsLookingForChannels();
    else if (entries.isEmpty())
        hint = inputs.window == SportsChannelWindow::later ? SportsLabels::channelOnEventDayHint(texts, event.sport)
                                                           : texts.sportsNoChannelAnnounces();
    // Without both sides the title is the card's sessionTitle, so the card's map must already be
    // in place here.
    details.insert("title", event.home && event.away
                                ? texts.sportsVersus(SportsNames::displayName(*event.home), SportsNames::displayName(*event.away))
                                : details.value("sessionTitle").toString());
    details.insert("entries", entries);
    details.insert("hint", hint);
    details.insert("searching", inputs.searching);
    details.insert("hasPick", inputs.hasPick);
    details.insert("pickLabel", entries.isEmpty() ? texts.sportsPickChannel() : texts.sportsPickAnotherChannel());
    details.insert("follows", followButtons(texts, event, inputs.followedIds));
    details.insert("whereToWatch", texts.sportsWhereToWatch());
    return details;
}
