#pragma once

// The panel's three actions: open a series at the season that brought its news (marked seen first),
// mark everything seen, and check the server now (one check at a time). Each raises the refresh
// trigger so that the list, the count and the badge read again.
#include "core/database/tables/series_table.h"
#include "features/home/new_seasons/new_seasons_actions.h"

#include <QObject>

#include <functional>
#include <memory>

class NewSeasonsPanelController : public QObject {
    Q_OBJECT

public:
    // Both outlive the panel while an action started in it still runs.
    NewSeasonsPanelController(std::shared_ptr<NewSeasonsActions> actions, std::function<void()> raiseRefreshTrigger,
                              QObject *parent = nullptr);

    bool checking() const { return m_checking; }

    QCoro::Task<> openSeries(qint64 profileId, SeriesData series);
    QCoro::Task<> markAllAsSeen(qint64 profileId);
    QCoro::Task<> runManualCheck(qint64 profileId);

signals:
    // The panel closes and the series page opens; `initialSeason` is -1 for the page's own choice.
    void seriesPageRequested(qint64 seriesId, const QString &title, int initialSeason);
    // All was marked: the panel closes and says how many.
    void markedAll(int count);
    void checkingChanged();
    // An action did not complete; the panel stays open.
    void failed();

private:
    void setChecking(bool checking);

    std::shared_ptr<NewSeasonsActions> m_actions;
    std::function<void()> m_raiseRefreshTrigger;
    bool m_checking = false;
};
