/*
 * Drives the remote-control guide: it opens a day for a group, loads its channels page by page,
 * keeps the focus, and turns keys and pointer picks into playback, replay and reminder requests. A
 * page runs through loadPage(), mergePage() and showLoadedPages(), which fills m_rows and lands
 * the focus. A key runs through TvGuideFocusMachine and applyMove(), which tells m_rows, then the
 * view, then selectionChanged(). m_generation marks pages asked for before a reload as stale, and
 * m_selection does the same for the details of a programme since left. Nothing loads until
 * start(), which sets up the watches before it opens today.
 */
#include "features/tv_guide/presentation/tv_guide_screen_model.h"

#include "core/l10n/app_texts.h"
#include "core/providers/provider_container.h"
#include "core/services/diagnostics_logger.h"
#include "core/settings/profile_scoped_settings_service.h"
#include "core/storage/preferences_store.h"
#include "core/utils/catchup_utils.h"
#include "features/categories/providers/visible_content_rules.h"
#include "features/epg/data/reminders/epg_reminders_repository.h"
#include "features/epg/data/store/epg_repository.h"
#include "features/epg/domain/guide/epg_reminder_key.h"
#include "features/epg/providers/epg_refresh_dependencies.h"
#include "features/epg/providers/guide/guide_commands.h"
#include "features/player/domain/live_catchup_timeline.h"
#include "features/player/presentation/route/player_route.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/profile/providers/profile_providers.h"
#include "features/sources/data/playlist_orders_repository.h"
#include "features/sources/providers/source_list_providers.h"
#include "features/tv/providers/live_tv_providers.h"
#include "features/tv_guide/domain/guide_channel_order.h"
#include "features/tv_guide/providers/epg_guide_preferences.h"
#include "features/tv_guide/providers/epg_reloading.h"
#include "features/tv_guide/providers/guide_groups_from_programmes.h"
#include "features/tv_guide/providers/guide_manual_refresh.h"
#include "features/tv_guide/providers/guide_page_holders.h"
#include "shared/utils/display_formatters.h"

namespace {

const QString kLoading = QStringLiteral("loading");
const QString kReady = QStringLiteral("ready");
const QString kEmpty = QStringLiteral("empty");
const QString kUnavailable = QStringLiteral("unavailable");
const QString kLogTag = QStringLiteral("[TVGuide]");
const QString kVersionKeyPrefix = QStringLiteral("guide_channel_version_");

} // namespace

TvGuideScreenModel::TvGuideScreenModel(QObject *parent)
    : TvGuideScreenModel(providerContainer(), parent)
{
}

TvGuideScreenModel::TvGuideScreenModel(ProviderContainer &container, QObject *parent)
    : QObject(parent)
    , m_container(container)
    , m_day(container.clock().now().toLocalTime().date())
{
    // A single shot per press: it fires only when OK is still down after kHoldMs, and the hold
    // then asks for the actions instead of activating the programme.
    m_okTimer.setSingleShot(true);
    m_okTimer.setInterval(TvGuideOkPress::kHoldMs);
    connect(&m_okTimer, &QTimer::timeout, this, [this] {
        if (m_ok.holdElapsed())
            emit actionsRequested();
    });
    // Restarted by selectionChanged() at each move, so that walking over programmes with a held
    // key loads no details until the focus rests for kDetailsDelayMs.
    m_detailsTimer.setSingleShot(true);
    m_detailsTimer.setInterval(kDetailsDelayMs);
    connect(&m_detailsTimer, &QTimer::timeout, this, [this] {
        if (m_selectedSlice)
            loadDetails(*m_selectedSlice, m_selection);
    });
    // A single shot that arms itself again from the clock, so that each tick aims at the next
    // minute rather than adding up the delays of earlier ones.
    m_nowTick.setSingleShot(true);
    connect(&m_nowTick, &QTimer::timeout, this, [this] {
        // The rows take the new time before the signals, so that the view reads cells and info for
        // the same minute.
        m_rows.setNow(now());
        emit nowChanged();
        emit infoChanged();
        scheduleNowTick();
    });
}

TvGuideScreenModel::~TvGuideScreenModel() = default;

QDateTime TvGuideScreenModel::now() const
{
    // In UTC, as the programmes' times: each comparison of a local time looks up the zone's offset, which
    // reads the system's zone file, several times a move.
    return m_container.clock().now().toUTC();
}

std::optional<qint64> TvGuideScreenModel::profileId() const
{
    return activeGuideProfileId(m_container);
}

// Without any live group the guide offers the groups of today's programmes.
void TvGuideScreenModel::showGroups()
{
    // Needs the watch of the merged groups, which start() creates before its first call here.
    const LiveTvMergedCategories &merged = *m_mergedGroups->holder();
    m_groups = m_groupsFromProgrammes.offer(merged.groups(), merged.hasValue(), m_container, profileId());
    emit groupsChanged();
}

void TvGuideScreenModel::start()
{
    // A second call would connect the signals again and open today over the day the user went to.
    if (m_started)
        return;
    m_started = true;
    m_mergedGroups = std::make_unique<ProviderWatch<LiveTvMergedCategories>>(
        m_container, liveTvMergedCategoriesProvider, &LiveTvMergedCategories::changed, [this] {
            showGroups();
        });
    // Connected before showGroups() first calls offer(), so that groups told from then on are not
    // missed.
    connect(&m_groupsFromProgrammes, &GuideGroupsFromProgrammes::loaded, this, [this](const QStringList &groups) {
        m_groups = groups;
        emit groupsChanged();
    });
    // The view's bindings were read before the model started: they learn the groups known already.
    showGroups();
    // A change in the guide data or, below, in the visibility rules reloads in place: the shown
    // rows stay until the new ones are complete, where reloadPages() would go back to the loading
    // state.
    m_refresh = std::make_unique<EpgRefreshDependencies>(m_container, [this] { reloadInPlace(); },
                                                         EpgRefreshDependencies::Delivery::oncePerTurn);
    m_rules = std::make_unique<ProviderWatch<VisibleContentRules>>(m_container, visibleContentRulesProvider, &VisibleContentRules::changed,
                                                                   [this] { reloadInPlace(); });
    m_cleanNames = std::make_unique<ProviderWatch<ValueHolder>>(m_container, epgGuideCleanChannelNamesProvider,
                                                                &ValueHolder::valueChanged, [this] {
                                                                    m_rows.setCleanNames(cleanNames());
                                                                    emit infoChanged();
                                                                });
    // The watch above reports changes, so the value it starts with is handed to the rows here. The
    // reloading flag below needs the same.
    m_rows.setCleanNames(cleanNames());
    m_rows.setShowGroups(!m_group);
    // The bar sweeps and rows without programmes say so while the guides reload.
    m_reloading = std::make_unique<ProviderWatch<ValueHolder>>(m_container, epgReloadingProvider, &ValueHolder::valueChanged, [this] {
        m_rows.setReloading(guideReloading());
        emit guideReloadingChanged();
    });
    m_rows.setReloading(guideReloading());
    emit guideReloadingChanged();
    // The info bar names the source of the version that would play.
    if (registeredGuideService<PlaylistRepository>() && registeredGuideService<PlaylistOrdersRepository>())
        m_sources = std::make_unique<ProviderWatch<SourceListState>>(m_container, playlistsProvider, &SourceListState::changed,
                                                                     [this] { emit infoChanged(); });
    // Reminders are kept by profile, so the keys are watched for the one active now. Their changes
    // reach both the cells and the info bar, whose OK label depends on them.
    m_reminderKeys.watch(profileId());
    connect(&m_reminderKeys, &GuideReminderKeys::changed, this, [this] {
        m_rows.setReminderKeys(m_reminderKeys.keys());
        emit infoChanged();
    });
    scheduleNowTick();
    // Comes last, since the first page request already reads the merged groups from their watch.
    openDay(now().toLocalTime().date(), std::nullopt);
}

bool TvGuideScreenModel::cleanNames() const
{
    // Names count as cleaned until start() has created the watch, which matches the initial value
    // in the rows model.
    return !m_cleanNames || (*m_cleanNames)->value().toBool();
}

QHash<qint64, QString> TvGuideScreenModel::sourceNames() const
{
    // Stays empty without the watch of the playlists, which start() creates only when both
    // repositories are registered.
    QHash<qint64, QString> names;
    if (m_sources)
        for (const Playlist &playlist : (*m_sources)->playlists())
            names.insert(playlist.id, playlist.name);
    return names;
}

bool TvGuideScreenModel::guideReloading() const
{
    return m_reloading && (*m_reloading)->value().toBool();
}

bool TvGuideScreenModel::prioritizeLogos() const
{
    return m_container.read(epgGuidePrioritizeLogosProvider)->value().toBool();
}

void TvGuideScreenModel::setReplaySheet(ReplayProgramsSheet *sheet)
{
    if (sheet == m_replaySheet)
        return;
    m_replaySheet = sheet;
    emit replaySheetChanged();
}

void TvGuideScreenModel::setGroup(const QString &group)
{
    // Compared in its normalized form, so that another spelling of the same group does not reload
    // the pages. No value stands for all channels, the case in which the rows show their group
    // lines.
    const std::optional<QString> normalized = normalizeGuideGroupValue(group);
    if (normalized == m_group)
        return;
    // Before start() the group is only remembered: openDay() then loads with it.
    m_group = normalized;
    m_rows.setShowGroups(!m_group);
    m_followsNow = false;
    emit groupChanged();
    if (m_started) {
        // The new group opens on its first row, on the programme nearest the time the focus kept.
        m_focus = {0, 0, m_focus.focusTime};
        // The pending focus is applied by showLoadedPages() once the new group's rows are there.
        // The day and its axis stay, which is why this does not go through openDay().
        m_pendingFocusTime = m_focus.focusTime;
        m_pendingFocus = true;
        reloadPages();
    }
}

void TvGuideScreenModel::selectGroup(const QString &group)
{
    setGroup(group);
}

void TvGuideScreenModel::retry()
{
    // A focus still pending from the failed load stays pending, so a successful retry lands where
    // that load would have.
    reloadPages();
}

QVariantList TvGuideScreenModel::timeMarks() const
{
    QVariantList marks;
    for (const TvGuideTimeMark &mark : tvGuideTimeMarks(m_axis))
        marks.append(QVariantMap{{QStringLiteral("x"), mark.x}, {QStringLiteral("label"), mark.label}, {QStringLiteral("hour"), mark.hour}});
    return marks;
}

void TvGuideScreenModel::setTimeAreaWidth(double width)
{
    if (qFuzzyCompare(width, m_timeAreaWidth))
        return;
    m_timeAreaWidth = width;
    rebuildAxis();
}

void TvGuideScreenModel::rebuildAxis()
{
    // m_day must hold the new day by now. The rows get the axis before the signals, because the
    // view answers them by reading offsets that must agree with the cells.
    m_axis = TvGuideAxis::forWidth(m_day.start(), m_day.end(), m_timeAreaWidth);
    m_rows.setAxis(m_axis, now());
    emit dayChanged();
    emit nowChanged();
    emit focusChanged();
}

void TvGuideScreenModel::scheduleNowTick()
{
    const QDateTime current = now();
    // Cuts the seconds and milliseconds off, so that the timer ends on the next full minute: at
    // 20:15:42.300 the minute is 20:15:00.000, the next one 20:16:00, and the wait 17,700 ms.
    const QDateTime minute = current.addMSecs(-(current.time().second() * 1000 + current.time().msec()));
    m_nowTick.start(int(std::max<qint64>(0, current.msecsTo(minute.addSecs(60)))));
}

void TvGuideScreenModel::setScroll(double x, double viewportWidth)
{
    m_rows.setViewport(TvGuideViewport::fromScroll(m_axis, x, viewportWidth));
}

void TvGuideScreenModel::setScrollSpan(double fromX, double toX, double viewportWidth)
{
    // Builds the cells of a scroll's whole way at its start. Without a span the viewport stays as
    // it is. followScroll() then leaves the built cells alone as long as they cover where the
    // scroll is.
    if (const std::optional<TvGuideViewport> span = TvGuideViewport::fromScrollSpan(m_axis, fromX, toX, viewportWidth))
        m_rows.setViewport(*span);
}

void TvGuideScreenModel::followScroll(double x, double viewportWidth)
{
    m_rows.coverViewport(TvGuideViewport::fromScroll(m_axis, x, viewportWidth));
}

TvGuideGrid TvGuideScreenModel::grid() const
{
    // A light view of the rows for the focus machine, made anew for each question: it asks for the
    // programmes of a row only when needed. The function captures this model and must not outlive
    // it.
    return {m_rows.size(), [this](int row) { return m_rows.slicesOf(row); }, m_day.start(), m_day.end(), now()};
}

std::optional<EpgProgramSlice> TvGuideScreenModel::focusedSlice() const
{
    // The focus may point at a row without programmes or at none at all. slicesOf() gives an empty
    // list for a row out of range, so the check of the index covers both.
    const QList<EpgProgramSlice> slices = m_rows.slicesOf(m_focus.row);
    if (m_focus.programIndex >= 0 && m_focus.programIndex < slices.size())
        return slices[m_focus.programIndex];
    return std::nullopt;
}

double TvGuideScreenModel::focusX() const
{
    const std::optional<EpgProgramSlice> slice = focusedSlice();
    // A programme that began before the day has a negative offset, and its visible part starts at
    // 0.
    return slice ? std::max(0.0, m_axis.offsetOf(slice->start)) : focusTimeX();
}

double TvGuideScreenModel::focusTimeX() const
{
    // Kept within the axis, so that a focus time outside the day still gives an offset the view
    // can scroll to.
    return std::clamp(m_axis.offsetOf(TvGuideFocusMachine::effectiveFocusTime(m_focus, grid())), 0.0, m_axis.totalWidth());
}

bool TvGuideScreenModel::moveRight()
{
    // The result tells whether the key was used. While a page loads it is swallowed, so that it
    // does not move the focus out of the guide; in the empty or unavailable state it is left to
    // the caller. The other moves follow the same rule.
    if (m_status != kReady)
        return m_status == kLoading;
    applyMove(TvGuideFocusMachine::right(m_focus, grid()));
    return true;
}

bool TvGuideScreenModel::moveLeft()
{
    if (m_status != kReady)
        return m_status == kLoading;
    applyMove(TvGuideFocusMachine::left(m_focus, grid()));
    return true;
}

bool TvGuideScreenModel::moveDown()
{
    if (m_status != kReady)
        return m_status == kLoading;
    applyMove(TvGuideFocusMachine::down(m_focus, grid()));
    return true;
}

bool TvGuideScreenModel::moveUp()
{
    if (m_status != kReady)
        return m_status == kLoading;
    // Looked at before applyMove(), because a move to the toolbar changes nothing here: false
    // hands the key on, and the guide keeps its focus for the way back.
    const TvGuideMove move = TvGuideFocusMachine::up(m_focus, grid());
    if (move.kind == TvGuideMove::Kind::toToolbar)
        return false;
    applyMove(move);
    return true;
}

bool TvGuideScreenModel::movePage(int direction, double viewportHeight, double rowHeight)
{
    if (m_status != kReady)
        return m_status == kLoading;
    applyMove(TvGuideFocusMachine::page(m_focus, grid(), direction, viewportHeight, rowHeight));
    return true;
}

void TvGuideScreenModel::focusRow(int row)
{
    if (m_status == kReady)
        applyMove(TvGuideFocusMachine::tapRow(m_focus, grid(), row));
}

void TvGuideScreenModel::tapProgram(int row, int programIndex)
{
    // Whether this is a second tap has to be settled before focusProgram() moves the focus, or
    // every tap would count as one. The first tap on a programme focuses it, the next one
    // activates it. The ids are compared as well, since after a reload the same index may hold
    // another programme.
    const std::optional<EpgProgramSlice> slice = focusedSlice();
    const bool again = row == m_focus.row && programIndex == m_focus.programIndex && slice && m_selectedSlice
        && slice->id == m_selectedSlice->id;
    if (focusProgram(row, programIndex) && again)
        activate();
}

void TvGuideScreenModel::holdProgram(int row, int programIndex)
{
    if (focusProgram(row, programIndex))
        emit actionsRequested();
}

bool TvGuideScreenModel::focusProgram(int row, int programIndex)
{
    const QList<EpgProgramSlice> slices = m_rows.slicesOf(row);
    // The indices come from the view, which may still show cells of rows since replaced, so they
    // are checked against the present programmes. False means that nothing changed, and callers
    // then skip their action.
    if (m_status != kReady || programIndex < 0 || programIndex >= slices.size())
        return false;
    const bool rowChanged = row != m_focus.row;
    m_followsNow = false;
    // The focus time is kept along with the index, so that a later move to another row or day can
    // look for a programme near the same hour.
    m_focus = {row, programIndex, TvGuideFocusMachine::focusTimeFor(slices[programIndex], grid())};
    // The rows learn the focus before focusChanged(), so that the focused cell exists when the
    // view scrolls to it, even outside the built viewport.
    m_rows.setFocus(m_focus.row, m_focus.programIndex);
    emit focusChanged();
    selectionChanged();
    // A pointer picks the programme on purpose: its details come without the keys' delay.
    if (m_detailsTimer.isActive()) {
        m_detailsTimer.stop();
        loadDetails(*m_selectedSlice, m_selection);
    }
    if (rowChanged)
        maybeLoadMore();
    return true;
}

void TvGuideScreenModel::applyMove(const TvGuideMove &move)
{
    // A move past the edge of the day opens the neighbouring day at the time the move carries, and
    // openDay() loads it. The other moves stay on the loaded rows and only shift the focus.
    switch (move.kind) {
    case TvGuideMove::Kind::none:
    case TvGuideMove::Kind::toToolbar:
        return;
    case TvGuideMove::Kind::shiftDay:
        openDay(m_day.shifted(move.days).date(), move.focus.focusTime);
        return;
    case TvGuideMove::Kind::moved:
        m_followsNow = false;
        m_focus = move.focus;
        m_rows.setFocus(m_focus.row, m_focus.programIndex);
        emit focusChanged();
        selectionChanged();
        if (move.rowChanged)
            maybeLoadMore();
        return;
    }
}

void TvGuideScreenModel::shiftDay(int days)
{
    if (days == 0)
        return;
    // The other day opens at the focused hour on the clock, across a change of the clocks: a day is added
    // to the local time, since the focus time of a programme is held in UTC.
    const QDateTime from = m_focus.focusTime.value_or(now()).toLocalTime();
    openDay(m_day.shifted(days).date(), from.addDays(days));
}

void TvGuideScreenModel::goToNow()
{
    m_focus.focusTime.reset();
    openDay(now().toLocalTime().date(), std::nullopt);
}

// Opens a day at `focusTime`, or without one at the place landOnDay() picks. The focused row is
// kept, so that a change of day stays on the same channel row where there is one. m_followsNow is
// set only by an opening without a time, and a move, a pick or a change of group clears it.
void TvGuideScreenModel::openDay(const QDate &day, std::optional<QDateTime> focusTime)
{
    m_day = GuideCalendarDay(day);
    m_focus.focusTime = focusTime;
    m_focus.programIndex = 0;
    m_followsNow = !focusTime;
    m_pendingFocusTime = focusTime;
    m_pendingFocus = true;
    // The axis has to be the new day's before the pages load, since the rows work out their cells
    // from it as soon as they arrive.
    rebuildAxis();
    reloadPages();
}

void TvGuideScreenModel::reloadPages()
{
    // Pages still on their way carry the old number and are dropped on arrival, so the rows of a
    // day or group since left cannot mix with the new ones.
    ++m_generation;
    m_mergedPages = 0;
    m_reloadingInPlace = false;
    m_pageCount = 1;
    m_status = kLoading;
    emit statusChanged();
    requestPage(0);
}

void TvGuideScreenModel::requestPage(int page)
{
    loadPage(page, m_generation);
}

// Loads one page for the day and group at the time of the call. The number of the generation is
// passed by value and compared after the wait, when the user may have moved on or the model may be
// gone; `alive` has to be tested first, since reading m_generation needs the model.
QCoro::Task<> TvGuideScreenModel::loadPage(int page, quint64 generation)
{
    const QPointer<TvGuideScreenModel> alive(this);
    // The offset counts channels, not rows: page 2 starts after 2 * kPageSize channels, even if
    // versions of a channel were merged into fewer rows.
    const EpgViewportQuery query{m_day.start(), m_group, m_day.start(), int(m_day.minutes() / 60),
                                 page * TvGuidePaging::kPageSize, TvGuidePaging::kPageSize};
    std::optional<MergedCategories> merged;
    if (m_mergedGroups)
        merged = (*m_mergedGroups)->value();
    try {
        GuidePageRead<EpgViewportData> read = co_await readGuidePage(
            m_container, epgViewportDataProvider, guideWindowKey(m_container, query, profileId(), std::move(merged)));
        if (alive && generation == m_generation) {
            // A first page starts the guide anew: the windows of the pages before go.
            if (page == 0)
                m_windows.clear();
            // Held by page, so that the holder of a window outlives this coroutine. Reading a page
            // again replaces its entry.
            m_windows.insert_or_assign(page, std::move(read.holder));
            mergePage(page, std::move(read.data));
        }
    } catch (const std::exception &error) {
        if (!alive || generation != m_generation)
            co_return;
        DiagnosticsLogger::developerLog(kLogTag, QStringLiteral("page %1 failed: %2").arg(page).arg(QString::fromUtf8(error.what())));
        // A later page that fails leaves the loaded ones on screen; so does a failed reload in place.
        if (m_reloadingInPlace && page == 0) {
            // The lists of loaded channels are still whole, since mergePage() clears them only
            // when page 0 arrives. Putting the count back is enough: with 3 pages shown, the next
            // one accepted is page 3 again.
            m_reloadingInPlace = false;
            m_mergedPages = m_pageCount;
        } else if (m_reloadingInPlace) {
            // Pages before this one are merged already, and the lists no longer match the rows on
            // screen. They are shown with the pages that did arrive, and m_pageCount shrinks to
            // match.
            showLoadedPages();
        } else if (page == 0) {
            m_status = kUnavailable;
            emit statusChanged();
        }
    }
}

void TvGuideScreenModel::mergePage(int page, EpgViewportData data)
{
    // Pages are merged strictly in order: one that comes twice or ahead of its turn would add its
    // channels twice or leave a hole.
    if (page != m_mergedPages)
        return;
    if (page == 0) {
        m_totalChannels = data.totalChannels;
        m_loadedChannels = 0;
        m_loadedChannelList.clear();
        m_loadedSlices.clear();
    }
    m_loadedChannels += int(data.channels.size());
    m_loadedChannelList.append(data.channels);
    // A later page's programmes of a channel replace an earlier page's.
    m_loadedSlices.insert(data.slicesByChannel);
    ++m_mergedPages;
    // A reload in place gathers every page it had before the rows change.
    if (m_mergedPages < m_pageCount && m_loadedChannels < m_totalChannels) {
        requestPage(m_mergedPages);
        return;
    }
    showLoadedPages();
}

void TvGuideScreenModel::showLoadedPages()
{
    // The view scrolls to the focus when it moves or first lands; more channels or a reload that keeps it
    // leave the rows where the user scrolled them.
    const TvGuideFocus before = m_focus;
    const bool scrollsToFocus = m_status != kReady || m_pendingFocus;
    m_pageCount = m_mergedPages;
    // Taken before the rows change, because the focused index means a programme of the old rows.
    // After a reload the same index may be another programme, so the focus lands again by time.
    const QDateTime focusTime = TvGuideFocusMachine::effectiveFocusTime(m_focus, grid());
    // m_channelRows and the rows are replaced together here and not page by page, so that a shown
    // row always finds its own versions.
    m_channelRows = mergeChannelVersions(m_loadedChannelList, m_loadedSlices);
    std::vector<TvGuideRowsModel::Row> rows;
    rows.reserve(size_t(m_channelRows.channels.size()));
    for (const Channel &channel : std::as_const(m_channelRows.channels))
        rows.push_back({channel, m_loadedSlices.value(channel.id), int(m_channelRows.versionsOf(channel).size())});
    // The rows change in place, a new day or group included: the view keeps its delegates.
    m_rows.updateRows(std::move(rows));
    if (m_reloadingInPlace) {
        m_reloadingInPlace = false;
        m_focus = TvGuideFocusMachine::landOnDay(m_focus, grid(), focusTime);
        m_rows.setFocus(m_focus.row, m_focus.programIndex);
        selectionChanged();
    }
    if (m_pendingFocus) {
        m_pendingFocus = false;
        m_focus = TvGuideFocusMachine::landOnDay(m_focus, grid(), m_pendingFocusTime);
        m_pendingFocusTime.reset();
        m_rows.setFocus(m_focus.row, m_focus.programIndex);
        selectionChanged();
    }
    // Set after the rows and the focus are in place, since a ready status opens the guide to keys.
    m_status = m_rows.size() > 0 ? kReady : kEmpty;
    emit statusChanged();
    if (scrollsToFocus || m_focus != before)
        emit focusChanged();
    // Told again although selectionChanged() may have done so above: the OK label in the info is
    // empty until the status is ready.
    emit infoChanged();
    // The focus may already be near the end of the new rows, above all when many channels were
    // merged as versions, so the next page is asked for without waiting for a move.
    maybeLoadMore();
}

void TvGuideScreenModel::reloadInPlace()
{
    // Without shown rows there is nothing to keep in place. A load under way starts over with the
    // changed data.
    if (m_status != kReady) {
        reloadPages();
        return;
    }
    ++m_generation;
    // m_pageCount is left as it was: it tells mergePage() how many pages to gather before the rows
    // are replaced.
    m_mergedPages = 0;
    m_reloadingInPlace = true;
    requestPage(0);
}

void TvGuideScreenModel::manualRefresh()
{
    if (m_refreshing)
        return;
    // Set before the refresh starts, so that further presses are ignored until it has finished.
    m_refreshing = true;
    emit refreshingChanged();
    runManualRefresh();
}

QCoro::Task<> TvGuideScreenModel::runManualRefresh()
{
    const QPointer<TvGuideScreenModel> alive(this);
    // The rows are not reloaded from here: that is up to the watched dependencies, which call
    // reloadInPlace() when the data changed.
    const GuideRefreshOutcome outcome = co_await refreshGuideSources(m_container, profileId());
    if (!alive)
        co_return;
    m_refreshing = false;
    emit refreshingChanged();
    emit noticeRequested(outcome.kind, outcome.message);
}

void TvGuideScreenModel::maybeLoadMore()
{
    loadMoreWhen(TvGuidePaging::focusNearEnd(m_focus.row, m_rows.size()));
}

void TvGuideScreenModel::rowsScrolled(double rowsBelowViewport)
{
    loadMoreWhen(TvGuidePaging::scrollNearEnd(rowsBelowViewport));
}

void TvGuideScreenModel::loadMoreWhen(bool nearEnd)
{
    // No value means that nothing is to be loaded now. Otherwise m_pageCount goes up at once,
    // before the page arrives, so that the next call already counts it. Pages count from 0, so a
    // count of 3 asks for page 2.
    const std::optional<int> next = TvGuidePaging::nextPageCount(m_loadedChannels, m_totalChannels, m_pageCount, nearEnd);
    if (!next)
        return;
    m_pageCount = *next;
    requestPage(*next - 1);
}

// Runs after each change of the focus or the rows. Another programme, told by its id, gets a new
// selection number, which drops details still loading for the one before and clears those shown.
// The same programme after a reload keeps its details on screen, and they are loaded again after
// the delay.
void TvGuideScreenModel::selectionChanged()
{
    const std::optional<EpgProgramSlice> slice = focusedSlice();
    const bool same = slice && m_selectedSlice && slice->id == m_selectedSlice->id;
    if (!same) {
        ++m_selection;
        m_selectedSlice = slice;
        m_selectedProgram.reset();
        emit infoChanged();
    }
    m_detailsTimer.stop();
    if (slice)
        m_detailsTimer.start();
}

// The slice is taken by value: the coroutine goes on after a wait, when m_selectedSlice may hold
// another programme.
QCoro::Task<> TvGuideScreenModel::loadDetails(EpgProgramSlice slice, quint64 selection)
{
    const QPointer<TvGuideScreenModel> alive(this);
    EpgRepository *programmes = registeredGuideService<EpgRepository>();
    if (!programmes)
        co_return;
    std::optional<Program> program;
    try {
        program = co_await programmes->getProgramDetailsById(slice.id, profileId());
    } catch (const std::exception &error) {
        // The info bar keeps the title and times; only the description is missing.
        DiagnosticsLogger::developerLog(kLogTag, QStringLiteral("details failed: ") + QString::fromUtf8(error.what()));
    }
    // The selection may have changed during the wait, and details that come late must not appear
    // under another programme.
    if (!alive || selection != m_selection)
        co_return;
    m_selectedProgram = std::move(program);
    emit infoChanged();
}

QString TvGuideScreenModel::okLabel() const
{
    const AppLocalizations &texts = AppTexts::instance().table();
    const std::optional<EpgProgramSlice> slice = focusedSlice();
    if (m_status != kReady || !m_rows.row(m_focus.row))
        return {};
    // The label and activate() both go by okAction(), so that the button does what it says.
    switch (okAction()) {
    case TvGuideOkAction::watch:
        return texts.guideWatch();
    case TvGuideOkAction::replay:
        return texts.watchReplay();
    case TvGuideOkAction::reminder:
        return m_reminderKeys.contains(epgReminderProgramKey(m_rows.row(m_focus.row)->channel.id, slice->start))
            ? texts.guideRemoveReminder()
            : texts.guideAddReminder();
    case TvGuideOkAction::moreActions:
        return texts.guideMoreActions();
    }
    return {};
}

QVariantMap TvGuideScreenModel::info() const
{
    // An empty map when the focus is on no row; the other entries all need its channel.
    QVariantMap info;
    const TvGuideRowsModel::Row *row = m_rows.row(m_focus.row);
    if (!row)
        return info;
    info.insert(QStringLiteral("channel"), epgGuideChannelName(row->channel, cleanNames()));
    // Describes the version that would play, which may differ from the channel that stands for the
    // row.
    info.insert(QStringLiteral("detail"), channelDetailText(playableVersion(row->channel), sourceNames()));
    info.insert(QStringLiteral("logo"), row->channel.logo.trimmed());
    info.insert(QStringLiteral("versions"), versionsInfo(row->channel));
    info.insert(QStringLiteral("okLabel"), okLabel());
    const std::optional<EpgProgramSlice> slice = focusedSlice();
    info.insert(QStringLiteral("replays"), replaysInfo(row->channel, slice));
    info.insert(QStringLiteral("channelReplays"), replayVersion(row->channel, std::nullopt).has_value());
    info.insert(QStringLiteral("fromStart"), fromStartVersion(row->channel, slice).has_value());
    if (slice) {
        // The loaded details are used only while they belong to the focused programme; until then
        // the title comes from the slice and there is no description.
        const bool detailsLoaded = m_selectedProgram && m_selectedProgram->id == slice->id;
        info.insert(QStringLiteral("title"), detailsLoaded && !m_selectedProgram->title.isEmpty() ? m_selectedProgram->title : slice->title);
        // The length follows the times when it says something.
        const std::optional<QString> length = formatRunningTime(
            AppTexts::instance().table(), std::chrono::milliseconds(slice->start.msecsTo(slice->end)));
        info.insert(QStringLiteral("time"),
                    formatGuideTimeRange(slice->start, slice->end) + (length ? QStringLiteral(" · ") + *length : QString()));
        // A programme owns its start but not its end: one from 20:00 to 21:00 is on air at 20:00
        // and no longer at 21:00, when the next one takes over.
        info.insert(QStringLiteral("onAir"), slice->start <= now() && now() < slice->end);
        info.insert(QStringLiteral("future"), slice->start > now());
        info.insert(QStringLiteral("hasReminder"),
                    m_reminderKeys.contains(epgReminderProgramKey(row->channel.id, slice->start)));
        if (detailsLoaded)
            info.insert(QStringLiteral("description"), m_selectedProgram->description);
    } else {
        info.insert(QStringLiteral("title"), AppTexts::instance().table().guideNoProgram());
    }
    return info;
}

void TvGuideScreenModel::okPressed()
{
    if (m_status != kReady)
        return;
    m_ok.keyDown();
    m_okTimer.start();
}

void TvGuideScreenModel::okReleased()
{
    // The timer stops first, so that a hold cannot fire after the release. keyUp() is called
    // whatever the status, so that the press ends even if the guide began to load meanwhile.
    m_okTimer.stop();
    if (m_ok.keyUp() && m_status == kReady)
        activate();
}

void TvGuideScreenModel::okCancelled()
{
    // Ends a press without a result, for instance when the view loses the key before it is
    // released.
    m_okTimer.stop();
    m_ok.cancel();
}

void TvGuideScreenModel::activate()
{
    const TvGuideRowsModel::Row *row = m_rows.row(m_focus.row);
    if (!row)
        return;
    switch (okAction()) {
    case TvGuideOkAction::watch:
        emit watchRequested(double(playableVersion(row->channel).id));
        return;
    case TvGuideOkAction::replay: {
        const std::optional<EpgProgramSlice> slice = focusedSlice();
        // The version is worked out again at the press, because an archive may have moved on since
        // the label was shown.
        if (const std::optional<Channel> version = replayVersion(row->channel, slice))
            playReplayOf(*version, *slice);
        return;
    }
    case TvGuideOkAction::reminder:
        toggleReminder();
        return;
    case TvGuideOkAction::moreActions:
        emit actionsRequested();
        return;
    }
}

void TvGuideScreenModel::watchFocused()
{
    if (const TvGuideRowsModel::Row *row = m_rows.row(m_focus.row))
        emit watchRequested(double(playableVersion(row->channel).id));
}

void TvGuideScreenModel::watchVersion(int index)
{
    const TvGuideRowsModel::Row *row = m_rows.row(m_focus.row);
    if (!row)
        return;
    // `index` counts in the order of versionsOf(), the same that versionsInfo() lists for the
    // view.
    const QList<Channel> versions = m_channelRows.versionsOf(row->channel);
    if (index < 0 || index >= versions.size())
        return;
    const Channel &chosen = versions[index];
    // The choice is saved by row and profile, under the key that playableVersion() reads, and
    // before infoChanged(), so that the info bar marks the new version. A row with a single
    // version has nothing to choose.
    if (PreferencesStore *preferences = registeredGuideService<PreferencesStore>(); preferences && versions.size() > 1)
        ProfileScopedSettingsService::writeString(*preferences, kVersionKeyPrefix + channelRowKey(row->channel), profileId(),
                                                  channelVersionIdentity(chosen));
    emit infoChanged();
    emit watchRequested(double(chosen.id));
}

void TvGuideScreenModel::watchFromStart()
{
    const TvGuideRowsModel::Row *row = m_rows.row(m_focus.row);
    const std::optional<EpgProgramSlice> slice = focusedSlice();
    if (!row)
        return;
    // A version comes back only when there is a focused programme, so its start can be read below.
    if (std::optional<Channel> version = fromStartVersion(row->channel, slice)) {
        PlayerRouteInputs inputs;
        inputs.channel = std::move(*version);
        inputs.start = slice->start;
        PlayerNavigator::instance().open(std::move(inputs));
    }
}

std::optional<Channel> TvGuideScreenModel::fromStartVersion(const Channel &rowChannel, const std::optional<EpgProgramSlice> &slice) const
{
    const QDateTime at = now();
    // Only a programme on air can be started over. With 20:00 to 21:00 it works at 20:00 and at
    // 20:59, but not at 21:00, when it has become a replay.
    if (!slice || slice->start > at || at >= slice->end)
        return std::nullopt;
    const std::optional<Channel> candidate = replayVersion(rowChannel, std::nullopt);
    // An archive length that is missing or negative counts as 0 days, and canRestart() decides
    // with that.
    const int archiveDays = candidate ? int(std::max<qint64>(0, candidate->catchupDays.value_or(0))) : 0;
    if (!candidate || !LiveCatchupTimeline::canRestart(at, slice->start, archiveDays))
        return std::nullopt;
    return candidate;
}

TvGuideOkAction TvGuideScreenModel::okAction() const
{
    const TvGuideRowsModel::Row *row = m_rows.row(m_focus.row);
    const std::optional<EpgProgramSlice> slice = focusedSlice();
    // Replay needs a programme that has ended and a version that still has it. The tests run in
    // this order because replayVersion() without a programme answers for the channel in general.
    const bool canReplay = row && slice && slice->end <= now() && replayVersion(row->channel, slice).has_value();
    return TvGuideFocusMachine::okActionFor(slice, now(), canReplay);
}

void TvGuideScreenModel::watchReplay(int index)
{
    const TvGuideRowsModel::Row *row = m_rows.row(m_focus.row);
    const std::optional<EpgProgramSlice> slice = focusedSlice();
    if (!row || !slice)
        return;
    // The list is worked out again instead of kept from replaysInfo(), so the index is checked
    // against what can be replayed now.
    const QList<Channel> versions = replayVersions(row->channel, *slice);
    if (index >= 0 && index < versions.size())
        playReplayOf(versions[index], *slice);
}

void TvGuideScreenModel::showChannelReplays()
{
    const TvGuideRowsModel::Row *row = m_rows.row(m_focus.row);
    const std::optional<qint64> profile = profileId();
    // The sheet needs a profile to show the replays of a channel, so without one nothing opens.
    if (!row || !profile || !m_replaySheet)
        return;
    if (const std::optional<Channel> version = replayVersion(row->channel, std::nullopt))
        m_replaySheet->show(*version, *profile);
}

Program TvGuideScreenModel::programFor(const EpgProgramSlice &slice) const
{
    // The loaded details are the fuller record. Until they arrive the programme is put together
    // from the slice, which has what playback and the archive checks need: channel, start and end.
    if (m_selectedProgram && m_selectedProgram->id == slice.id)
        return *m_selectedProgram;
    Program program;
    program.id = slice.id;
    program.channelId = slice.channelId;
    program.title = slice.title;
    program.start = slice.start;
    program.end = slice.end;
    program.createdAt = slice.start;
    return program;
}

std::optional<Channel> TvGuideScreenModel::replayVersion(const Channel &rowChannel,
                                                         const std::optional<EpgProgramSlice> &slice) const
{
    // Without a slice the question is whether the channel has replays at all, not whether one
    // programme does.
    const std::optional<Program> program = slice ? std::optional<Program>(programFor(*slice)) : std::nullopt;
    return m_channelRows.replayVersion(rowChannel, playableVersion(rowChannel), program, m_container.clock());
}

QList<Channel> TvGuideScreenModel::replayVersions(const Channel &rowChannel, const EpgProgramSlice &slice) const
{
    return m_channelRows.replayVersionsOf(rowChannel, programFor(slice), m_container.clock());
}

QVariantList TvGuideScreenModel::replaysInfo(const Channel &rowChannel, const std::optional<EpgProgramSlice> &slice) const
{
    // Only a programme that has ended has replays to list; the one on air goes through
    // fromStartVersion().
    if (!slice || slice->end > now())
        return {};
    const bool labelled = m_channelRows.versionsOf(rowChannel).size() > 1;
    QVariantList entries;
    // One entry for each version that can replay it, in the order watchReplay() counts. The labels
    // stay empty when the row has a single version, so that the number of entries still tells how
    // many replays there are.
    for (const Channel &version : replayVersions(rowChannel, *slice))
        entries.append(labelled ? channelVersionLabel(version) : QString());
    return entries;
}

void TvGuideScreenModel::playReplayOf(const Channel &version, const EpgProgramSlice &slice)
{
    const Program program = programFor(slice);
    // Availability is checked once more at the moment of playing, since the archive window moves
    // with the clock.
    if (m_replaySheet && CatchupUtils::isProgramCatchupAvailable(version, program, m_container.clock()))
        m_replaySheet->playReplay(version, program, profileId().value_or(0));
}

Channel TvGuideScreenModel::playableVersion(const Channel &rowChannel) const
{
    const PreferencesStore *preferences = registeredGuideService<PreferencesStore>();
    // Without a preferences store or recorded versions the row's own channel plays, which also
    // saves reading a setting.
    if (!preferences || !m_channelRows.versionsByChannelId.contains(rowChannel.id))
        return rowChannel;
    return m_channelRows.versionWithIdentity(
        rowChannel, ProfileScopedSettingsService::readString(*preferences, QString(), kVersionKeyPrefix + channelRowKey(rowChannel), profileId()));
}

QVariantList TvGuideScreenModel::versionsInfo(const Channel &rowChannel) const
{
    const QList<Channel> versions = m_channelRows.versionsOf(rowChannel);
    // A single version is no choice, so the list stays empty instead of holding one entry.
    if (versions.size() < 2)
        return {};
    const qint64 playable = playableVersion(rowChannel).id;
    QVariantList entries;
    for (const Channel &version : versions)
        entries.append(QVariantMap{{QStringLiteral("label"), channelVersionLabel(version)},
                                   {QStringLiteral("chosen"), version.id == playable}});
    return entries;
}

void TvGuideScreenModel::toggleReminder()
{
    const TvGuideRowsModel::Row *row = m_rows.row(m_focus.row);
    const std::optional<EpgProgramSlice> slice = focusedSlice();
    // A reminder makes sense only before the start, and a programme that begins right now no
    // longer takes one. While a change is under way further presses are ignored, or a quick double
    // press would act twice on the same old keys.
    if (!row || !slice || slice->start <= now() || m_reminderBusy)
        return;
    const QString title = m_selectedProgram && m_selectedProgram->id == slice->id && !m_selectedProgram->title.isEmpty()
        ? m_selectedProgram->title
        : slice->title;
    runReminderToggle(*slice, row->channel, title, m_reminderKeys.contains(epgReminderProgramKey(row->channel.id, slice->start)));
}

// Adds or cancels the reminder, with its arguments taken by value because the focus and the rows
// may change during the wait. Whether to remove it was settled at the press.
QCoro::Task<> TvGuideScreenModel::runReminderToggle(EpgProgramSlice slice, Channel channel, QString title, bool remove)
{
    const QPointer<TvGuideScreenModel> alive(this);
    const AppLocalizations &texts = AppTexts::instance().table();
    const std::optional<qint64> profile = profileId();
    // Remembered before the wait, to tell afterwards whether the focus moved to another programme.
    const quint64 selection = m_selection;
    GuideCommands commands = GuideCommands::fromServices(m_container);
    // A QCoro task runs at once up to its first wait, so the flag is set before toggleReminder()
    // returns.
    m_reminderBusy = true;
    QString kind;
    QString message;
    try {
        if (remove) {
            co_await commands.cancelReminder(profile, channel.id, slice.start);
            kind = QStringLiteral("info");
            message = texts.guideReminderRemoved();
        } else {
            const GuideReminderDefaults used = co_await commands.remindOf(profile, channel.id, title, slice.start, slice.end);
            kind = QStringLiteral("warning");
            message = texts.guideReminderSetFor(texts.guideReminderMinutesBefore(used.minutesBefore),
                                                used.action == u"ignore" ? texts.guideReminderActionIgnore() : texts.guideWatch());
        }
    } catch (const std::exception &error) {
        // The failure is turned into a notice instead of leaving the coroutine, so that the busy
        // flag below is cleared and the user can try again.
        DiagnosticsLogger::developerLog(kLogTag, QStringLiteral("reminder failed: ") + QString::fromUtf8(error.what()));
        kind = QStringLiteral("error");
        message = texts.guideProgrammeReminderError(QString::fromUtf8(error.what()));
    }
    if (!alive)
        co_return;
    m_reminderBusy = false;
    // A change is told only while the focus still rests on its programme; a failure is told anyway.
    if (selection == m_selection || kind == u"error")
        emit noticeRequested(kind, message);
}
