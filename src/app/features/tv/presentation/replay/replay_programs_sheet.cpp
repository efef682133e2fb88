/*
 * Loads a channel's replayable programmes into the model, asks the view to present them, and turns
 * a chosen programme into a replay channel for the player. show stores the channel, profile and
 * rows only once a non-empty list has arrived, and choose plays from those stored values. Xtream
 * sources get their listing, entry and preparation from the portal, while other sources use the
 * guide. The sheet may be destroyed while a coroutine waits, so show and openReplay check a
 * QPointer after their awaits before using members.
 */
#include "features/tv/presentation/replay/replay_programs_sheet.h"

#include "core/l10n/app_texts.h"
#include "core/services/diagnostics_service.h"
#include "core/utils/catchup_utils.h"
#include "features/player/presentation/route/player_route.h"
#include "features/tv/presentation/replay/replay_sheet_sources.h"
#include "shared/widgets/app_snack_bar.h"

#include <QPointer>

namespace {

const QString kLogTag = QStringLiteral("REPLAY");

bool isXtream(const Playlist &source)
{
    // Upper-casing makes the match ignore case, so "xtream" counts too.
    return source.type.toUpper() == QLatin1String("XTREAM");
}

const AppLocalizations &texts()
{
    return AppTexts::instance().table();
}

void warnUnavailableProgramme()
{
    AppSnackBar::instance().warning(texts().replayNotAvailableForProgram());
}

} // namespace

ReplayProgramsSheet::ReplayProgramsSheet(QObject *parent)
    : QObject(parent), m_sources(&ReplaySheetSources::application())
{
}

void ReplayProgramsSheet::setSources(ReplaySheetSources *sources)
{
    // The pointer is kept without ownership, so the given object must outlive its use here.
    m_sources = sources ? sources : &ReplaySheetSources::application();
}

void ReplayProgramsSheet::setWindowWidth(double width)
{
    if (qFuzzyCompare(m_windowWidth, width))
        return;
    m_windowWidth = width;
    emit windowWidthChanged();
}

void ReplayProgramsSheet::setOpening(bool opening)
{
    if (m_opening == opening)
        return;
    m_opening = opening;
    emit openingChanged();
}

// The channel is taken by value because a coroutine outlives the call expression, and a reference
// could dangle after the first await.
QCoro::Task<Channel> ReplayProgramsSheet::fullChannel(Channel channel)
{
    if (CatchupUtils::channelAdvertisesCatchup(channel))
        co_return channel;
    const std::optional<Channel> stored = co_await m_sources->channelById(channel.id);
    // A channel that is not stored comes back as it was given, so the caller still has to check
    // whether it advertises catch-up.
    co_return stored.value_or(channel);
}

QCoro::Task<QList<Program>> ReplayProgramsSheet::loadProgrammes(Channel channel, qint64 profileId)
{
    const std::optional<Playlist> source = co_await m_sources->playlistById(channel.playlistId);
    // The portal's listing is passed on as it comes; only guide programmes go through replayable.
    if (source && isXtream(*source))
        co_return co_await m_sources->xtreamListing(channel, profileId);
    const Clock &clock = m_sources->clock();
    const QDateTime now = clock.now();
    // With 3 catch-up days the range opens three days before now. The same now closes it.
    const QDateTime from = now.addDays(-replay_program_rules::lookbackDays(channel));
    const QList<Program> guide = co_await m_sources->guideProgrammes(channel.id, from, now, profileId);
    co_return replay_program_rules::replayable(channel, guide, clock);
}

QCoro::Task<> ReplayProgramsSheet::show(Channel channel, qint64 profileId)
{
    // QPointer becomes null when the sheet is destroyed, which a plain this would not reveal.
    const QPointer<ReplayProgramsSheet> self(this);
    const Channel full = co_await fullChannel(channel);
    if (!self)
        co_return;
    if (!CatchupUtils::channelAdvertisesCatchup(full)) {
        AppSnackBar::instance().info(texts().replayNotAvailableForChannel());
        co_return;
    }
    QList<Program> programmes;
    try {
        programmes = co_await loadProgrammes(full, profileId);
    } catch (...) {
        // The log uses only the coroutine's own copy of the channel, so it is written even if the
        // sheet is gone; the notice needs the sheet.
        diagnostics().warning(kLogTag, QStringLiteral("Replay list failed"), QStringLiteral("channelId=%1").arg(full.id),
                              std::current_exception());
        if (self)
            warnUnavailableProgramme();
        co_return;
    }
    if (!self)
        co_return;
    // Returning here leaves the stored channel and the rows of an earlier show untouched.
    if (programmes.isEmpty()) {
        AppSnackBar::instance().info(texts().noReplayForChannel());
        co_return;
    }
    // Everything is stored before presentRequested, so the view finds a filled model and the right
    // channel name when the signal arrives.
    m_channel = full;
    m_profileId = profileId;
    m_model.setContent(full, programmes);
    emit channelChanged();
    // A width of 900 asks for the dialog, 899 for the bottom sheet.
    emit presentRequested(usesDialog(m_windowWidth));
}

QCoro::Task<> ReplayProgramsSheet::playReplay(Channel channel, Program programme, qint64 profileId)
{
    // No await lies between this test and setOpening(true), so a second activation on the same
    // thread cannot slip in between.
    if (m_opening)
        co_return;
    const QPointer<ReplayProgramsSheet> self(this);
    setOpening(true);
    // The exception is carried out of the try block so that the opening flag is cleared on success
    // and failure alike before the awaiting caller sees the failure.
    std::exception_ptr failure;
    try {
        co_await openReplay(channel, programme, profileId);
    } catch (...) {
        failure = std::current_exception();
    }
    if (self)
        setOpening(false);
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> ReplayProgramsSheet::openReplay(Channel channel, Program programme, qint64 profileId)
{
    const QPointer<ReplayProgramsSheet> self(this);
    const Channel full = co_await fullChannel(channel);
    if (!self)
        co_return;
    const std::optional<Playlist> source = co_await m_sources->playlistById(full.playlistId);
    if (!self)
        co_return;
    // The source must belong to the requesting profile. A profile id of 0, meaning none is active,
    // is refused even when the source exists.
    if (profileId <= 0 || !source || source->profileId != profileId) {
        warnUnavailableProgramme();
        co_return;
    }
    const bool xtream = isXtream(*source);
    Program chosen = programme;
    if (xtream) {
        std::optional<Program> entry;
        // A failed lookup is logged and leaves entry empty, so it ends in the same notice as a
        // programme the portal does not list.
        try {
            entry = co_await m_sources->xtreamEntry(full, programme, profileId);
        } catch (...) {
            diagnostics().warning(kLogTag, QStringLiteral("Replay entry lookup failed"),
                                  QStringLiteral("channelId=%1").arg(full.id), std::current_exception());
        }
        if (!self)
            co_return;
        if (!entry) {
            warnUnavailableProgramme();
            co_return;
        }
        // From here on the portal's entry replaces the guide programme, so its times and title
        // make up the replay.
        chosen = *entry;
    }
    const Clock &clock = m_sources->clock();
    std::optional<Channel> replay;
    if (CatchupUtils::isProgramCatchupAvailable(full, chosen, clock))
        replay = CatchupUtils::replayChannel(full, chosen, chosen.title + texts().replayTitleSuffix(), clock);
    if (!replay) {
        warnUnavailableProgramme();
        co_return;
    }
    if (xtream) {
        const Channel unprepared = *replay;
        try {
            replay = co_await m_sources->xtreamPreparePlayback(unprepared);
        } catch (...) {
            diagnostics().warning(kLogTag, QStringLiteral("Replay preparation failed"),
                                  QStringLiteral("channelId=%1").arg(full.id), std::current_exception());
            // Dropping the channel keeps the player from opening with an unprepared one after a
            // failure.
            replay.reset();
        }
        if (!self)
            co_return;
        if (!replay) {
            warnUnavailableProgramme();
            co_return;
        }
    }
    PlayerRouteInputs inputs;
    inputs.channel = replay;
    PlayerNavigator::instance().open(inputs);
}

void ReplayProgramsSheet::showChannel(double channelId)
{
    // QML passes the id as a double, which is exact for whole numbers up to 2^53. The returned
    // task is dropped: a QCoro task starts at once and runs on without an awaiter.
    showById(static_cast<qint64>(channelId));
}

QCoro::Task<> ReplayProgramsSheet::showById(qint64 channelId)
{
    const QPointer<ReplayProgramsSheet> self(this);
    std::optional<Channel> channel;
    try {
        channel = co_await m_sources->channelById(channelId);
    } catch (...) {
        diagnostics().warning(kLogTag, QStringLiteral("Channel lookup failed"), QStringLiteral("channelId=%1").arg(channelId),
                              std::current_exception());
    }
    if (!self)
        co_return;
    // A failed lookup and an unknown id both arrive here with no channel and give the same notice.
    if (!channel) {
        AppSnackBar::instance().info(texts().replayNotAvailableForChannel());
        co_return;
    }
    const Channel found = *channel;
    // The profile is read after the lookup, so a switch made in the meantime counts.
    co_await show(found, m_sources->activeProfileId());
}

void ReplayProgramsSheet::choose(int row)
{
    const std::optional<Program> programme = m_model.programmeAt(row);
    // Headers and rows out of range yield no programme and are ignored. The channel and profile
    // are those of the last show that presented a list.
    if (programme)
        playChosen(m_channel, *programme, m_profileId);
}

QCoro::Task<> ReplayProgramsSheet::playChosen(Channel channel, Program programme, qint64 profileId)
{
    // Nobody awaits a choice made in the view: what reaches it is logged and told to the user.
    const QPointer<ReplayProgramsSheet> self(this);
    try {
        co_await playReplay(channel, programme, profileId);
    } catch (...) {
        diagnostics().warning(kLogTag, QStringLiteral("Replay failed to open"),
                              QStringLiteral("channelId=%1").arg(channel.id), std::current_exception());
        if (self)
            warnUnavailableProgramme();
    }
}
