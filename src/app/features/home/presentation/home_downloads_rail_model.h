#pragma once

// The state behind the home's "My downloads" rail: the active profile's completed downloads whose file
// is on disk, in the order the downloads table gives them, followed live (none while the list loads,
// for a failed list or without a profile), and the play of one from its file, one activation at a time.
#include "core/providers/provider_watch.h"
#include "core/providers/value_holder.h"
#include "features/downloads/presentation/download_list_model.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class HomeDownloadsRailModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // Grows at every change of the list, for views that read cards by row.
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)

public:
    explicit HomeDownloadsRailModel(QObject *parent = nullptr);
    ~HomeDownloadsRailModel() override;

    int count() const { return m_completed.count(); }
    int revision() const { return m_revision; }
    // The card of a row (HomeDownloadedCard::toMap); empty outside the list.
    Q_INVOKABLE QVariantMap get(int row) const;
    // Opens the player on the row's file; a second call while the first looks the row up is dropped.
    Q_INVOKABLE void play(int row);

signals:
    void countChanged();
    void revisionChanged();
    // The row's file went after the list was read.
    void fileMissing(double downloadId, const QString &title);

private:
    void followProfile();
    QCoro::Task<> playItem(DownloadItem item);

    DownloadListModel m_completed;
    std::unique_ptr<ProviderWatch<ValueHolder>> m_profile;
    qint64 m_profileId = 0;
    bool m_opening = false;
    int m_revision = 0;
};
