/*
 * Loads a day of events, pairs it with channels and turns both into QVariant maps for the view.
 * attach() has to run first: until it has found its services the helper objects stay null, and the
 * methods that need them return early or give empty values. A day change runs loadDay, which shows
 * the cached copy and starts fetchDay; the day then goes to m_matches and m_chosen, whose changed
 * signals lead back to rebuild and rebuildDetails. After waiting, the coroutines check that the
 * model still exists, and the day and picker reads also compare a generation number, so that late
 * answers are dropped.
 */
#include "features/sports/presentation/sport_hub_model.h"

#include "core/di/service_locator.h"
#include "core/l10n/app_texts.h"
#include "core/providers/provider_container.h"
#include "core/providers/provider_watch.h"
#include "core/providers/value_holder.h"
#include "core/services/diagnostics_service.h"
#include "core/utils/clock.h"
#include "core/utils/string_cleaner.h"
#include "features/channels/providers/channel_providers.h"
#include "features/epg/providers/epg_refresh_trigger.h"
#include "features/player/presentation/route/player_route.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/playlist/data/playlist_rows_revision.h"
#include "features/sports/data/sports_channel_finder.h"
#include "features/sports/data/sports_channel_source.h"
#include "features/sports/data/sports_preferences.h"
#include "features/sports/data/sports_repository.h"
#include "features/sports/data/sports_unavailable_exception.h"
#include "features/sports/domain/sports_channel_window.h"
#include "features/sports/domain/sports_names.h"
#include "features/sports/presentation/sport_event_details_view.h"
#include "features/sports/presentation/sport_event_insights_view.h"
#include "features/sports/presentation/sport_event_scoreboard_view.h"
#include "features/sports/presentation/sport_event_view.h"
#include "features/sports/presentation/sport_f1_weekend_view.h"
#include "features/sports/presentation/sport_hub_sections.h"
#include "features/sports/presentation/sports_labels.h"
#include "features/sports/providers/sports_channel_matches.h"
#include "features/sports/providers/sports_channel_visibility_state.h"
#include "features/sports/providers/sports_chosen_channels.h"
#include "features/sports/providers/sports_open_event_insights.h"
#include "features/sports/providers/sports_profile_settings.h"
#include "features/sports/providers/sports_selected_day.h"

#include <QPointer>

namespace {

const QString kCategory = QStringLiteral("SportHub");

// Rethrowing is the way to look inside an exception_ptr. Any other exception type, and the reason
// "other", end at the general text after the try block.
QString errorTextOf(const AppLocalizations &texts, std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const SportsUnavailableException &unavailable) {
        switch (unavailable.reason()) {
        case SportsUnavailableReason::network:
            return texts.sportsErrorNetwork();
        case SportsUnavailableReason::disabled:
            return texts.sportsErrorDisabled();
        case SportsUnavailableReason::upstream:
            return texts.sportsErrorUpstream();
        case SportsUnavailableReason::other:
            break;
        }
    } catch (...) {
    }
    return texts.sportsErrorOther();
}

QString sectionKindName(SportHubSectionKind kind)
{
    switch (kind) {
    case SportHubSectionKind::now:
        return QStringLiteral("now");
    case SportHubSectionKind::favorites:
        return QStringLiteral("favorites");
    case SportHubSectionKind::competition:
        return QStringLiteral("competition");
    }
    return {};
}

} // namespace

SportHubModel::SportHubModel(QObject *parent)
    : QObject(parent)
{
    // The timer is only set up here; setShown starts and stops it, so a hidden page causes no
    // periodic fetches.
    m_refreshTimer.setInterval(kRefreshInterval);
    connect(&m_refreshTimer, &QTimer::timeout, this, &SportHubModel::refreshIfActive);
}

SportHubModel::~SportHubModel() = default;

void SportHubModel::attach()
{
    m_container = &providerContainer();
    ServiceLocator &services = serviceLocator();
    m_repository = services.tryGet<SportsRepository>();
    m_finder = services.tryGet<SportsChannelFinder>();
    m_source = services.tryGet<SportsChannelSource>();
    SportsPreferences *preferences = services.tryGet<SportsPreferences>();
    // Nothing is built unless all four services exist. The pointers created below then stay null,
    // which is why the other methods test them before use.
    if (!m_repository || !m_finder || !m_source || !preferences)
        return;
    m_selectedDay = std::make_unique<SportsSelectedDay>([this] { return now(); });
    m_settings = std::make_unique<SportsProfileSettings>(*preferences, *m_container);
    m_visibility = std::make_unique<SportsChannelVisibilityState>(*m_container, SportsChannelVisibilityState::storedHiddenChannels());
    // The search callback captures the finder pointer rather than the model, so it does not depend
    // on the model's members. The finder has to outlive m_matches.
    SportsChannelFinder *finder = m_finder;
    m_matches = std::make_unique<SportsChannelMatches>(
        m_container->clock(),
        [finder](SportsDay day, QDateTime at, qint64 profileId, SportsChannelVisibility visibility) {
            return finder->find(std::move(day), std::move(at), profileId, std::move(visibility));
        },
        SportsChannelMatches::playlistGuideReload());
    connect(m_matches.get(), &SportsChannelMatches::changed, this, [this] {
        rebuild();
        rebuildDetails();
    });
    SportsChannelSource *source = m_source;
    m_chosen = std::make_unique<SportsChosenChannels>(
        [source](SportsChannelChoices choices, qint64 profileId) { return source->resolveChoices(std::move(choices), profileId); });
    connect(m_chosen.get(), &SportsChosenChannels::changed, this, [this] {
        rebuild();
        rebuildDetails();
    });
    SportsChannelMatches *matches = m_matches.get();
    m_guideChanges = std::make_unique<ProviderWatch<ValueHolder>>(*m_container, epgRefreshTriggerProvider, &ValueHolder::valueChanged,
                                                                  [matches] { matches->searchAgain(); });
    // A source refreshed, added or removed under the hub: the channels, and their ids, may differ.
    connect(&PlaylistRowsRevision::instance(), &PlaylistRowsRevision::changed, this, [this] {
        m_matches->searchAgain();
        m_chosen->resolveAgain();
        readPicker();
    });
    connect(m_visibility.get(), &SportsChannelVisibilityState::changed, this, [this] {
        followChannels();
        readPicker();
    });
    m_insights = std::make_unique<SportsOpenEventInsights>(*m_repository);
    connect(m_insights.get(), &SportsOpenEventInsights::changed, this, &SportHubModel::rebuildDetails);
    connect(m_selectedDay.get(), &SportsSelectedDay::dayChanged, this, [this] {
        emit dayChanged();
        loadDay();
    });
    // Hiding scores, following a side and choosing a channel all go through the settings, so this
    // one handler refreshes the view for each of them.
    connect(m_settings.get(), &SportsProfileSettings::changed, this, [this] {
        followChosen();
        rebuild();
        rebuildDetails();
    });
    // The day labels are made from the current texts when read, so a language change has to
    // announce them again besides rebuilding the maps.
    connect(&AppTexts::instance(), &AppTexts::l10nChanged, this, [this] {
        emit dayChanged();
        rebuild();
        rebuildDetails();
    });
    // The first load comes after all connections are in place, so a signal raised by it finds its
    // handler.
    emit dayChanged();
    loadDay();
    readPicker();
}

void SportHubModel::followChannels()
{
    // The search waits for both the day and the profile's visibility. Whichever arrives last calls
    // this method again: the day through loadDay or fetchDay, the visibility through its changed
    // signal.
    if (!m_day || !m_matches || !m_visibility->loaded())
        return;
    m_matches->follow(*m_day, m_visibility->profileId(), m_visibility->visibility());
    followChosen();
}

void SportHubModel::followChosen()
{
    // Visibility and settings each track the profile on their own, so during a switch they may
    // briefly name different ones. Resolving then would mix one profile's choices with another's
    // hidden channels; the changed signal of the one that catches up brings control back here.
    if (!m_day || !m_chosen || !m_visibility->loaded() || m_visibility->profileId() != m_settings->profileId())
        return;
    QStringList eventIds;
    for (const SportsEvent &event : m_day->events)
        eventIds.append(event.id);
    // The opened event may belong to a day no longer selected, so its id is added to keep its
    // chosen channel resolved.
    if (!m_openEventId.isEmpty())
        eventIds.append(m_openEventId);
    m_chosen->follow(eventIds, m_settings->channelChoices(), m_visibility->profileId(), m_visibility->visibility());
}

bool SportHubModel::matchesLoading() const
{
    // Visibility that is not loaded yet counts as loading, because the search has not started and
    // an empty result would otherwise read as no channel found.
    return m_day && m_matches && (!m_visibility->loaded() || m_matches->loading());
}

QList<SportsEventChannel> SportHubModel::matchesOf(const QString &eventId) const
{
    return m_matches ? m_matches->of(eventId) : QList<SportsEventChannel>();
}

const AppLocalizations &SportHubModel::texts() const
{
    return AppTexts::instance().table();
}

QDateTime SportHubModel::now() const
{
    return m_container ? m_container->clock().now() : QDateTime::currentDateTime();
}

void SportHubModel::setShown(bool shown)
{
    if (m_shown == shown)
        return;
    m_shown = shown;
    emit shownChanged();
    if (!m_selectedDay)
        return;
    if (!shown) {
        m_refreshTimer.stop();
        return;
    }
    // The day rolls over to the new today when the page shows again, not on ticks.
    m_selectedDay->refresh();
    // The timer stands still while the page is hidden, so a page that was away for at least one
    // interval refreshes at once instead of waiting for the next tick. On the first showing the
    // clock is not running yet and is merely started.
    if (m_sinceRefresh.isValid() && m_sinceRefresh.elapsed() >= std::chrono::milliseconds(kRefreshInterval).count())
        refreshIfActive();
    if (!m_sinceRefresh.isValid())
        m_sinceRefresh.start();
    m_refreshTimer.start();
}

void SportHubModel::setPhoneLayout(bool phoneLayout)
{
    if (m_phoneLayout == phoneLayout)
        return;
    m_phoneLayout = phoneLayout;
    emit phoneLayoutChanged();
    // The layout decides whether the insights sit below or beside the details, and that changes
    // their content, not only their position.
    rebuildDetails();
}

QString SportHubModel::dayLabel() const
{
    if (!m_selectedDay)
        return {};
    return SportsLabels::dayLabel(texts(), m_selectedDay->day().date(), now().date());
}

QString SportHubModel::dateLabel() const
{
    if (!m_selectedDay)
        return {};
    const QString date = SportsLabels::dateLabel(texts(), m_selectedDay->day().date());
    // When the day label is already the plain date, the second label stays empty so the same text
    // does not show twice.
    return date == dayLabel() ? QString() : date;
}

QString SportHubModel::sportFilter() const
{
    return m_sportFilter ? sportKindWire(*m_sportFilter) : QString();
}

bool SportHubModel::hideScores() const
{
    return m_settings && m_settings->hideScores();
}

QString SportHubModel::warning() const
{
    if (!m_day)
        return {};
    // Stale data outranks an incomplete day: when both hold, only the stale warning shows.
    if (m_day->stale)
        return texts().sportsStaleScores();
    return m_day->incomplete ? texts().sportsIncompleteDay() : QString();
}

QString SportHubModel::emptyText() const
{
    // Having no sections means an empty day only once it is Ready; while loading or after a
    // failure the status tells the story.
    if (m_status != Ready || !m_sections.isEmpty())
        return {};
    return m_sportFilter ? texts().sportsNothingInSport() : texts().sportsNothingOnDay();
}

void SportHubModel::shiftDay(int days)
{
    // Days are counted on the calendar and then taken to their start, so a day of 23 or 25 hours
    // at a clock change still leads to the next date. The load follows through dayChanged.
    if (m_selectedDay)
        m_selectedDay->select(m_selectedDay->day().date().addDays(days).startOfDay());
}

void SportHubModel::selectSport(const QString &sport)
{
    // An empty string lifts the filter. The filter works on the day already held, so a rebuild is
    // enough and nothing is fetched.
    m_sportFilter = sport.isEmpty() ? std::nullopt : sportKindFromWire(sport);
    rebuild();
}

void SportHubModel::toggleHideScores()
{
    if (m_settings)
        m_settings->toggleHideScores();
}

void SportHubModel::retry()
{
    loadDay();
}

void SportHubModel::loadDay()
{
    if (!m_repository || !m_selectedDay)
        return;
    const QDateTime day = m_selectedDay->day();
    // The cached copy shows at once while the fetch runs. Without one m_day becomes empty, and the
    // matches of the previous day are cleared so they cannot linger.
    m_day = m_repository->cachedDay(day);
    if (m_day)
        followChannels();
    else
        m_matches->clear();
    m_status = m_day ? Ready : Loading;
    m_errorText.clear();
    rebuild();
    // Raising the generation first makes any fetch still under way outdated, so going quickly from
    // Monday to Tuesday cannot let Monday's late answer replace Tuesday. The returned task is
    // dropped on purpose: a QCoro task keeps running without it.
    fetchDay(day, ++m_dayGeneration);
}

QCoro::Task<> SportHubModel::fetchDay(QDateTime day, quint64 generation)
{
    // The model can be destroyed while the fetch is suspended. The QPointer becomes null in that
    // case, so it has to be tested before any member is touched after the wait.
    QPointer<SportHubModel> self(this);
    std::optional<SportsDay> fetched;
    std::exception_ptr failure;
    try {
        fetched = co_await m_repository->fetchDay(day);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || generation != m_dayGeneration)
        co_return;
    if (failure) {
        // A copy of the day keeps showing; only a day never loaded shows the failure.
        if (!m_day) {
            m_status = Failed;
            m_errorText = errorTextOf(texts(), failure);
        }
        rebuild();
        co_return;
    }
    // The old status is copied before m_day is replaced, because the event pointer may lead into
    // the old day and would dangle afterwards.
    std::optional<SportsEventStatus> previousStatus;
    if (const SportsEvent *open = m_openEventId.isEmpty() ? nullptr : currentEvent())
        previousStatus = open->status;
    m_day = std::move(fetched);
    m_status = Ready;
    // Insights and channel searches get the new day before the views are rebuilt, so the maps
    // already show what is being loaded.
    followOpenEvent(previousStatus);
    followChannels();
    rebuild();
    rebuildDetails();
}

void SportHubModel::refreshIfActive()
{
    // A tick fetches only while the page is shown and the day has events going on around now. The
    // clock restarts only when a fetch really starts, so skipped ticks do not count as refreshes.
    if (!m_shown || !m_day || !sportsDayHasActivityAround(*m_day, now()))
        return;
    m_sinceRefresh.restart();
    fetchDay(m_selectedDay->day(), ++m_dayGeneration);
}

std::optional<SportsChannelRow> SportHubModel::chosenRow(const QString &eventId) const
{
    return m_chosen ? m_chosen->of(eventId) : std::nullopt;
}

QList<SportsEventChannel> SportHubModel::entriesOf(const QString &eventId) const
{
    // The user's pick leads the list and its match is left out, so a channel that was both picked
    // and found appears once. The details show this list and playEntry counts its index in it, so
    // the two must keep using the same order.
    QList<SportsEventChannel> entries;
    const std::optional<SportsChannelRow> pick = chosenRow(eventId);
    if (pick)
        entries.append(SportsEventChannel{*pick, std::nullopt, SportsMatchKind::guide, SportsMatchConfidence::strong, {}, {}, {}});
    for (const SportsEventChannel &match : matchesOf(eventId)) {
        if (!pick || match.row.id != pick->id)
            entries.append(match);
    }
    return entries;
}

// Builds all sections from the day, the filter, the favorites and the channels found so far. One
// moment in time is used throughout, so sections and channel lines agree on what has begun.
void SportHubModel::rebuild()
{
    m_sections.clear();
    QString firstKey;
    if (m_day && m_settings) {
        const QDateTime at = now();
        SportHubSectionInputs inputs;
        inputs.sportFilter = m_sportFilter;
        for (const SportsFavorite &favorite : m_settings->favorites())
            inputs.followedIds.insert(favorite.id);
        QHash<QString, std::optional<SportsChannelRow>> choices;
        for (const SportsEvent &event : m_day->events) {
            const std::optional<SportsChannelRow> choice = chosenRow(event.id);
            const QList<SportsEventChannel> matches = matchesOf(event.id);
            if (choice || !matches.isEmpty())
                inputs.withChannelIds.insert(event.id);
            // An event counts as rights-only when nothing was picked and the first match rests on
            // rights; only the front match is looked at, so the order of the matches matters.
            if (!choice && !matches.isEmpty() && matches.front().kind == SportsMatchKind::rights)
                inputs.rightsOnlyIds.insert(event.id);
            choices.insert(event.id, choice);
        }
        const QList<SportHubSection> sections = buildSportHubSections(*m_day, inputs, texts(), at);
        for (const SportHubSection &section : sections) {
            QVariantList cards;
            for (const SportsEvent &event : section.events) {
                const SportsChannelLine line =
                    sportsChannelLineOf(texts(), event, {choices.value(event.id), matchesOf(event.id), matchesLoading()}, at);
                const QList<SportsParticipant> sides = event.participants();
                const bool followed = std::any_of(sides.begin(), sides.end(), [&](const SportsParticipant &side) {
                    return inputs.followedIds.contains(side.id);
                });
                QVariantMap card = sportsEventCard(texts(), event, sportsCompetitionLabel(texts(), event, *m_day), hideScores(), line, followed);
                // The section's key is part of the card's key, so an event listed in two sections
                // still has two distinct cards.
                card.insert("key", section.key + QLatin1Char('/') + event.id);
                cards.append(card);
            }
            // Taking the first event requires that a section is never empty.
            if (firstKey.isEmpty())
                firstKey = section.key + QLatin1Char('/') + section.events.front().id;
            m_sections.append(QVariantMap{{"key", section.key},
                                          {"kind", sectionKindName(section.kind)},
                                          {"title", section.title},
                                          {"sport", section.sport ? sportKindWire(*section.sport) : QString()},
                                          {"count", SportsLabels::sectionCount(texts(), section.sport, int(section.events.size()))},
                                          {"events", cards}});
        }
    }
    m_firstCardKey = firstKey;
    // A rebuild that changes nothing shown, such as a fetched day equal to the cached one, rebuilds no
    // view: the sections' views are made again on each announcement.
    QVariantList shown{m_sections, m_firstCardKey, m_status, m_errorText, warning(), emptyText(), sportFilter(), hideScores()};
    if (shown == m_announced)
        return;
    m_announced = std::move(shown);
    emit sectionsChanged();
}

const SportsEvent *SportHubModel::currentEvent() const
{
    // The event of the loaded day comes first because it carries the latest score and status; the
    // copy made on opening serves when the day has moved on. The pointer leads into a member, so
    // it must not be kept past a change of m_day or m_openedEvent.
    if (m_day) {
        for (const SportsEvent &event : m_day->events) {
            if (event.id == m_openEventId)
                return &event;
        }
    }
    return m_openedEvent ? &*m_openedEvent : nullptr;
}

void SportHubModel::openEvent(const QString &eventId)
{
    m_openEventId = eventId;
    // The old copy goes first, or an id missing from the day would find the event opened before
    // it.
    m_openedEvent.reset();
    if (const SportsEvent *event = currentEvent()) {
        m_openedEvent = *event;
        if (m_insights)
            m_insights->open(*event);
    }
    // The choice of the newly opened event has to be resolved too, and it may lie outside the
    // loaded day.
    followChosen();
    rebuildDetails();
}

void SportHubModel::followOpenEvent(const std::optional<SportsEventStatus> &previousStatus)
{
    if (!m_insights || m_openEventId.isEmpty() || !m_day)
        return;
    // Only an event in the new day can trigger a reload: the copy kept from opening has no fresh
    // status to compare with the previous one.
    for (const SportsEvent &event : m_day->events) {
        if (event.id == m_openEventId && sportsInsightsNeedReload(previousStatus, event.status))
            m_insights->reload();
    }
}

void SportHubModel::closeEvent()
{
    m_openEventId.clear();
    m_openedEvent.reset();
    if (m_insights)
        m_insights->close();
    rebuildDetails();
}

void SportHubModel::rebuildDetails()
{
    const SportsEvent *event = m_openEventId.isEmpty() ? nullptr : currentEvent();
    // Without an open event, a day or settings the map is emptied, and the signal below still goes
    // out so the view clears.
    if (!event || !m_day || !m_settings) {
        m_details.clear();
    } else {
        SportEventDetailsInputs inputs;
        inputs.competition = sportsCompetitionLabel(texts(), *event, *m_day);
        inputs.hideScores = hideScores();
        inputs.entries = entriesOf(event->id);
        inputs.hasPick = chosenRow(event->id).has_value();
        inputs.searching = matchesLoading();
        inputs.window = sportsChannelWindowOf(*event, now());
        for (const SportsParticipant &side : event->participants()) {
            if (m_settings->follows(side.id))
                inputs.followedIds.insert(side.id);
        }
        m_details = sportEventDetails(texts(), *event, inputs);
        const SportsEventSummary *summary = m_insights && m_insights->summary() ? &*m_insights->summary() : nullptr;
        m_details.insert("scoreboard", sportEventScoreboard(texts(), *event, inputs.competition, inputs.hideScores, summary));
        // Names the sheet the view should load: "weekend" for Formula 1, "insights" for other
        // sports that have them, empty for none.
        m_details.insert("sheet", sportsHasInsights(event->sport) ? (event->sport == SportKind::f1 ? "weekend" : "insights") : "");
        const SportsInsightsPlacement placement = m_phoneLayout ? SportsInsightsPlacement::below : SportsInsightsPlacement::beside;
        m_details.insert("beside", placement == SportsInsightsPlacement::beside);
        const bool loading = m_insights && m_insights->loading();
        if (event->sport == SportKind::f1) {
            const SportsF1Weekend *weekend = m_insights && m_insights->weekend() ? &*m_insights->weekend() : nullptr;
            m_details.insert("weekend", sportF1Weekend(texts(), *event, {weekend, loading, inputs.hideScores, placement}));
        } else {
            m_details.insert("insights", sportEventInsights(texts(), *event, {summary, loading, inputs.hideScores, placement}));
        }
    }
    emit detailsChanged();
}

void SportHubModel::playEntry(int index)
{
    // The list is built anew on the call, so an index from an older view is checked against the
    // present size.
    const QList<SportsEventChannel> entries = entriesOf(m_openEventId);
    if (index >= 0 && index < entries.size())
        play(entries[index].row);
}

QCoro::Task<> SportHubModel::play(SportsChannelRow row)
{
    // The row is taken by value because the caller's list is gone once the lookup suspends. A
    // failed lookup is logged and then ends like a missing channel, with a notice to the user.
    QPointer<SportHubModel> self(this);
    PlaylistRepository *playlists = serviceLocator().tryGet<PlaylistRepository>();
    std::optional<Channel> channel;
    try {
        if (playlists)
            channel = co_await playlists->getChannelById(row.id);
    } catch (...) {
        diagnostics().warning(kCategory, QStringLiteral("[SPORT-HUB] channel lookup failed"), std::nullopt, std::current_exception());
    }
    if (!self)
        co_return;
    if (!channel) {
        emit noticeRequested(QStringLiteral("error"), texts().sportsNoChannelFound());
        co_return;
    }
    PlayerRouteInputs inputs;
    // The setting is read at the moment of playing, so a change applies to the next channel
    // opened.
    if (m_container && m_container->read(smartGroupingEnabledProvider)->value().toBool()) {
        // A merged channel of this one variant: zapping between variants offers only it.
        AggregatedChannel merged;
        merged.name = channel->name;
        merged.group = channel->group;
        merged.logo = channel->logo;
        merged.tvgId = channel->tvgId;
        merged.streamUrl = channel->streamUrl;
        merged.isFavorite = channel->isFavorite;
        merged.playlistId = channel->playlistId;
        merged.firstChannelId = channel->id;
        merged.count = 1;
        merged.variants = {*channel};
        inputs.aggregatedChannel = merged;
    } else {
        inputs.channel = channel;
    }
    PlayerNavigator::instance().open(inputs);
}

void SportHubModel::toggleFollow(const QString &side)
{
    const SportsEvent *event = m_openEventId.isEmpty() ? nullptr : currentEvent();
    if (!event || !m_settings)
        return;
    // Any text other than "away" means the home side. A side that is missing or still a
    // placeholder cannot be followed.
    const std::optional<SportsParticipant> &participant = side == QLatin1String("away") ? event->away : event->home;
    if (participant && !participant->isPlaceholder())
        m_settings->toggleFavorite(*participant, event->sport);
}

QVariantList SportHubModel::pickerRows() const
{
    QVariantList rows;
    // Rows keep the order of m_sportChannels, since pick() takes an index into that list. The
    // group name is cleaned for display only; the stored row stays as it was.
    for (const SportsChannelRow &row : m_sportChannels.value_or(QList<SportsChannelRow>()))
        rows.append(QVariantMap{{"name", row.name}, {"group", StringCleaner::cleanCategoryName(row.group)}, {"logo", row.logo.value_or(QString())}});
    return rows;
}

void SportHubModel::reloadPicker()
{
    readPicker();
}

QCoro::Task<> SportHubModel::readPicker()
{
    if (!m_source || !m_visibility)
        co_return;
    QPointer<SportHubModel> self(this);
    m_pickerStatus = PickerLoading;
    emit pickerChanged();
    // While visibility is not loaded the picker stays on loading; the changed signal of
    // m_visibility runs this method again.
    if (!m_visibility->loaded())
        co_return;
    // Visibility and profile are copied before the wait, so the read and the filter after it use
    // the same state even if the profile changes meanwhile.
    const SportsChannelVisibility visibility = m_visibility->visibility();
    const qint64 profile = m_visibility->profileId();
    const quint64 generation = ++m_pickerGeneration;
    std::optional<QList<SportsChannelRow>> rows;
    try {
        QSet<QString> hiddenGroups = visibility.hiddenCategories;
        rows = visibility.offeredOf(co_await m_source->readSportChannels(std::move(hiddenGroups), profile));
    } catch (...) {
        diagnostics().warning(kCategory, QStringLiteral("[SPORT-HUB] sports channels unreadable"), std::nullopt, std::current_exception());
    }
    // Only the newest read may set the list, so an older one that finishes late cannot bring back
    // the channels of a previous profile.
    if (!self || generation != m_pickerGeneration)
        co_return;
    // A failed read shows the failure with a retry, never a spinner for ever.
    m_sportChannels = rows;
    m_pickerStatus = !rows ? PickerFailed : rows->isEmpty() ? PickerEmpty : PickerReady;
    emit pickerChanged();
    rebuild();
    rebuildDetails();
}

void SportHubModel::pick(int index)
{
    // The index refers to the list last read, so a pick is ignored when that list is absent or has
    // become shorter. The stored choice reaches the views through the settings' changed signal.
    if (!m_settings || m_openEventId.isEmpty() || !m_sportChannels || index < 0 || index >= m_sportChannels->size())
        return;
    m_settings->choose(m_openEventId, m_sportChannels->at(index));
}

void SportHubModel::forgetPick()
{
    // Passing no channel removes the choice for the open event, which leaves the found matches to
    // supply its channels.
    if (m_settings && !m_openEventId.isEmpty())
        m_settings->choose(m_openEventId, std::nullopt);
}
