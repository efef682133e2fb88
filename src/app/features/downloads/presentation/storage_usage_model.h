#pragma once

// The storage tile's state: the space the active profile's downloads take, the completed files and the
// partial files that unfinished ones keep (a download stopped by a full disk holds its bytes for a
// resume), measured again only when those files or the statuses change, not at every progress write;
// and the clearing of every download of the profile through the download manager.
#include "core/providers/provider_watch.h"
#include "core/providers/value_holder.h"
#include "features/downloads/presentation/download_list_model.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class DownloadManager;

class StorageUsageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString spaceUsed READ spaceUsed NOTIFY spaceUsedChanged)
    Q_PROPERTY(bool hasDownloads READ hasDownloads NOTIFY hasDownloadsChanged)

public:
    explicit StorageUsageModel(QObject *parent = nullptr);
    ~StorageUsageModel() override;

    QString spaceUsed() const;
    bool hasDownloads() const { return m_all.count() > 0; }

    // Removes every download the tile lists now; `clearFailed` follows when one could not be removed.
    Q_INVOKABLE void clearAll();

    // The completed rows with the place of their files and the unfinished ones with their status, in
    // order: what the measurement depends on.
    static QString filesSignature(const QList<DownloadItem> &items);
    // The bytes of the completed files that are on disk (those missing or unreadable are logged) and of
    // the partial files of unfinished downloads.
    static qint64 usedBytesOf(const QList<DownloadItem> &items, const DownloadManager &manager);

signals:
    void spaceUsedChanged();
    void hasDownloadsChanged();
    void clearFailed(const QString &message);

private:
    void followProfile();
    void measure();
    QCoro::Task<> clear(QList<DownloadItem> items);

    DownloadListModel m_all;
    std::unique_ptr<ProviderWatch<ValueHolder>> m_profile;
    std::optional<QString> m_signature;
    qint64 m_usedBytes = 0;
};
