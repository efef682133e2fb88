/*
 * Keeps one current download and derives the label, status, icon, colour and progress from it. A
 * changed input runs follow(), which replaces the watch and then calls read(); updates of the
 * watch lead to read() as well, which renews the current download and emits changed(). Icon and
 * colour are chosen from the status name, not from the download itself.
 */
#include "features/downloads/presentation/download_state_watch.h"

#include "core/di/service_locator.h"
#include "core/l10n/app_texts.h"
#include "core/providers/provider_container.h"
#include "features/downloads/data/download_manager.h"
#include "features/profile/providers/profile_providers.h"
#include "shared/theme/app_colors.h"
#include "shared/theme/app_icons.h"

#include <QLocale>

#include <cmath>

DownloadStateWatch::DownloadStateWatch(QObject *parent)
    : QObject(parent)
{
    // The label is read in the UI language.
    connect(&AppTexts::instance(), &AppTexts::l10nChanged, this, &DownloadStateWatch::changed);
}

DownloadStateWatch::~DownloadStateWatch() = default;

void DownloadStateWatch::setCandidates(const QStringList &candidates)
{
    // An equal list keeps the running watch, so a binding that yields the same candidates again
    // costs no new query.
    if (candidates == m_candidates)
        return;
    m_candidates = candidates;
    emit candidatesChanged();
    follow();
}

void DownloadStateWatch::setItemType(const QString &itemType)
{
    if (itemType == m_itemType)
        return;
    m_itemType = itemType;
    // The two inputs share one notify signal, as their properties declare.
    emit candidatesChanged();
    follow();
}

void DownloadStateWatch::follow()
{
    // Dropping the old watch first also ends its connection to read(); m_watch stays null when the
    // repository, the profile or the candidates are lacking.
    m_watch.reset();
    DownloadsRepository *repository = serviceLocator().tryGet<DownloadsRepository>();
    const qint64 profileId = providerContainer().read(activeProfileIdIntProvider)->value().toLongLong();
    if (repository && profileId > 0 && !m_candidates.isEmpty()) {
        m_watch = repository->watchByCanonicalCandidates(m_candidates, profileId, m_itemType);
        connect(m_watch.get(), &WatchedQueryBase::updated, this, &DownloadStateWatch::read);
    }
    // Read at once, so the download of the former candidates does not stay on show until the new
    // watch reports.
    read();
}

void DownloadStateWatch::read()
{
    // A watch without a value and a value without a download both end as "none".
    m_current = m_watch && m_watch->value() ? *m_watch->value() : std::nullopt;
    // A completed download whose file went is one to make again, not one to watch offline.
    const DownloadManager *manager = serviceLocator().tryGet<DownloadManager>();
    // The disk is asked only when read() runs, so a file deleted in between shows at the next
    // update. Without a manager the download stays completed.
    if (m_current && m_current->status == DownloadStatus::completed && manager && !manager->existingFilePath(*m_current))
        m_current.reset();
    emit changed();
}

double DownloadStateWatch::progress() const
{
    return m_current ? m_current->progress() : 0.0;
}

bool DownloadStateWatch::opensDownloads() const
{
    const QString state = status();
    return state != QLatin1String("none") && state != QLatin1String("failed");
}

QString DownloadStateWatch::statusOf(const std::optional<DownloadItem> &item)
{
    if (!item || item->status == DownloadStatus::canceled)
        return QStringLiteral("none");
    // glyphOf(), toneOf() and opensDownloads() compare with these names; one they don't know falls
    // through to their last return.
    return DownloadStatusText::toString(item->status);
}

int DownloadStateWatch::glyphOf(const QString &status)
{
    if (status == QLatin1String("queued"))
        return AppIcons::kClockCounterClockwise;
    if (status == QLatin1String("paused"))
        return AppIcons::kPause;
    if (status == QLatin1String("completed"))
        return AppIcons::kCheckCircle;
    if (status == QLatin1String("failed"))
        return AppIcons::kArrowClockwise;
    // Serves "none", "downloading" and unknown names alike.
    return AppIcons::kDownloadSimple;
}

QColor DownloadStateWatch::toneOf(const QString &status)
{
    if (status == QLatin1String("downloading"))
        return AppColors::accent();
    if (status == QLatin1String("completed"))
        return QColor::fromRgba(0xFF00D588);
    if (status == QLatin1String("failed"))
        return AppColors::error();
    if (status == QLatin1String("queued") || status == QLatin1String("paused"))
        return AppColors::textSecondary();
    return AppColors::textPrimary();
}

QString DownloadStateWatch::labelOf(const std::optional<DownloadItem> &item)
{
    const AppLocalizations &texts = AppTexts::instance().table();
    if (!item)
        return texts.downloadAction();
    switch (item->status) {
    case DownloadStatus::queued:
        return texts.downloadQueued();
    case DownloadStatus::downloading:
        // A progress of 0.426 gives 42.6, rounded to 43; the bounds turn 1.02 into 100 and a
        // negative value into 0.
        return QLocale().toString(qBound(0, int(std::lround(item->progress() * 100)), 100)) + QLocale().percent();
    case DownloadStatus::paused:
        return texts.downloadPaused();
    case DownloadStatus::completed:
        return texts.downloadAvailableOffline();
    case DownloadStatus::failed:
        return texts.downloadRetry();
    case DownloadStatus::canceled:
        return texts.downloadAction();
    }
    // Reached only by a value outside the named cases.
    return texts.downloadAction();
}
