#pragma once

// One libmpv player: it creates the core with the options every player of the program shares, keeps
// the reported state current from the core's events (on the thread that made it), sends commands
// without waiting for the core, sets each file's request headers when the file loads, and passes the
// core's error lines and the network layer's HTTP status lines to the redacting log (repeats folded,
// written off this thread) and to its listeners.
#include "features/player/engine/engine_log_fold.h"
#include "features/player/engine/engine_state.h"
#include "features/player/engine/engine_video_output.h"

#include <QFuture>
#include <QObject>
#include <QPair>

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class EngineCore;
struct mpv_event;
template <typename T> class QPromise;

using EngineHeaders = QList<QPair<QString, QString>>;

class EnginePlayer final : public QObject {
    Q_OBJECT

public:
    struct Options {
        // The engine's title; empty keeps the engine's own.
        QString title;
        enum class Output {
            // The picture goes to a view: the output attaches once a view's renderer exists.
            view,
            // Video is decoded but shown nowhere and there is no sound (checks and measurements): the null
            // output counts as attached at once.
            headless,
            // Nothing is decoded for a picture and nothing attaches (the duration probe).
            none,
        };
        Output output = Output::view;
        std::optional<double> volume;
    };

    // Throws EngineError when the core cannot be created or initialised.
    explicit EnginePlayer(Options options, QObject *parent = nullptr);
    ~EnginePlayer() override;

    const EngineState &state() const { return m_state; }
    EngineVideoOutput *videoOutput() const { return m_output; }
    bool isDisposed() const { return m_disposed; }
    bool isVideoOutputAttached() const { return m_videoAttached; }

    // Each completes once the core has taken the command; each fails with EngineDisposedError after
    // dispose and with EngineError when the core refuses. None of them is a coroutine: the request is
    // sent at the call, only its answer is awaited.
    QCoro::Task<> open(const QString &url, const EngineHeaders &headers, bool play);
    QCoro::Task<> play();
    QCoro::Task<> pause();
    QCoro::Task<> playOrPause();
    QCoro::Task<> seek(std::chrono::milliseconds position);
    QCoro::Task<> stop();
    QCoro::Task<> setVolume(double volume);
    QCoro::Task<> setProperty(const QString &name, const QString &value);
    // Waits until the video output is attached, then sets the property.
    QCoro::Task<> setPropertyOnceAttached(const QString &name, const QString &value);
    // Any engine command, such as "audio-add" of an outside track.
    QCoro::Task<> runCommand(const QStringList &arguments);
    QCoro::Task<> dispose();

    // Asks the core now; none when the property has no value. For diagnostics and checks.
    std::optional<QString> readProperty(const QString &name) const;

signals:
    void playingChanged(bool playing);
    void bufferingChanged(bool buffering);
    void completedChanged(bool completed);
    void positionChanged(std::chrono::milliseconds position);
    void bufferChanged(std::chrono::milliseconds buffer);
    void durationChanged(std::chrono::milliseconds duration);
    void errorText(const QString &text);
    // Any part of the state changed.
    void stateChanged();
    void fileLoaded();
    // Playback (re)started after loading or seeking: the first frame is out.
    void playbackRestarted();
    void videoOutputAttached();

private:
    struct PendingRequest {
        QFuture<int> answer;
        QString label;
    };
    struct RawFlags {
        bool pause = true;
        bool coreIdle = true;
        bool pausedForCache = false;
        bool eofReached = false;
        bool fileActive = false;
        QString aid;
        QString sid;
        QList<EngineTrack> tracks;
    };

    void setOptions(const Options &options);
    void observeProperties();
    void drainEvents();
    void handle(const mpv_event &event);
    void handlePropertyChange(const mpv_event &event);
    void handleLogMessage(const mpv_event &event);
    void applyRequestHeaders(quint64 hookId);
    void attachVideoOutput();
    void applyFit();
    void publish(const EngineState &before);
    void forgetLoadedFile();

    void requireLive() const;
    PendingRequest command(const QStringList &arguments);
    PendingRequest setText(const QString &name, const QString &value);
    PendingRequest track(const QString &label);
    void answer(quint64 id, int status);
    static QCoro::Task<> awaitAll(std::vector<PendingRequest> requests);

    std::shared_ptr<EngineCore> m_core;
    EngineVideoOutput *m_output = nullptr;
    EngineState m_state;
    RawFlags m_raw;
    Options::Output m_outputKind;
    bool m_disposed = false;
    bool m_videoAttached = false;
    bool m_betweenFiles = false;
    bool m_releaseAfterRestart = false;
    std::shared_ptr<QPromise<bool>> m_attached;
    // The headers of the most recent opens, by address, applied when the core loads that address.
    std::vector<QPair<QString, EngineHeaders>> m_headersByUrl;
    // The addresses opened with a source's password, and as they were given.
    std::vector<QPair<QString, QString>> m_storedByWire;
    std::unordered_map<quint64, std::shared_ptr<QPromise<int>>> m_requests;
    quint64 m_nextRequestId = 1;
    EngineLogFold m_logFold;
    // The last HTTP status line and when it came.
    std::optional<std::pair<QString, qint64>> m_pendingHttpStatus;
};
