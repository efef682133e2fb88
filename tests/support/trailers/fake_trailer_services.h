#pragma once

// Scriptable stand-ins of the trailer services for the tests of their users (previews, the hero, the
// full-screen trailer). Each records what it was asked; answers are given at once or held until the
// test releases them.
#include "core/concurrency/shared_task.h"
// After the task headers: on its own this header misses the standard utilities it uses.
#include "core/network/shared_outcome.h"
#include "features/trailers/domain/trailer_key_resolver.h"
#include "features/trailers/domain/trailer_media_adapter.h"
#include "features/trailers/domain/trailer_stream_resolver.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

// A held answer the test releases later; awaiting it before then suspends.
template <typename T> class TrailerGate {
public:
    void release(T value)
    {
        if (!m_outcome.isSet())
            m_outcome.set(std::move(value));
    }
    bool isReleased() const { return m_outcome.isSet(); }
    SharedOutcome<T> outcome() const { return m_outcome; }

private:
    SharedOutcome<T> m_outcome;
};

class FakeTrailerKeyResolver final : public TrailerKeyResolver {
public:
    // A target without an entry resolves to none.
    QHash<TrailerTarget, QString> keys;
    // When set, the answer waits for the gate (failing when it is released with false).
    std::shared_ptr<TrailerGate<bool>> gate;
    bool fails = false;
    QList<TrailerTarget> asked;

    QCoro::Task<std::optional<QString>> resolveKey(TrailerTarget target) override
    {
        asked.append(target);
        const std::shared_ptr<TrailerGate<bool>> held = gate;
        if (held && !co_await held->outcome())
            throw std::runtime_error("key lookup failed");
        if (fails)
            throw std::runtime_error("key lookup failed");
        const auto found = keys.constFind(target);
        co_return found == keys.constEnd() ? std::nullopt : std::optional<QString>(*found);
    }
};

class FakeTrailerStreamResolver final : public TrailerStreamResolver {
public:
    struct Answer {
        std::optional<TrailerStream> stream;
        bool fails = false;
    };
    struct Call {
        QString key;
        TrailerRequestToken token;
    };

    // A key without an answer resolves to none.
    QHash<QString, Answer> answers;
    // Keys whose answer waits for the gate of that key.
    QHash<QString, std::shared_ptr<TrailerGate<bool>>> gates;
    QList<Call> resolved;
    QList<Call> abandoned;
    QStringList evicted;

    QCoro::Task<std::optional<TrailerStream>> resolve(QString key, TrailerRequestToken token) override
    {
        resolved.append({key, token});
        if (const std::shared_ptr<TrailerGate<bool>> held = gates.value(key))
            co_await held->outcome();
        const Answer answer = answers.value(key);
        if (answer.fails)
            throw std::runtime_error("stream resolution failed");
        co_return answer.stream;
    }
    void evict(const QString &key) override { evicted.append(key); }
    void abandon(const QString &key, TrailerRequestToken token) override { abandoned.append({key, token}); }

    bool wasAbandoned(const TrailerRequestToken &token) const
    {
        for (const Call &call : abandoned)
            if (call.token == token)
                return true;
        return false;
    }
};

class FakeTrailerMediaSession final : public TrailerMediaSession {
public:
    explicit FakeTrailerMediaSession(TrailerMediaRequest request)
        : request(std::move(request))
        , volume(this->request.volume)
    {
    }

    TrailerMediaRequest request;
    double volume;
    int playCalls = 0;
    int disposeCalls = 0;
    bool disposed = false;
    // `play` waits for this gate when set (failing when it is released with false).
    std::shared_ptr<TrailerGate<bool>> playGate;
    bool playFails = false;
    bool setVolumeFails = false;

    std::unique_ptr<TrailerEventSubscription> listen(TrailerEventListener listener) override
    {
        return m_events.listen(std::move(listener));
    }
    QCoro::Task<> play() override
    {
        ++playCalls;
        if (disposed)
            co_return;
        m_events.send(TrailerPlaybackReady{});
        const std::shared_ptr<TrailerGate<bool>> held = playGate;
        if (held && !co_await held->outcome())
            throw std::runtime_error("trailer start timed out");
        if (playFails)
            throw std::runtime_error("trailer start failed");
        if (!disposed)
            m_events.send(TrailerPlaybackPlaying{});
    }
    void setVolume(double value) override
    {
        if (setVolumeFails)
            throw std::runtime_error("volume refused");
        if (!disposed)
            volume = value;
    }
    EngineVideoOutput *videoOutput() const override { return nullptr; }
    QCoro::Task<> dispose() override
    {
        ++disposeCalls;
        disposed = true;
        m_events.close();
        co_return;
    }

    // Sends an event as the engine would.
    void send(const TrailerPlaybackEvent &event) { m_events.send(event); }

private:
    TrailerEventBroadcast m_events;
};

class FakeTrailerMediaAdapter final : public TrailerMediaAdapter {
public:
    std::vector<std::shared_ptr<FakeTrailerMediaSession>> sessions;
    // When set, `open` waits for the gate (failing when it is released with false).
    std::shared_ptr<TrailerGate<bool>> gate;
    bool fails = false;

    QCoro::Task<std::shared_ptr<TrailerMediaSession>> open(TrailerMediaRequest request) override
    {
        const std::shared_ptr<TrailerGate<bool>> held = gate;
        if (held && !co_await held->outcome())
            throw std::runtime_error("trailer session could not open");
        if (fails)
            throw std::runtime_error("trailer session could not open");
        auto session = std::make_shared<FakeTrailerMediaSession>(std::move(request));
        sessions.push_back(session);
        co_return session;
    }

    // Sessions opened and not yet disposed.
    int liveSessions() const
    {
        int live = 0;
        for (const auto &session : sessions)
            live += session->disposed ? 0 : 1;
        return live;
    }
};
