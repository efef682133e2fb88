#pragma once

// The plain records that cross between the UI loop and a trailer extraction thread, copied both ways.
#include "features/trailers/data/trailer_kill_switch.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

struct TrailerWorkerResult {
    std::optional<QString> videoUrl;
    std::optional<QString> lightVideoUrl;
    std::optional<QString> lightAudioUrl;
    bool hasAudio = false;
    std::optional<QString> audioUrl;
    std::optional<QString> error;
    QString outcome;
};

// Where an extraction thread sends its one result: it is delivered on the loop of the receiver, unless
// the port was closed first (the result is then dropped).
class TrailerReplyPort {
public:
    using Receiver = std::function<void(const TrailerWorkerResult &)>;
    TrailerReplyPort(QObject *context, Receiver receiver);

    void send(const TrailerWorkerResult &result) const;
    void close() const;

private:
    struct State {
        std::mutex mutex;
        bool closed = false;
        QPointer<QObject> context;
        Receiver receiver;
    };
    std::shared_ptr<State> m_state;
};

struct TrailerWorkerRequest {
    TrailerReplyPort replyPort;
    QString videoId;
    std::chrono::milliseconds budget;
    QUrl manifestBaseUrl;
    TrailerKillSwitch killSwitch;
};
