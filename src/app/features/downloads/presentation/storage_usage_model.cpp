/*
 * Adds up the bytes the active profile's downloads take on disk. Resets of the list run measure(),
 * which builds a signature of the files and goes to the disk only when it differs from the last
 * one. Progress is not part of the signature, so a running download counts with the size its
 * partial file had when last measured. Clearing hands the listed items to the download manager.
 */
#include "features/downloads/presentation/storage_usage_model.h"

#include "core/di/service_locator.h"
#include "core/l10n/app_texts.h"
#include "core/providers/provider_container.h"
#include "core/services/diagnostics_service.h"
#include "features/downloads/data/download_manager.h"
#include "features/profile/providers/profile_providers.h"
#include "shared/utils/display_formatters.h"

#include <QFileInfo>
#include <QLocale>
#include <QPointer>

namespace {

const QString kCategory = QStringLiteral("DOWNLOADS");

QString idsOf(const QList<qint64> &ids)
{
    QStringList texts;
    for (const qint64 id : ids)
        texts.append(QString::number(id));
    // The ids 7 and 9 give "count=2 itemIds=7,9".
    return QStringLiteral("count=%1 itemIds=%2").arg(ids.size()).arg(texts.join(u','));
}

} // namespace

StorageUsageModel::StorageUsageModel(QObject *parent)
    : QObject(parent)
{
    m_profile = std::make_unique<ProviderWatch<ValueHolder>>(providerContainer(), activeProfileIdIntProvider,
                                                             &ValueHolder::valueChanged, [this] { followProfile(); });
    connect(&m_all, &QAbstractItemModel::modelReset, this, &StorageUsageModel::measure);
    connect(&m_all, &DownloadListModel::countChanged, this, &StorageUsageModel::hasDownloadsChanged);
    // The connections above come first, so a reset caused by this call is measured too.
    followProfile();
}

StorageUsageModel::~StorageUsageModel() = default;

void StorageUsageModel::followProfile()
{
    const qint64 profileId = m_profile->holder() ? m_profile->holder()->value().toLongLong() : 0;
    DownloadsRepository *repository = serviceLocator().tryGet<DownloadsRepository>();
    m_all.follow(repository && profileId != 0 ? repository->watchAll(profileId) : nullptr);
}

QString StorageUsageModel::filesSignature(const QList<DownloadItem> &items)
{
    QStringList lines;
    for (const DownloadItem &item : items) {
        // A completed download adds its id and path, another one with a task its id and status,
        // such as "5|paused"; the rest are left out. The three strings are filled in by one arg()
        // call, so a "%3" inside a directory name is not taken for a place marker.
        if (item.status == DownloadStatus::completed)
            lines.append(QStringLiteral("%1|%2|%3|%4").arg(item.id).arg(item.baseDirectory, item.relativeDirectory, item.filename));
        else if (item.taskId)
            lines.append(QStringLiteral("%1|%2").arg(item.id).arg(DownloadStatusText::toString(item.status)));
    }
    return lines.join(u'\n');
}

qint64 StorageUsageModel::usedBytesOf(const QList<DownloadItem> &items, const DownloadManager &manager)
{
    qint64 used = 0;
    QList<qint64> missing;
    QList<qint64> unreadable;
    for (const DownloadItem &item : items) {
        if (item.status != DownloadStatus::completed) {
            // Without a partial path the file info is empty and isFile() is false, so nothing is
            // added.
            const QFileInfo partial(manager.partialFilePath(item).value_or(QString()));
            if (partial.isFile())
                used += partial.size();
            continue;
        }
        const std::optional<QString> path = manager.resolveFullPath(item);
        const QFileInfo file(path.value_or(QString()));
        // Unreadable means no path could be worked out or something other than a file lies there;
        // missing means the path is known but nothing is there. Neither adds to the total.
        if (!path || (file.exists() && !file.isFile()))
            unreadable.append(item.id);
        else if (!file.exists())
            missing.append(item.id);
        else
            used += file.size();
    }
    // Logged once per measurement with all ids together, not once per download.
    if (!missing.isEmpty())
        diagnostics().info(kCategory, QStringLiteral("Completed downloads missing on disk; not counted as used"), idsOf(missing));
    if (!unreadable.isEmpty())
        diagnostics().warning(kCategory, QStringLiteral("Completed download files could not be measured; not counted as used"),
                              idsOf(unreadable));
    return used;
}

void StorageUsageModel::measure()
{
    const QString signature = filesSignature(m_all.items());
    // Resets that change no file, such as those for mere progress, end here without disk access.
    if (m_signature == signature)
        return;
    m_signature = signature;
    const DownloadManager *manager = serviceLocator().tryGet<DownloadManager>();
    const qint64 used = manager ? usedBytesOf(m_all.items(), *manager) : 0;
    // A new signature can give the same total, and then the view is not told.
    if (used != m_usedBytes) {
        m_usedBytes = used;
        emit spaceUsedChanged();
    }
}

QString StorageUsageModel::spaceUsed() const
{
    // Only the language part of the locale name is passed on: "pt_BR" gives "pt".
    return AppTexts::instance().table().downloadSpaceUsed(formatByteSize(m_usedBytes, QLocale().name().section(u'_', 0, 0)));
}

void StorageUsageModel::clearAll()
{
    clear(m_all.items());
}

// The list is taken by value, so rows that vanish from the model during the clearing do not
// disturb it.
QCoro::Task<> StorageUsageModel::clear(QList<DownloadItem> items)
{
    const QPointer<StorageUsageModel> self(this);
    DownloadManager *manager = serviceLocator().tryGet<DownloadManager>();
    if (!manager)
        co_return;
    const int failed = co_await manager->clearDownloads(std::move(items));
    // Clearing continues without the model, but the report needs it; a full success emits nothing
    // here.
    if (self && failed > 0)
        emit clearFailed(AppTexts::instance().table().downloadsClearAllFailed());
}
