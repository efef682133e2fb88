#include "features/downloads/presentation/download_state_watch.h"

#include "core/l10n/app_texts.h"
#include "core/providers/provider_container.h"
#include "di/service_locator.h"
#include "features/profile/providers/profile_providers.h"

#include <QLocale>

#include <cmath>

DownloadStateWatch::DownloadStateWatch(QObject *parent)
    : QObject(parent)
{
}

DownloadStateWatch::~DownloadStateWatch() = default;

void DownloadStateWatch::setCandidates(const QStringList &candidates)
{
    if (candidates == m_candidates)
        return;
    m_candidates = candidates;
    emit candidatesChanged();
    follow();
}

void DownloadStateWatch::follow()
{
    m_watch.reset();
    DownloadsRepository *repository = serviceLocator().tryGet<DownloadsRepository>();
    const qint64 profileId = providerContainer().read(activeProfileIdIntProvider)->value().toLongLong();
    if (repository && profileId > 0 && !m_candidates.isEmpty()) {
        m_watch = repository->watchByCanonicalCandidates(m_candidates, profileId);
        connect(m_watch.get(), &WatchedQueryBase::updated, this, &DownloadStateWatch::changed);
    }
    emit changed();
}

QString DownloadStateWatch::label() const
{
    return labelOf(m_watch && m_watch->value() ? *m_watch->value() : std::nullopt);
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
        return QLocale().toString(int(std::floor(item->progress() * 100))) + QLocale().percent();
    case DownloadStatus::paused:
        return texts.downloadPaused();
    case DownloadStatus::completed:
        return texts.downloadCompleted();
    case DownloadStatus::failed:
        return texts.downloadRetry();
    case DownloadStatus::canceled:
        return texts.downloadAction();
    }
    return texts.downloadAction();
}
