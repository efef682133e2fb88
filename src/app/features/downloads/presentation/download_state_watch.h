#pragma once

// What a page's download action says: the state of the active profile's download of a film or an
// episode (any of `candidates`, its canonical ids, of `itemType`), followed as the downloads change:
// "Download" without one, after a cancel or when its file is gone, "Queued", the share received,
// "Paused", "Downloaded", or "Retry" after a failure. `status` names the state for the action's icon and
// colour.
#include "features/downloads/data/downloads_repository.h"

#include <QColor>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>

class DownloadStateWatch : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList candidates READ candidates WRITE setCandidates NOTIFY candidatesChanged)
    Q_PROPERTY(QString itemType READ itemType WRITE setItemType NOTIFY candidatesChanged)
    Q_PROPERTY(QString label READ label NOTIFY changed)
    // "none", "queued", "downloading", "paused", "completed" or "failed".
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    // The state's icon and colour: neutral, muted while it waits, accent while it downloads, green when
    // done, red after a failure.
    Q_PROPERTY(int glyph READ glyph NOTIFY changed)
    Q_PROPERTY(QColor tone READ tone NOTIFY changed)
    // A download that is on its way or done opens the downloads; none, a canceled or a failed one starts anew.
    Q_PROPERTY(bool opensDownloads READ opensDownloads NOTIFY changed)

public:
    explicit DownloadStateWatch(QObject *parent = nullptr);
    ~DownloadStateWatch() override;

    QStringList candidates() const { return m_candidates; }
    void setCandidates(const QStringList &candidates);
    QString itemType() const { return m_itemType; }
    void setItemType(const QString &itemType);
    QString label() const { return labelOf(m_current); }
    QString status() const { return statusOf(m_current); }
    double progress() const;
    int glyph() const { return glyphOf(status()); }
    QColor tone() const { return toneOf(status()); }
    bool opensDownloads() const;

    // The label and the status name of a download in that state; none stands for no download at all.
    static QString labelOf(const std::optional<DownloadItem> &item);
    static QString statusOf(const std::optional<DownloadItem> &item);
    static int glyphOf(const QString &status);
    static QColor toneOf(const QString &status);

signals:
    void candidatesChanged();
    void changed();

private:
    void follow();
    void read();

    QStringList m_candidates;
    QString m_itemType = QString::fromLatin1(DownloadItem::kMovie);
    std::unique_ptr<DownloadsRepository::ItemWatch> m_watch;
    std::optional<DownloadItem> m_current;
};
