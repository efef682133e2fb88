/*
 * Shows a watched query of downloads as a list model, filtered and worded for the screen. An
 * update of the watch or a change of the content rules calls refresh, which collects the rows that
 * pass the filter and gives them to show; show may first await the removal of sensitive titles,
 * and apply then swaps the rows in. Because show can suspend, m_generation lets it drop a result
 * that a newer refresh has overtaken. Titles and status lines are worked out from the item when a
 * view asks for them.
 */
#include "features/downloads/presentation/download_list_model.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/l10n/app_texts.h"
#include "core/providers/provider_container.h"
#include "features/downloads/domain/download_errors.h"
#include "features/media_tab/sensitive_category_lock.h"
#include "features/media_tab/sensitive_titles.h"
#include "shared/utils/display_formatters.h"

#include <QLocale>
#include <QPointer>

namespace {

QString sizeText(const std::optional<qint64> &bytes, const QString &languageCode)
{
    // An unknown size, 0 and a negative number all give the text for a missing size.
    if (!bytes || *bytes <= 0)
        return AppTexts::instance().table().downloadMissingSize();
    return formatByteSize(*bytes, languageCode);
}

// The folder a stored failure names as one that cannot be written.
std::optional<QString> unwritableFolderOf(const DownloadItem &item)
{
    const QLatin1String code(kUnwritableFolderError);
    if (!item.errorMessage || !item.errorMessage->startsWith(code))
        return std::nullopt;
    // The stored message is the code directly followed by the folder, so all that comes after the
    // code is returned. A message of the code alone gives an empty folder name, not an empty
    // optional.
    return item.errorMessage->mid(code.size());
}

} // namespace

DownloadListModel::DownloadListModel(QObject *parent)
    : QAbstractListModel(parent)
{
    // Changed rules do not touch the downloads, so the watch would stay silent; this makes a lock
    // or unlock reach the list.
    m_rules = std::make_unique<ProviderWatch<VisibleContentRules>>(providerContainer(), visibleContentRulesProvider,
                                                                   &VisibleContentRules::changed, [this] { refresh(); });
}

void DownloadListModel::follow(std::unique_ptr<DownloadsRepository::ListWatch> watch, Filter filter, Filter fileMissing)
{
    // Replacing the old watch destroys it, and its connection to refresh goes with it, so no
    // disconnect is needed.
    m_watch = std::move(watch);
    m_filter = std::move(filter);
    m_fileMissing = std::move(fileMissing);
    if (m_watch)
        connect(m_watch.get(), &WatchedQueryBase::updated, this, &DownloadListModel::refresh);
    // The new watch may already hold a value, for which no further update would come. With a null
    // watch this empties the list.
    refresh();
}

void DownloadListModel::refresh()
{
    QList<DownloadItem> items;
    if (m_watch && m_watch->value()) {
        for (const DownloadItem &item : *m_watch->value()) {
            if (!m_filter || m_filter(item))
                items.append(item);
        }
    }
    // No watch counts as loaded, a watch without a value does not, and a watch whose value is an
    // empty list does. The number rises on each call, also when show will not suspend, so that an
    // older call still waiting is overtaken.
    show(++m_generation, std::move(items), !m_watch || m_watch->value().has_value());
}

// Runs to its end at once while nothing is locked.
QCoro::Task<> DownloadListModel::show(quint64 generation, QList<DownloadItem> items, bool loaded)
{
    AppDatabase *db = serviceLocator().tryGet<AppDatabase>();
    const bool locked = sensitiveContentLocked(providerContainer());
    if (locked && db && !items.isEmpty()) {
        const QPointer<DownloadListModel> self(this);
        const std::function<Channel(const DownloadItem &)> titleOf = [](const DownloadItem &item) { return item.channelTitle(); };
        // The check runs for a single profile, the first item's, so the watch has to deliver the
        // downloads of one profile only. The test for an empty list above is what makes front()
        // valid.
        const qint64 profileId = items.front().profileId;
        QList<DownloadItem> shown;
        try {
            shown = co_await withoutSensitiveTitles<DownloadItem>(true, *db, profileId, items, titleOf);
        } catch (...) {
            // Nothing is listed that could not be judged.
        }
        // The pointer must be tested first, since m_generation belongs to the model. If refresh 5
        // starts while 4 waits, 4 finds the numbers unequal and ends without touching the list.
        if (!self || generation != m_generation)
            co_return;
        items = std::move(shown);
    }
    apply(std::move(items), loaded);
}

void DownloadListModel::apply(QList<DownloadItem> items, bool loaded)
{
    // Both old values are taken before the swap, so that the signals below go out only on a real
    // change, and only after the reset has ended.
    const bool wasLoaded = m_loaded;
    const int before = count();
    beginResetModel();
    m_items = std::move(items);
    m_missing.clear();
    for (const DownloadItem &item : std::as_const(m_items)) {
        // The file check runs here once for each completed item and data() answers from the set,
        // so painting rows does not call it. A file that disappears later is noticed at the next
        // refresh.
        if (m_fileMissing && item.status == DownloadStatus::completed && m_fileMissing(item))
            m_missing.insert(item.id);
    }
    m_loaded = loaded;
    endResetModel();
    if (before != count())
        emit countChanged();
    if (wasLoaded != m_loaded)
        emit loadedChanged();
}

int DownloadListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

std::optional<DownloadItem> DownloadListModel::at(int row) const
{
    if (row < 0 || row >= count())
        return std::nullopt;
    // A copy, which stays usable after the list is reset.
    return m_items.at(row);
}

QString DownloadListModel::titleOf(const DownloadItem &item)
{
    // Season 1, episode 5 of "Name" gives "Name · S1E5", without padding; a missing number shows
    // as 0. An episode without a series title falls back to its own title.
    if (item.isEpisode() && item.seriesTitle)
        return QStringLiteral("%1 · S%2E%3").arg(*item.seriesTitle).arg(item.seasonNumber.value_or(0)).arg(item.episodeNumber.value_or(0));
    return item.title;
}

QString DownloadListModel::statusLineOf(const DownloadItem &item, const QString &languageCode, bool fileMissing)
{
    const AppLocalizations &texts = AppTexts::instance().table();
    switch (item.status) {
    case DownloadStatus::queued:
        return texts.downloadQueued();
    case DownloadStatus::downloading:
        return sizeText(item.bytesDownloaded, languageCode) + QStringLiteral(" / ") + sizeText(item.fileSize, languageCode);
    case DownloadStatus::paused:
        // An item without an error message fails these comparisons, because an empty optional is
        // unequal to any string, and ends at the plain paused text.
        if (item.errorMessage == QLatin1String(kInsufficientStorageError))
            return texts.downloadInsufficientStorage();
        if (item.errorMessage == QLatin1String(kSourceRemovedError))
            return texts.downloadSourceRemoved();
        // Matched by its beginning and not as a whole, because the folder follows the code.
        if (const std::optional<QString> folder = unwritableFolderOf(item))
            return texts.downloadFolderUnwritable(*folder);
        return texts.downloadPaused();
    case DownloadStatus::completed:
        // The flag matters in this state only; the others ignore it.
        if (fileMissing)
            return texts.downloadFileMissing();
        return texts.downloadCompleted() + QStringLiteral(" · ") + sizeText(item.fileSize, languageCode);
    case DownloadStatus::failed:
        if (item.errorMessage == QLatin1String(kInsufficientStorageError))
            return texts.downloadInsufficientStorage();
        if (item.errorMessage == QLatin1String("enqueue_refused"))
            return texts.downloadUnableToStart();
        if (item.errorMessage == QLatin1String(kFileGoneError))
            return texts.downloadFileGone();
        if (item.errorMessage == QLatin1String(kLoginRefusedError))
            return texts.downloadLoginRefused();
        if (item.errorMessage == QLatin1String(kSourceRemovedError))
            return texts.downloadSourceRemoved();
        if (const std::optional<QString> folder = unwritableFolderOf(item))
            return texts.downloadFolderUnwritable(*folder);
        // Must follow the known codes: no message gives the plain failure text, and a message that
        // matched none of them gives the retry text without being shown itself.
        if (!item.errorMessage || item.errorMessage->isEmpty())
            return texts.downloadFailed();
        return texts.downloadFailedRetryLater();
    case DownloadStatus::canceled:
        return texts.downloadCanceled();
    }
    // Reached only by a status outside the cases above.
    return {};
}

QVariant DownloadListModel::data(const QModelIndex &index, int role) const
{
    const std::optional<DownloadItem> item = at(index.row());
    if (!item)
        return {};
    switch (role) {
    case DownloadIdRole:
        return double(item->id);
    case TitleRole:
        return titleOf(*item);
    case StatusLineRole:
        // Keeps the language part of the locale name, so "de_DE" becomes "de".
        return statusLineOf(*item, QLocale().name().section(QLatin1Char('_'), 0, 0), m_missing.contains(item->id));
    case ProgressRole:
        return item->progress();
    case StatusRole:
        return DownloadStatusText::toString(item->status);
    case PosterRole:
        return item->posterPath.value_or(QString());
    case EpisodeRole:
        return item->isEpisode();
    case FileMissingRole:
        return m_missing.contains(item->id);
    default:
        return {};
    }
}

QHash<int, QByteArray> DownloadListModel::roleNames() const
{
    return {{DownloadIdRole, "downloadId"}, {TitleRole, "title"},   {StatusLineRole, "statusLine"},
            {ProgressRole, "progress"},     {StatusRole, "status"}, {PosterRole, "poster"},
            {EpisodeRole, "episode"},       {FileMissingRole, "fileMissing"}};
}
