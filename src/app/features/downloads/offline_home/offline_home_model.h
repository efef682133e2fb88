#pragma once

// The offline home's lists for the active profile, read once when the screen opens and again when the
// profile changes: the continue-watching rail, the downloaded movies, the downloaded series and, for the
// open series sheet, its episodes. Every card plays from the download's file.
#include "core/providers/provider_watch.h"
#include "core/providers/value_holder.h"
#include "features/downloads/offline_home/offline_tile_list_model.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <memory>

class OfflineHomeLists;

class VisibleContentRules;

class OfflineHomeModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(OfflineTileListModel *continueTiles READ continueTiles CONSTANT)
    Q_PROPERTY(OfflineTileListModel *movies READ movies CONSTANT)
    Q_PROPERTY(OfflineTileListModel *series READ series CONSTANT)
    Q_PROPERTY(OfflineTileListModel *episodes READ episodes CONSTANT)
    // Both the movies and the series loaded, and neither holds anything.
    Q_PROPERTY(bool nothingOffline READ nothingOffline NOTIFY nothingOfflineChanged)

public:
    explicit OfflineHomeModel(QObject *parent = nullptr);
    ~OfflineHomeModel() override;

    OfflineTileListModel *continueTiles() { return &m_continue; }
    OfflineTileListModel *movies() { return &m_movies; }
    OfflineTileListModel *series() { return &m_series; }
    OfflineTileListModel *episodes() { return &m_episodes; }
    bool nothingOffline() const;

    Q_INVOKABLE void playContinue(int row);
    Q_INVOKABLE void playMovie(int row);
    Q_INVOKABLE void playEpisode(int row);
    // Fills `episodes` with the downloaded episodes of the series of that card.
    Q_INVOKABLE void openSeries(int row);
    // Ends the profile session: the profile selector replaces everything.
    Q_INVOKABLE void switchProfile();
    // Reads the lists again, after the user removed downloads from this page.
    Q_INVOKABLE void refresh() { reload(); }

signals:
    void nothingOfflineChanged();
    // The card's file went after the list was read.
    void fileMissing(double downloadId, const QString &title);

private:
    void reload();
    void play(const OfflineTileListModel &list, int row);
    QCoro::Task<> playDownload(DownloadItem item);
    QCoro::Task<> load(OfflineTileListModel &list, std::function<QCoro::Task<QList<OfflineTileListModel::Card>>()> read);

    OfflineTileListModel m_continue;
    OfflineTileListModel m_movies;
    OfflineTileListModel m_series;
    OfflineTileListModel m_episodes;
    std::unique_ptr<ProviderWatch<ValueHolder>> m_profile;
    // The sensitive-content lock: the lists leave its downloads out while it holds.
    std::unique_ptr<ProviderWatch<VisibleContentRules>> m_rules;
    std::shared_ptr<OfflineHomeLists> m_lists;
    qint64 m_profileId = 0;
};
