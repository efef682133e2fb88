/*
 * Turns a playlist and what is known of its account into a flat map of ready-to-show texts and
 * colours, and serves such maps as a list model. setCards() builds one map per playlist in the
 * given order and keeps the ids beside them, so that data() can answer from two parallel lists.
 * Time is passed in rather than read here, which makes all the cards of one call agree on the same
 * moment.
 */
#include "features/sources/presentation/source_card_model.h"

#include "core/l10n/app_texts.h"
#include "core/utils/text_spaces.h"
#include "features/playlist/data/playlist_load_error.h"
#include "features/sources/domain/link_validation.h"
#include "features/sources/domain/source_failure_texts.h"
#include "features/sources/domain/source_link_detection.h"
#include "features/sources/domain/source_status_format.h"

SourceDisplay SourceDisplay::of(const Playlist &playlist, const SourceAccountState &account, const QDateTime &now)
{
    const AppLocalizations &t = AppTexts::instance().table();
    QVariantMap values;
    values.insert(QStringLiteral("playlistId"), playlist.id);
    values.insert(QStringLiteral("name"), playlist.name);
    values.insert(QStringLiteral("isXtream"), playlist.isXtream());
    values.insert(QStringLiteral("typeLabel"), playlist.isXtream() ? QStringLiteral("XTREAM") : QStringLiteral("M3U"));
    values.insert(QStringLiteral("typeColor"), playlist.isXtream() ? SourceColors::amber : SourceColors::accent);
    // The same error code gets a different text for a playlist that never loaded than for one
    // whose refresh failed.
    const std::optional<PlaylistLoadError> loadError = PlaylistLoadErrors::fromCode(playlist.loadError);
    values.insert(QStringLiteral("hasLoadError"), loadError.has_value());
    values.insert(QStringLiteral("loadErrorText"), loadError ? SourceFailureTexts::playlistLoadErrorText(
                                 *loadError, playlist.neverLoaded ? SourceLoadRoad::firstLoad : SourceLoadRoad::refresh) : QString());
    values.insert(QStringLiteral("loadErrorHost"), SourceLinks::hostOf(TextSpaces::trimmed(playlist.url)));
    values.insert(QStringLiteral("lastSync"), playlist.lastSync.isValid() ? SourceStatusFormat::formatRelativeDate(playlist.lastSync, now) : QString());
    values.insert(QStringLiteral("accountLoading"), playlist.isXtream() && account.loading);
    // The account keys are left out of the map for other playlists and while the account loads, so
    // a reader must check isXtream and accountLoading before using them.
    if (playlist.isXtream() && !account.loading) {
        const QString status = account.info ? TextSpaces::trimmed(account.info->status.value_or(QString())) : QString();
        // A status made only of spaces trims to empty and shows the unknown text; the colour below
        // is chosen from the text shown, not from the raw status.
        const QString shown = status.isEmpty() ? t.sourceUnknownStatus() : status;
        values.insert(QStringLiteral("accountStatus"), shown);
        values.insert(QStringLiteral("accountStatusColor"), SourceStatusFormat::statusColor(shown));
        const bool hasExpiry = account.info && account.info->expiresAt.isValid();
        values.insert(QStringLiteral("expiry"), hasExpiry ? SourceStatusFormat::formatLocalizedDate(account.info->expiresAt) : t.sourceNotAvailable());
        values.insert(QStringLiteral("expiryColor"), hasExpiry ? LinkValidation::expirationColor(account.info->expiresAt, now) : SourceColors::grey);
        const std::optional<QString> screens = account.info ? SourceStatusFormat::formatConnections(*account.info) : std::nullopt;
        values.insert(QStringLiteral("screens"), screens.value_or(t.sourceNotAvailable()));
    }
    return SourceDisplay{values};
}

SourceCardModel::SourceCardModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int SourceCardModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a card, and cards have no children.
    return parent.isValid() ? 0 : count();
}

QVariant SourceCardModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    if (role == playlistIdRole)
        return m_ids.at(index.row());
    if (role == displayRole)
        return m_cards.at(index.row()).values;
    return {};
}

QHash<int, QByteArray> SourceCardModel::roleNames() const
{
    return {{playlistIdRole, "playlistId"}, {displayRole, "source"}};
}

void SourceCardModel::setCards(const QList<Playlist> &playlists, const QHash<qint64, SourceAccountState> &accounts, const QDateTime &now)
{
    QList<qint64> ids;
    QList<SourceDisplay> cards;
    for (const Playlist &playlist : playlists) {
        ids.append(playlist.id);
        // An id absent from the hash yields a default SourceAccountState, whose loading flag is
        // true, so an Xtream source not yet followed shows as loading instead of unknown.
        cards.append(SourceDisplay::of(playlist, accounts.value(playlist.id), now));
    }
    // The ids are compared with their order: [3, 5] again only refreshes the cards in place, while
    // [5, 3] resets the model and makes views build their delegates anew.
    if (ids == m_ids) {
        m_cards = cards;
        // With no cards, count() - 1 would be -1 and give an invalid index.
        if (!ids.isEmpty())
            emit dataChanged(index(0), index(count() - 1));
        return;
    }
    beginResetModel();
    m_ids = ids;
    m_cards = cards;
    endResetModel();
    // Emitted after each reset, even when a mere reordering leaves the count as it was.
    emit countChanged();
}
