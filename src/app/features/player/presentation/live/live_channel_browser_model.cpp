/*
 * Drives the channel panel through three chained asynchronous loads: the categories, then a window
 * of channels, then the current and next programmes for rows near the viewport. A user action
 * changes the session or view state and restarts the chain at the link it affects. Window and
 * programme loads take a generation number, and an answer whose number is no longer current is
 * dropped. Most getters derive their value from this state on each read, so a change must be
 * followed by changed() for the view to notice.
 */
#include "features/player/presentation/live/live_channel_browser_model.h"

#include "core/l10n/app_texts.h"
#include "core/utils/string_cleaner.h"
#include "features/epg/data/store/epg_repository.h"
#include "features/media_tab/sensitive_category_lock.h"
#include "features/player/data/player_progress_stores.h"
#include "features/player/domain/live/live_programme_summary.h"
#include "features/player/domain/live/saved_channel_rows.h"
#include "features/player/presentation/live/live_channel_browser_session.h"
#include "features/player/presentation/screen/detached_step.h"
#include "features/playlist/data/playlist_repository.h"

#include <QPointer>

#include <algorithm>

namespace {

// The browser offers no catch-up on its favourites.
AggregatedChannel fromFavorite(const Channel &channel)
{
    AggregatedChannel entry = SavedChannelRows::channelToAggregated(channel);
    entry.hasCatchup = false;
    return entry;
}

// The key under which the guide is asked and its answers are looked up. Both sides must use this
// function, or the rows would miss their programmes.
qint64 programmeIdOf(const AggregatedChannel &channel)
{
    return channel.programmeChannelId.value_or(channel.firstChannelId);
}

const AppLocalizations &texts()
{
    return AppTexts::instance().table();
}

} // namespace

int LiveBrowserChannelRows::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_channels.size());
}

QVariant LiveBrowserChannelRows::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_channels.size())
        return {};
    const AggregatedChannel &channel = m_channels.at(index.row());
    switch (role) {
    case ChannelIdRole:
        return channel.firstChannelId;
    case NameRole:
        return StringCleaner::cleanChannelTitle(channel.name);
    case LogoRole:
        return channel.logo;
    case OnScreenRole:
        return channel.firstChannelId == m_onScreenId;
    // A known title wins even while a reload runs, so rows do not flicker back to the loading
    // text. That text appears only for rows without a current programme.
    case ProgrammeRole: {
        const auto pair = m_pairs.constFind(programmeIdOf(channel));
        if (pair != m_pairs.constEnd() && pair->now)
            return pair->now->title;
        return m_programmesLoading ? m_loadingText : m_noneText;
    }
    case FocusedRole:
        return index.row() == m_focused;
    default:
        return {};
    }
}

QHash<int, QByteArray> LiveBrowserChannelRows::roleNames() const
{
    return {{ChannelIdRole, "channelId"}, {NameRole, "name"},           {LogoRole, "logo"},
            {OnScreenRole, "onScreen"},   {ProgrammeRole, "programme"}, {FocusedRole, "focused"}};
}

// Leaves the focused row index alone, so applyWindow calls setFocused afterwards. If the index
// happens to be the same, the model reset has already made the view read the rows again.
void LiveBrowserChannelRows::reset(QList<AggregatedChannel> channels, qint64 onScreenId)
{
    beginResetModel();
    m_channels = std::move(channels);
    m_onScreenId = onScreenId;
    endResetModel();
}

void LiveBrowserChannelRows::setProgrammes(QHash<qint64, NowNextPair> pairs, bool loading, const QString &loadingText,
                                           const QString &noneText)
{
    m_pairs = std::move(pairs);
    m_programmesLoading = loading;
    m_loadingText = loadingText;
    m_noneText = noneText;
    // An empty list has no last row to name in the changed range; the values are still stored for
    // the next reset.
    if (!m_channels.isEmpty())
        emit dataChanged(index(0), index(int(m_channels.size()) - 1), {ProgrammeRole});
}

void LiveBrowserChannelRows::setFocused(int row)
{
    if (row == m_focused)
        return;
    const int previous = std::exchange(m_focused, row);
    // Only the row losing the highlight and the one gaining it are repainted. Either can lie
    // outside the list: -1 means no row, and the previous index may come from a longer list.
    for (const int changed : {previous, row})
        if (changed >= 0 && changed < m_channels.size())
            emit dataChanged(index(changed), index(changed), {FocusedRole});
}

LiveChannelBrowserModel::LiveChannelBrowserModel(PlayerServices services, LiveChannelBrowserSession &session,
                                                 AggregatedChannel onScreen, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_session(session)
    , m_onScreen(std::move(onScreen))
{
    // Built without groups first, so the getters have a category list to work on until the load
    // started below delivers.
    m_categories = LiveBrowserCategories::build({}, false);
    runDetached(loadCategories(), QStringLiteral("Live categories failed"));
}

LiveChannelBrowserModel::~LiveChannelBrowserModel() = default;

qint64 LiveChannelBrowserModel::profileId() const
{
    return m_services.environment ? m_services.environment->activeProfileIdInt() : 0;
}

QSet<QString> LiveChannelBrowserModel::hiddenGroups() const
{
    return m_services.environment ? m_services.environment->hiddenLiveCategories() : QSet<QString>();
}

// Worked out anew on each call from the current categories, the group of the channel on screen and
// the session's choice, so the result can change when the categories arrive.
QString LiveChannelBrowserModel::resolvedCategoryId() const
{
    return LiveBrowserCategories::resolveCategoryId(m_categories, m_onScreen.group, m_session.categoryId.value_or(QString()));
}

// Reads groups and favourites, then goes on to the channel window even when the categories failed,
// so the panel can still list channels.
QCoro::Task<> LiveChannelBrowserModel::loadCategories()
{
    // The panel may be destroyed while a read is pending. After each wait this pointer must be
    // checked before any member is touched.
    const QPointer<LiveChannelBrowserModel> self(this);
    const qint64 profile = profileId();
    QStringList groups;
    QList<Channel> favorites;
    // Both reads fill locals, and members are assigned only after the two succeed. A failure in
    // either keeps the earlier categories and favourites.
    try {
        if (m_services.playlists)
            groups = co_await m_services.playlists->getAllGroups(profile >= 1 ? std::optional<qint64>(profile) : std::nullopt);
        if (!self)
            co_return;
        if (m_services.favorites && m_services.environment)
            favorites = co_await m_services.favorites->favoriteChannels(m_services.environment->activeProfileId());
        if (!self)
            co_return;
        const QSet<QString> hidden = hiddenGroups();
        groups.removeIf([&hidden](const QString &group) { return hidden.contains(group); });
        // The favourites, as every list of the player, hold no locked channel.
        favorites = withoutSensitiveGroups(m_services.environment && m_services.environment->sensitiveContentLocked(), favorites,
                                           &Channel::group);
        // Judged after the lock filter, so favourites that are all locked count as none.
        m_categories = LiveBrowserCategories::build(groups, !favorites.isEmpty());
        m_favoriteChannels = favorites;
        m_categoriesKnown = true;
        m_categoriesFailed = false;
    } catch (...) {
        if (!self)
            co_return;
        m_categoriesFailed = true;
    }
    // Skipped until a load has succeeded once; otherwise a failed first load would replace the
    // remembered category with one resolved against the initial list.
    if (m_categoriesKnown)
        m_session.categoryId = resolvedCategoryId();
    emit changed();
    co_await loadWindow();
}

// Reads the window from the first channel up to the session's limit each time, so loading more
// replaces the whole list instead of appending to it.
QCoro::Task<> LiveChannelBrowserModel::loadWindow()
{
    const QPointer<LiveChannelBrowserModel> self(this);
    const QString categoryId = resolvedCategoryId();
    // Another category makes the old window and scroll position meaningless; a reload of the same
    // one keeps both.
    if (categoryId != m_lastCategoryId) {
        m_lastCategoryId = categoryId;
        m_lastWindow.clear();
        m_viewportBlock = 0;
    }
    // Marks this load as the newest. If the user switches category while a read is pending, the
    // older answer finds a higher number and gives up without touching the flags of the newer
    // load.
    const int generation = ++m_windowGeneration;
    const int limit = m_session.limit;
    const qint64 profile = profileId();
    m_loading = true;
    m_failed = false;
    emit changed();
    QList<AggregatedChannel> window;
    try {
        // Without a valid profile the list is simply empty, which is not reported as a failure.
        if (profile < 1) {
            window = {};
        } else if (categoryId == LiveBrowserCategories::favoritesId()) {
            for (const Channel &channel : std::as_const(m_favoriteChannels).mid(0, limit))
                window.append(fromFavorite(channel));
        } else if (m_services.playlists) {
            AggregatedLiveRequest request;
            request.limit = limit;
            request.offset = 0;
            request.profileId = profile;
            request.mergeChannelVersions = m_services.environment && m_services.environment->smartGroupingEnabled();
            // As the Live TV screen lists them: neither hidden categories nor hidden channels.
            request.excludeGroups = hiddenGroups();
            request.applyHiddenChannelFilter = true;
            if (categoryId != LiveBrowserCategories::allId())
                request.group = categoryId;
            window = co_await m_services.playlists->getAggregatedLiveChannelsPaginated(request);
        }
    } catch (...) {
        // A failure of an outdated load is dropped like an outdated answer. For the newest one the
        // rows already shown stay, and the session keeps its limit, so a retry asks for the same
        // window.
        if (!self || generation != m_windowGeneration)
            co_return;
        m_failed = true;
        m_loading = false;
        m_loadingMore = false;
        emit changed();
        co_return;
    }
    if (!self || generation != m_windowGeneration)
        co_return;
    m_loading = false;
    m_loadingMore = false;
    // Kept as it was answered, before applyWindow may add the channel on screen: moreVisible
    // compares this size with the limit, and an added row would distort it.
    m_lastWindow = window;
    applyWindow(window);
    co_await loadProgrammes();
}

// Puts the channel on screen at the top when it belongs to the category but lies beyond the
// window. With a limit of 50 and that channel in 80th place, the list gets 51 rows.
void LiveChannelBrowserModel::applyWindow(QList<AggregatedChannel> window)
{
    const QString categoryId = resolvedCategoryId();
    const bool listed = std::any_of(window.begin(), window.end(), [this](const AggregatedChannel &channel) {
        return channel.firstChannelId == m_onScreen.firstChannelId;
    });
    const bool belongs = categoryId == LiveBrowserCategories::allId() || categoryId == m_onScreen.group ||
                         (categoryId == LiveBrowserCategories::favoritesId() && m_onScreen.isFavorite);
    if (!listed && belongs)
        window.prepend(m_onScreen);
    m_rows.reset(window, m_onScreen.firstChannelId);
    // With no remembered highlight the panel starts on the channel being watched.
    if (!m_session.focusedChannelId)
        m_session.focusedChannelId = m_onScreen.firstChannelId;
    m_rows.setFocused(focusedRow());
    updateSummary();
    emit changed();
}

// Asks the guide for the highlighted row and up to 25 rows around the viewport. With the viewport
// in block 3, first is 10 * 3 - 5 = 25 and rows 25 to 49 are read; in block 0 it is clamped to 0,
// giving rows 0 to 24.
QCoro::Task<> LiveChannelBrowserModel::loadProgrammes()
{
    const QPointer<LiveChannelBrowserModel> self(this);
    // Refers to the live list of the row model, which a window load can replace, so it is used
    // only before the wait.
    const QList<AggregatedChannel> &rows = m_rows.channels();
    QSet<qint64> ids;
    const int focused = focusedRow();
    if (focused >= 0)
        ids.insert(programmeIdOf(rows.at(focused)));
    const int first = std::max(0, kViewportBlock * m_viewportBlock - kRowsBeforeBlock);
    for (int row = first; row < std::min<int>(int(rows.size()), first + kProgrammeRows); ++row)
        ids.insert(programmeIdOf(rows.at(row)));
    ids.remove(0);
    const qint64 profile = profileId();
    // Raised even when nothing needs asking, so an answer still pending for the previous rows
    // cannot overwrite this result.
    const int generation = ++m_programmeGeneration;
    QHash<qint64, NowNextPair> pairs;
    if (!ids.isEmpty() && profile >= 1 && m_services.guide) {
        m_programmesLoading = true;
        m_rows.setProgrammes(m_pairs, true, texts().loadingEllipsis(), texts().noProgramAvailable());
        // A guide error ends like an empty answer: the pairs stay empty and the rows show the text
        // for no programme.
        try {
            pairs = co_await m_services.guide->getNowNextForChannels(ids, profile);
        } catch (...) {
        }
        if (!self || generation != m_programmeGeneration)
            co_return;
    }
    m_programmesLoading = false;
    // Replaces the earlier pairs rather than adding to them, so the map holds answers for the last
    // requested rows only.
    m_pairs = pairs;
    m_rows.setProgrammes(pairs, false, texts().loadingEllipsis(), texts().noProgramAvailable());
    updateSummary();
    emit changed();
}

// Combines the highlighted row, the loaded pairs and the loading flag, so it must run after these
// are set. It does not notify the view; callers emit changed() afterwards.
void LiveChannelBrowserModel::updateSummary()
{
    const int row = focusedRow();
    std::optional<NowNextPair> pair;
    if (row >= 0)
        if (const auto it = m_pairs.constFind(programmeIdOf(m_rows.channels().at(row))); it != m_pairs.constEnd())
            pair = *it;
    const LiveProgrammeSummary summary = LiveProgrammeSummary::of(pair, m_programmesLoading, texts());
    m_summary = Summary{summary.title, summary.timeSpan, summary.progress, summary.nextLine, summary.description};
}

QVariantList LiveChannelBrowserModel::categories() const
{
    QVariantList list;
    const QString current = resolvedCategoryId();
    for (const LivePlayerBrowserCategory &category : m_categories)
        list.append(QVariantMap{{QStringLiteral("id"), category.id},
                                {QStringLiteral("label"), labelOf(category.id)},
                                {QStringLiteral("current"), category.id == current}});
    return list;
}

// Gives -1 when the resolved category is not in the list.
int LiveChannelBrowserModel::currentCategoryIndex() const
{
    const QString current = resolvedCategoryId();
    for (int index = 0; index < m_categories.size(); ++index)
        if (m_categories.at(index).id == current)
            return index;
    return -1;
}

// The two built-in categories take their label from the current language's texts; an id found
// nowhere falls back to the label for all channels.
QString LiveChannelBrowserModel::labelOf(const QString &categoryId) const
{
    if (categoryId == LiveBrowserCategories::allId())
        return texts().allChannels();
    if (categoryId == LiveBrowserCategories::favoritesId())
        return texts().myList();
    for (const LivePlayerBrowserCategory &category : m_categories)
        if (category.id == categoryId)
            return category.label;
    return texts().allChannels();
}

QString LiveChannelBrowserModel::categoryLabel() const
{
    return labelOf(resolvedCategoryId());
}

// A full window suggests that more channels follow: with a limit of 50, 50 channels show the
// button and 49 hide it. The flag keeps it visible during the load, when the limit has already
// grown past the old window.
bool LiveChannelBrowserModel::moreVisible() const
{
    return m_lastWindow.size() >= m_session.limit || m_loadingMore;
}

// Finds the highlight by channel id, since row numbers shift between windows. A highlighted
// channel missing from the rows falls back to row 0, and only an empty list gives -1.
int LiveChannelBrowserModel::focusedRow() const
{
    const QList<AggregatedChannel> &rows = m_rows.channels();
    if (m_session.focusedChannelId)
        for (int row = 0; row < rows.size(); ++row)
            if (rows.at(row).firstChannelId == *m_session.focusedChannelId)
                return row;
    return rows.isEmpty() ? -1 : 0;
}

QString LiveChannelBrowserModel::detailsName() const
{
    const int row = focusedRow();
    return StringCleaner::cleanChannelTitle(row >= 0 ? m_rows.channels().at(row).name : m_onScreen.name);
}

void LiveChannelBrowserModel::showGroups()
{
    m_view = QStringLiteral("categories");
    emit changed();
}

void LiveChannelBrowserModel::showDetails()
{
    m_view = QStringLiteral("details");
    emit changed();
}

void LiveChannelBrowserModel::back()
{
    if (m_view != QLatin1String("channels")) {
        m_view = QStringLiteral("channels");
        emit changed();
        return;
    }
    emit closeRequested(false);
}

void LiveChannelBrowserModel::chooseCategory(int index)
{
    if (index < 0 || index >= m_categories.size())
        return;
    // The session must be changed before loadWindow starts, because that reads category and limit
    // from it. Rows and window are cleared here as well, since choosing the current category again
    // would not count as a change there.
    m_session.categoryId = m_categories.at(index).id;
    m_session.focusedChannelId.reset();
    m_session.limit = LiveChannelBrowserSession::kInitialLimit;
    m_lastWindow.clear();
    m_rows.reset({}, m_onScreen.firstChannelId);
    m_viewportBlock = 0;
    m_view = QStringLiteral("channels");
    emit changed();
    runDetached(loadWindow(), QStringLiteral("Live channel window failed"));
}

// Moves the highlight without asking the guide: the summary comes from the pairs already loaded.
// Inspecting the highlighted channel again changes nothing, so it does not close the details.
void LiveChannelBrowserModel::inspect(int row)
{
    const QList<AggregatedChannel> &rows = m_rows.channels();
    if (row < 0 || row >= rows.size() || m_session.focusedChannelId == rows.at(row).firstChannelId)
        return;
    m_session.focusedChannelId = rows.at(row).firstChannelId;
    m_rows.setFocused(row);
    if (m_view == QLatin1String("details"))
        m_view = QStringLiteral("channels");
    updateSummary();
    emit changed();
}

void LiveChannelBrowserModel::select(int row)
{
    const QList<AggregatedChannel> &rows = m_rows.channels();
    if (row < 0 || row >= rows.size())
        return;
    // Stored before the signal, so that a receiver can read selection() at once. The rows go along
    // as shown, including a channel on screen that was put on top.
    m_selection = LiveChannelSelection{rows.at(row), rows};
    emit closeRequested(true);
}

void LiveChannelBrowserModel::more()
{
    // Ignored during a load, so repeated presses cannot raise the limit several steps for one
    // answer.
    if (m_loading)
        return;
    m_loadingMore = true;
    m_session.limit += LiveChannelBrowserSession::kLimitStep;
    emit changed();
    runDetached(loadWindow(), QStringLiteral("Live channel window failed"));
}

void LiveChannelBrowserModel::retry()
{
    runDetached(loadWindow(), QStringLiteral("Live channel window failed"));
}

// Reloads the channel window too, as loadCategories ends with it.
void LiveChannelBrowserModel::retryCategories()
{
    runDetached(loadCategories(), QStringLiteral("Live categories failed"));
}

void LiveChannelBrowserModel::viewportMoved(int firstVisibleRow)
{
    // Scrolling within a block of ten rows costs no guide read: first visible rows 0 to 9 are
    // block 0, and row 10 starts block 1. Negative rows count as 0.
    const int block = std::max(0, firstVisibleRow) / kViewportBlock;
    if (block == m_viewportBlock)
        return;
    m_viewportBlock = block;
    runDetached(loadProgrammes(), QStringLiteral("Live programmes failed"));
}
