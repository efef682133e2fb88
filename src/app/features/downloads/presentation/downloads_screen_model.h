#pragma once

// The downloads screen's state: the active profile's downloads in progress and completed, and the
// actions of a tile.
#include "core/providers/provider_watch.h"
#include "core/providers/value_holder.h"
#include "features/downloads/presentation/download_list_model.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class DownloadManager;

class DownloadsScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DownloadListModel *inProgress READ inProgress CONSTANT)
    Q_PROPERTY(DownloadListModel *completed READ completed CONSTANT)

public:
    explicit DownloadsScreenModel(QObject *parent = nullptr);
    ~DownloadsScreenModel() override;

    DownloadListModel *inProgress() { return &m_inProgress; }
    DownloadListModel *completed() { return &m_completed; }

    Q_INVOKABLE void pause(double downloadId);
    Q_INVOKABLE void resume(double downloadId);
    Q_INVOKABLE void cancel(double downloadId);
    Q_INVOKABLE void retry(double downloadId);
    Q_INVOKABLE void remove(double downloadId);
    // Opens the player on the download's file.
    Q_INVOKABLE void playOffline(double downloadId);

signals:
    // A message for the screen's snack bar; `error` picks its colours.
    void message(const QString &text, bool error);
    // The download's file is no longer on disk.
    void fileMissing(double downloadId, const QString &title);

private:
    QCoro::Task<> playItem(DownloadItem item);
    void followProfile();
    std::optional<DownloadItem> find(double downloadId) const;
    QCoro::Task<> run(std::function<QCoro::Task<>(DownloadManager &)> action);
    QCoro::Task<> retryItem(DownloadItem item);

    DownloadListModel m_inProgress;
    DownloadListModel m_completed;
    std::unique_ptr<ProviderWatch<ValueHolder>> m_profile;
    qint64 m_profileId = 0;
};
