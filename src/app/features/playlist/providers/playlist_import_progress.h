#pragma once

// The progress of the running source operation (add, import, re-sync), as the add-source screen shows
// it: a step, a localised line and done out of total.
#include <QObject>
#include <QString>

#include <functional>

using PlaylistProgressCallback = std::function<void(int step, const QString &text, int done, int total)>;

// Reports to `callback` when there is one.
inline void reportProgress(const PlaylistProgressCallback &callback, int step, const QString &text, int done, int total)
{
    if (callback)
        callback(step, text, done, total);
}

class PlaylistImportProgress : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool running READ running NOTIFY changed)
    Q_PROPERTY(int step READ step NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(int done READ done NOTIFY changed)
    Q_PROPERTY(int total READ total NOTIFY changed)

public:
    explicit PlaylistImportProgress(QObject *parent = nullptr) : QObject(parent) {}

    bool running() const { return m_running; }
    int step() const { return m_step; }
    QString text() const { return m_text; }
    int done() const { return m_done; }
    int total() const { return m_total; }

    // The callback that the repository's long operations report to; it marks the operation running.
    PlaylistProgressCallback callback();
    void report(int step, const QString &text, int done, int total);
    void finish();

signals:
    void changed();

private:
    bool m_running = false;
    int m_step = 0;
    QString m_text;
    int m_done = 0;
    int m_total = 0;
};
