#pragma once

// Loads the logos of the listed channels into the logo cache ahead of their rows, decoded at the size
// the rows draw them: at most 12 new logos per change of the rows, after the frame, each at most once in
// the life of the list, one after another. The view loads `current` and answers `currentDone`; load
// errors are ignored.
#include "core/models/aggregated_channel.h"

#include <QObject>
#include <QSet>
#include <QStringList>

class LiveLogoPrefetch : public QObject {
    Q_OBJECT
    // The logo address to load now; empty while none is queued.
    Q_PROPERTY(QString current READ current NOTIFY currentChanged)

public:
    static constexpr int kBatchSize = 12;
    static constexpr int kCompactLogoSize = 48;
    static constexpr int kLogoSize = 64;

    explicit LiveLogoPrefetch(QObject *parent = nullptr);

    // `_scheduleLogoPrefetch`: the next batch of unseen logos, taken after the current frame.
    void schedule(const QList<AggregatedChannel> &rows);
    // The list left the screen for good: nothing more is loaded.
    void detach();
    QString current() const { return m_current; }
    const QSet<QString> &prefetched() const { return m_prefetched; }
    // `address` was loaded or failed; answers for an address that is no longer current are ignored.
    Q_INVOKABLE void currentDone(const QString &address);

signals:
    void currentChanged();

private:
    void takePending();
    void advance();

    bool m_attached = true;
    bool m_scheduled = false;
    QStringList m_pending;
    QStringList m_queue;
    QSet<QString> m_prefetched;
    QString m_current;
};
