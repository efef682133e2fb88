/*
 * Builds the panel from three kinds of watch: the list of series, the unseen count, and one info
 * watch per series. attach() makes the first two; updateList() remakes the info watches and the
 * tiles whenever the list changes, and updateTile() writes the texts of one row. A row number
 * indexes m_series, m_infos and m_tiles alike, so the three have to be rebuilt together. Actions
 * go to the controller, and its signals come back as requests to open a page, close the panel or
 * show a notice.
 */
#include "features/home/new_seasons/new_seasons_panel_model.h"

#include "core/l10n/app_texts.h"
#include "features/home/new_seasons/new_seasons_texts.h"
#include "features/series/providers/new_episodes_providers.h"

NewSeasonsPanelModel::NewSeasonsPanelModel(QObject *parent)
    : QObject(parent)
{
}

NewSeasonsPanelModel::~NewSeasonsPanelModel() = default;

void NewSeasonsPanelModel::setProfileId(double profileId)
{
    if (qint64(profileId) == m_profileId)
        return;
    m_profileId = qint64(profileId);
    emit profileIdChanged();
    // Before the first attach() the id is only stored, and componentComplete() builds the watches
    // later. Afterwards they are bound to the old id and have to be made again.
    if (m_attached)
        attach();
}

void NewSeasonsPanelModel::attach()
{
    ProviderContainer &container = m_container ? *m_container : providerContainer();
    m_container = &container;
    m_attached = true;
    // Actions given through setActions() are kept. If there are none at all, no controller is made
    // and open(), markAllSeen() and check() do nothing.
    if (!m_actions)
        m_actions = processNewSeasonsActions(container);
    // Made once, although attach() runs again for each new profile: a replaced controller would
    // lose its running check. The profile id is passed with each call, so the controller is not
    // bound to one.
    if (m_actions && !m_controller) {
        // The trigger captures the container and not this model, since an action may call it after
        // the model is gone. The container therefore has to outlive the running actions.
        m_controller = std::make_unique<NewSeasonsPanelController>(m_actions, [&container] { bumpNewContentRefreshTrigger(container); });
        connect(m_controller.get(), &NewSeasonsPanelController::checkingChanged, this, &NewSeasonsPanelModel::checkingChanged);
        connect(m_controller.get(), &NewSeasonsPanelController::seriesPageRequested, this,
                [this](qint64 seriesId, const QString &title, int season) {
                    emit seriesPageRequested(double(seriesId), title, season);
                    emit closeRequested();
                });
        connect(m_controller.get(), &NewSeasonsPanelController::markedAll, this, [this](int count) {
            emit noticeRequested(QStringLiteral("info"), NewSeasonsTexts::markedMessage(count, AppTexts::instance().table()));
            emit closeRequested();
        });
        connect(m_controller.get(), &NewSeasonsPanelController::failed, this, [this] {
            emit noticeRequested(QStringLiteral("error"), AppTexts::instance().table().newSeasonsActionFailed());
        });
    }
    m_list = std::make_unique<ProviderWatch<AsyncValue<std::vector<SeriesData>>>>(container, seriesWithNewContentProvider, m_profileId,
                                                                                   &AsyncValueBase::changed, [this] { updateList(); });
    m_count = std::make_unique<ProviderWatch<AsyncValue<qint64>>>(container, unseenNewContentCountProvider, m_profileId,
                                                                  &AsyncValueBase::changed, [this] { emit countChanged(); });
    // Both are run once by hand to show what the new watches already hold.
    updateList();
    emit countChanged();
}

QString NewSeasonsPanelModel::countLine() const
{
    // Only the presence of a value matters, so a number still held during a reload or after a
    // failure stays in the line. Without one the line is written for 0.
    const AsyncValue<qint64> *count = m_count ? m_count->holder() : nullptr;
    return NewSeasonsTexts::countLine(count && count->value() ? *count->value() : 0, AppTexts::instance().table());
}

void NewSeasonsPanelModel::updateList()
{
    const AsyncValue<std::vector<SeriesData>> *list = m_list->holder();
    // The value is tested before the failure: a list that is still held stays on show, and Failed
    // is reached only with nothing to show.
    if (!list->value()) {
        m_status = list->hasFailed() ? Failed : Loading;
        emit listChanged();
        return;
    }
    // A copy, so that open() and updateTile() do not depend on the provider's own list staying in
    // place.
    m_series = *list->value();
    // The old info watches go before new ones are made, because their callbacks carry row numbers
    // of the previous list.
    m_infos.clear();
    // The model gets all its rows first, with blank texts, so that each updateTile() below finds
    // its row: three series make three blank tiles, then rows 0 to 2 are filled.
    std::vector<NewSeasonsTileListModel::Tile> tiles(m_series.size());
    m_tiles.reset(std::move(tiles));
    for (size_t row = 0; row < m_series.size(); ++row) {
        const NewEpisodesInfoKey key{m_profileId, m_series[row].id};
        m_infos.push_back(std::make_unique<ProviderWatch<InfoValue>>(*m_container, newEpisodesInfoProvider, key, &AsyncValueBase::changed,
                                                                      [this, row] { updateTile(int(row)); }));
        // Comes after the push_back, as updateTile() reads the watch from m_infos.
        updateTile(int(row));
    }
    m_status = m_series.empty() ? Empty : Items;
    emit listChanged();
}

void NewSeasonsPanelModel::updateTile(int row)
{
    // Also turns away a callback that comes while its watch is still being constructed: for row 2,
    // m_infos then holds two entries and 2 is out of range.
    if (row < 0 || size_t(row) >= m_infos.size())
        return;
    const InfoValue *info = m_infos[size_t(row)]->holder();
    // Still read or failed: the texts of an unknown state.
    const std::optional<NewEpisodesStateData> state = info->isLoading() || info->hasFailed() || !info->value() ? std::nullopt : *info->value();
    const AppLocalizations &texts = AppTexts::instance().table();
    m_tiles.update(row, {.name = m_series[size_t(row)].name,
                         .headline = NewSeasonsTexts::headline(state, texts),
                         .detail = NewSeasonsTexts::detail(state, texts, QLocale(texts.localeName()))});
}

void NewSeasonsPanelModel::open(int row)
{
    // The controller takes the series by value, so a list that reloads during the action does not
    // disturb it. The returned task is dropped here and in the two methods below; a QCoro task
    // runs on without its handle, and the outcome arrives by signal.
    if (m_controller && row >= 0 && size_t(row) < m_series.size())
        m_controller->openSeries(m_profileId, m_series[size_t(row)]);
}

void NewSeasonsPanelModel::markAllSeen()
{
    if (m_controller)
        m_controller->markAllAsSeen(m_profileId);
}

void NewSeasonsPanelModel::check()
{
    if (m_controller)
        m_controller->runManualCheck(m_profileId);
}
