#pragma once

// One list of the offline home's cards (the rail, a grid or a series' episodes) and whether it loaded.
// A card keeps the download it plays, or the key of the series it opens.
#include "features/downloads/offline_home/offline_tiles.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

class OfflineTileListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the offline home's model")
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(Status status READ status NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)

public:
    enum Status { Loading, Ready, Failed };
    Q_ENUM(Status)
    enum Role { TitleRole = Qt::UserRole + 1, SubtitleRole, ImageUrlRole, ProgressRole };

    struct Card {
        QString title;
        QString subtitle;
        std::optional<QString> posterPath;
        double progress = 0;
        std::optional<DownloadItem> download;
        QString seriesKey;
    };

    explicit OfflineTileListModel(QObject *parent = nullptr);

    // Empties the list until the answer of this load; gives the load's token.
    quint64 setLoading();
    // The answers of a load other than the latest are dropped.
    void setCards(quint64 load, QList<Card> cards);
    void setFailed(quint64 load, const QString &errorText);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_cards.size()); }
    Status status() const { return m_status; }
    QString errorText() const { return m_errorText; }
    const Card *at(int row) const;
    Q_INVOKABLE QString titleAt(int row) const;

signals:
    void changed();

private:
    QList<Card> m_cards;
    Status m_status = Loading;
    QString m_errorText;
    quint64 m_load = 0;
};
