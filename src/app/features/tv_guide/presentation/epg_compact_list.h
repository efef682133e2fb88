#pragma once

// The compact list that stands in for the grid guide's timeline when a window is too slow or too large
// to draw: one tile per loaded channel with the programme on air now and the next one, whatever day
// and window the guide has selected.
#include "core/models/channel.h"
#include "core/providers/provider_watch.h"
#include "features/epg/providers/epg_now_next_providers.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <memory>

class EpgCompactList : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by EpgGridScreenModel")
    // "loading", "error" or "ready".
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)

public:
    // Now and next: a map of "time" and "title", or empty without a programme.
    enum Role { ChannelIdRole = Qt::UserRole + 1, NameRole, LogoRole, NowRole, NextRole };

    explicit EpgCompactList(ProviderContainer &container, QObject *parent = nullptr);
    ~EpgCompactList() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString status() const { return m_status; }
    void show(const QList<Channel> &channels, std::optional<qint64> profileId);
    void clear();
    void setCleanNames(bool clean);
    const Channel *channel(int row) const;
    // The channel's name as the tile shows it.
    QString displayName(int row) const;
    // The programme on air, or with `next` the one after it.
    std::optional<Program> programme(int row, bool next) const;

    // Every now/next batch reads again.
    Q_INVOKABLE void retry();

signals:
    void statusChanged();

private:
    void takeFromBatch();
    QVariant programmeData(int row, bool next) const;

    ProviderContainer &m_container;
    QList<Channel> m_channels;
    QHash<qint64, NowNextPair> m_pairs;
    std::unique_ptr<ProviderWatch<EpgNowNextBatch>> m_batch;
    QString m_status = QStringLiteral("loading");
    bool m_cleanNames = true;
};
