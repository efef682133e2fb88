/*
 * Gives QML the panel's state as properties and its actions as invokable methods. QML sets the
 * profile id, then componentComplete() calls attach(), which starts the watches that keep status,
 * countLine and tiles current. An action answers later through signals, because the controller
 * carries it out asynchronously.
 */
#pragma once

// The state behind the new-seasons panel of a profile: the series with unseen news, newest first, each
// with its headline and detail line, the count line, and the panel's actions.
#include "core/database/tables/new_episodes_state_table.h"
#include "core/database/tables/series_table.h"
#include "core/providers/async_value.h"
#include "core/providers/provider_watch.h"
#include "features/home/new_seasons/new_seasons_panel_controller.h"
#include "features/home/new_seasons/new_seasons_tile_list_model.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <vector>

class NewSeasonsPanelModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(double profileId READ profileId WRITE setProfileId NOTIFY profileIdChanged)
    Q_PROPERTY(int status READ status NOTIFY listChanged)
    Q_PROPERTY(QString countLine READ countLine NOTIFY countChanged)
    Q_PROPERTY(bool checking READ checking NOTIFY checkingChanged)
    Q_PROPERTY(NewSeasonsTileListModel *tiles READ tiles CONSTANT)

public:
    // Empty means that a list was read and has no series; Loading and Failed mean that there is no
    // list to show.
    enum Status { Loading, Items, Empty, Failed };
    Q_ENUM(Status)

    explicit NewSeasonsPanelModel(QObject *parent = nullptr);
    ~NewSeasonsPanelModel() override;

    // Tests give their own container and actions; by default the process ones.
    void setContainer(ProviderContainer *container) { m_container = container; }
    // Call it before attach(): the controller takes the actions when it is made and does not look
    // at this member again.
    void setActions(std::shared_ptr<NewSeasonsActions> actions) { m_actions = std::move(actions); }
    // May run more than once. The watches are replaced for the current profile, while the
    // container, actions and controller are kept.
    void attach();
    void classBegin() override {}
    void componentComplete() override { attach(); }

    // QML numbers are doubles, so the id is converted on the way in and out; whole numbers are
    // exact up to 2^53.
    double profileId() const { return double(m_profileId); }
    void setProfileId(double profileId);
    int status() const { return m_status; }
    QString countLine() const;
    // False as long as there is no controller, so QML can read it before attach().
    bool checking() const { return m_controller && m_controller->checking(); }
    // Owned by this model. The pointer stays the same for its whole life, which is why the
    // property is CONSTANT while the rows change.
    NewSeasonsTileListModel *tiles() { return &m_tiles; }

    Q_INVOKABLE void open(int row);
    Q_INVOKABLE void markAllSeen();
    Q_INVOKABLE void check();

signals:
    void profileIdChanged();
    void listChanged();
    void countChanged();
    void checkingChanged();
    // Followed at once by closeRequested.
    void seriesPageRequested(double seriesId, const QString &title, int initialSeason);
    void closeRequested();
    // The kind is "info" after marking everything seen and "error" after a failed action.
    void noticeRequested(const QString &kind, const QString &text);

private:
    using InfoValue = AsyncValue<std::optional<NewEpisodesStateData>>;

    // Rebuilds the rows and their info watches; needs m_list, so it runs only once attach() has
    // made it.
    void updateList();
    void updateTile(int row);

    ProviderContainer *m_container = nullptr;
    // Shared with the controller, whose running actions hold their own reference, so they can
    // finish after this model is destroyed.
    std::shared_ptr<NewSeasonsActions> m_actions;
    std::unique_ptr<NewSeasonsPanelController> m_controller;
    qint64 m_profileId = 0;
    // Tells setProfileId() whether there are watches to rebuild.
    bool m_attached = false;
    std::unique_ptr<ProviderWatch<AsyncValue<std::vector<SeriesData>>>> m_list;
    std::unique_ptr<ProviderWatch<AsyncValue<qint64>>> m_count;
    // One watch per entry of m_series, in the same order.
    std::vector<std::unique_ptr<ProviderWatch<InfoValue>>> m_infos;
    std::vector<SeriesData> m_series;
    NewSeasonsTileListModel m_tiles;
    int m_status = Loading;
};
