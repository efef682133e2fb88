#pragma once

// What a film page's download action says: the state of the active profile's download of the film
// (any of `candidates`, its canonical ids), followed as the downloads change: "Download" without one
// or after a cancel, "Queued", the share received, "Paused", "Downloaded", or "Retry" after a failure.
#include "features/downloads/data/downloads_repository.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>

class DownloadStateWatch : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList candidates READ candidates WRITE setCandidates NOTIFY candidatesChanged)
    Q_PROPERTY(QString label READ label NOTIFY changed)

public:
    explicit DownloadStateWatch(QObject *parent = nullptr);
    ~DownloadStateWatch() override;

    QStringList candidates() const { return m_candidates; }
    void setCandidates(const QStringList &candidates);
    QString label() const;

    // The label of a download in that state; none stands for no download at all.
    static QString labelOf(const std::optional<DownloadItem> &item);

signals:
    void candidatesChanged();
    void changed();

private:
    void follow();

    QStringList m_candidates;
    std::unique_ptr<DownloadsRepository::ItemWatch> m_watch;
};
