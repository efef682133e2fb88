/*
 * Holds one list of cards for QML and moves it between loading, ready and failed. Calling
 * setLoading empties the list and issues a token; setCards or setFailed ends that load if the
 * token is still the newest. Each change is a full model reset followed by changed(), the one
 * signal behind count, status and error text.
 */
#include "features/downloads/offline_home/offline_tile_list_model.h"

#include "shared/utils/image_address_rules.h"

OfflineTileListModel::OfflineTileListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

quint64 OfflineTileListModel::setLoading()
{
    beginResetModel();
    m_cards.clear();
    m_status = Loading;
    m_errorText.clear();
    endResetModel();
    emit changed();
    // Raising the counter makes all earlier tokens stale: with loads 1 and 2 under way, the answer
    // to 1 is dropped even if it arrives last.
    return ++m_load;
}

void OfflineTileListModel::setCards(quint64 load, QList<Card> cards)
{
    if (load != m_load)
        return;
    beginResetModel();
    m_cards = std::move(cards);
    m_status = Ready;
    m_errorText.clear();
    endResetModel();
    emit changed();
}

void OfflineTileListModel::setFailed(quint64 load, const QString &errorText)
{
    if (load != m_load)
        return;
    beginResetModel();
    m_cards.clear();
    m_status = Failed;
    m_errorText = errorText;
    endResetModel();
    emit changed();
}

int OfflineTileListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

const OfflineTileListModel::Card *OfflineTileListModel::at(int row) const
{
    // The pointer leads into m_cards and is valid only until the next reset.
    return row >= 0 && row < count() ? &m_cards.at(row) : nullptr;
}

QString OfflineTileListModel::titleAt(int row) const
{
    const Card *card = at(row);
    return card ? card->title : QString();
}

QVariant OfflineTileListModel::data(const QModelIndex &index, int role) const
{
    const Card *card = at(index.row());
    if (!card)
        return {};
    switch (role) {
    case TitleRole:
        return card->title;
    case SubtitleRole:
        return card->subtitle;
    case ImageUrlRole:
        return resolvePosterImage(card->posterPath).value_or(QString());
    case ProgressRole:
        return card->progress;
    default:
        return {};
    }
}

QHash<int, QByteArray> OfflineTileListModel::roleNames() const
{
    return {{TitleRole, "title"}, {SubtitleRole, "subtitle"}, {ImageUrlRole, "imageUrl"}, {ProgressRole, "progress"}};
}
