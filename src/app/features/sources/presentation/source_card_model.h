#pragma once

// The cards of the source manager's other sources, in the order shown: name, type, load failure and the
// compact account and sync information of each.
#include "core/models/playlist.h"
#include "features/playlist/data/xtream/xtream_records.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QHash>

#include <optional>

// What is known of a source's Xtream account: still loading, or the answer (none when unreadable).
struct SourceAccountState {
    bool loading = true;
    std::optional<XtreamAccountInfo> info;
};

// The texts and colours of one source, shared by the cards and the active source panel.
struct SourceDisplay {
    QVariantMap values;

    static SourceDisplay of(const Playlist &playlist, const SourceAccountState &account, const QDateTime &now);
};

class SourceCardModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { playlistIdRole = Qt::UserRole + 1, displayRole };

    explicit SourceCardModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return static_cast<int>(m_cards.size()); }

    void setCards(const QList<Playlist> &playlists, const QHash<qint64, SourceAccountState> &accounts, const QDateTime &now);

signals:
    void countChanged();

private:
    QList<qint64> m_ids;
    QList<SourceDisplay> m_cards;
};
