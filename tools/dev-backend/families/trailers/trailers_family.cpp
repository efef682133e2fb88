/*
 * Answers stream manifests for demo trailer keys and serves the clips they point to. seed starts a
 * thread that generates the clips, or marks them ready at once when generation is switched off;
 * install registers the routes, whose player handler waits on that shared flag and then lets the
 * key choose the answer. Stream addresses begin with the backend's own origin, so following one
 * leads back to the media or the refused route. Without seed the flag stays false and each player
 * request sits out the full wait.
 */
#include "families/trailers/trailers_family.h"

#include "families/demo_source/media_folder.h"
#include "families/trailers/trailer_clips.h"
#include "server/json_answer.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <chrono>

namespace {

constexpr std::chrono::seconds kHang{30};
constexpr std::chrono::seconds kClipWait{30};

// Polls every 20 ms and gives up silently after kClipWait: the caller is not told which of the two
// happened and answers either way. The steady clock keeps the limit independent of changes to the
// system time.
void waitForClips(const std::atomic<bool> &ready)
{
    const auto until = std::chrono::steady_clock::now() + kClipWait;
    while (!ready.load() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

// Shared by seed and install, so that the generator writes into the very folder the media route
// reads.
QString mediaDirectory(const BackendContext &context)
{
    return QDir(context.options.dataDirectory).filePath(QStringLiteral("trailer-media"));
}

// An empty key fails and so does one of 65 characters; a missing parameter or field arrives here
// as empty text and is refused the same way.
bool isWellFormedKey(const QString &key)
{
    static const QRegularExpression form(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    return form.match(key).hasMatch();
}

QJsonObject picture(const QString &url, const char *container, const char *codec, int width, int height, int frameRate, qint64 bitrate)
{
    return QJsonObject{{QStringLiteral("url"), url},
                       {QStringLiteral("container"), QLatin1String(container)},
                       {QStringLiteral("videoCodec"), QLatin1String(codec)},
                       {QStringLiteral("width"), width},
                       {QStringLiteral("height"), height},
                       {QStringLiteral("frameRate"), frameRate},
                       {QStringLiteral("bitrate"), double(bitrate)}};
}

// Has no size or frame rate, and names its codec under "audioCodec" where picture uses
// "videoCodec".
QJsonObject sound(const QString &url, const char *container, const char *codec, qint64 bitrate)
{
    return QJsonObject{{QStringLiteral("url"), url},
                       {QStringLiteral("container"), QLatin1String(container)},
                       {QStringLiteral("audioCodec"), QLatin1String(codec)},
                       {QStringLiteral("bitrate"), double(bitrate)}};
}

// A clip with both video and audio is described as a picture, so its sound shows only by its place
// in the "muxed" list. The codec strings are fixed here and have to agree with what the clips are
// encoded in.
QJsonObject clipStream(const QString &base, const TrailerClips::Clip &clip)
{
    const QString url = base + QLatin1String(clip.file);
    if (!clip.video)
        return sound(url, "mp4", "mp4a.40.2", clip.bitrate);
    return picture(url, "mp4", "avc1.64001f", clip.width, clip.height, TrailerClips::kFrameRate, clip.bitrate);
}

// Relies on the order of clips(): index 0 is used as the muxed clip, 1 and 2 as video-only and 3
// as audio, so reordering that list changes the manifests. A key without a case of its own gets
// one muxed, four video-only and two audio-only streams; "demo-refused" gets the same set under
// another path.
QJsonObject manifest(const QString &key, const QString &origin)
{
    const QString base = origin + (key == QLatin1String("demo-refused") ? QStringLiteral("/trailers/refused/") : QStringLiteral("/trailers/media/"));
    const auto &clips = TrailerClips::clips();
    QJsonArray muxed, videoOnly, audioOnly;
    if (key == QLatin1String("demo-oversize")) {
        muxed.append(picture(base + QStringLiteral("muxed-1080.mp4"), "mp4", "avc1.640028", 1920, 1080, 25, 5'000'000));
        videoOnly.append(picture(base + QStringLiteral("video-2160.mp4"), "mp4", "avc1.640033", 3840, 2160, 25, 20'000'000));
        videoOnly.append(picture(base + QStringLiteral("video-1080-60.mp4"), "mp4", "avc1.64002a", 1920, 1080, 60, 5'000'000));
    } else {
        muxed.append(clipStream(base, clips[0]));
        if (key != QLatin1String("demo-muxed")) {
            // The VP9 and 60-frame entries come before the clips, and Opus before the AAC clip, so
            // a reader that took the first entry without checking codec and frame rate would
            // choose a wrong one.
            videoOnly.append(picture(base + QStringLiteral("video-1080.webm"), "webm", "vp9", 1920, 1080, 25, 2'500'000));
            videoOnly.append(picture(base + QStringLiteral("video-1080-60.mp4"), "mp4", "avc1.64002a", 1920, 1080, 60, 4'500'000));
            videoOnly.append(clipStream(base, clips[2]));
            videoOnly.append(clipStream(base, clips[1]));
            audioOnly.append(sound(base + QStringLiteral("audio.webm"), "webm", "opus", 140'000));
            audioOnly.append(clipStream(base, clips[3]));
        }
        // Clears the lists filled above instead of skipping them, which leaves the four video-only
        // streams as they are.
        if (key == QLatin1String("demo-silent")) {
            muxed = QJsonArray();
            audioOnly = QJsonArray();
        }
    }
    return QJsonObject{{QStringLiteral("status"), QStringLiteral("OK")},
                       {QStringLiteral("videoId"), key},
                       {QStringLiteral("streams"), QJsonObject{{QStringLiteral("muxed"), muxed},
                                                               {QStringLiteral("videoOnly"), videoOnly},
                                                               {QStringLiteral("audioOnly"), audioOnly}}}};
}

void badRequest(httplib::Response &response, const QString &message)
{
    JsonAnswer::write(response, 400, QJsonObject{{QStringLiteral("status"), QStringLiteral("ERROR")}, {QStringLiteral("reason"), message}});
}

} // namespace

// Destroying a thread that is still joinable ends the process, so the destructor waits for a
// running generation to finish. When seed started none, there is nothing to join.
TrailersFamily::~TrailersFamily()
{
    if (m_generator.joinable())
        m_generator.join();
}

void TrailersFamily::seed(BackendContext &context)
{
    if (!context.options.generateDemoMedia) {
        // With no generator thread nobody else would set the flag, and manifests would be held up
        // for 30 s.
        m_ready->store(true);
        return;
    }
    // The thread holds its own copy of the path and a share of the flag, and touches neither the
    // family nor the context. The flag is set whatever ensureGenerated returns, so a failed
    // generation does not keep later requests waiting.
    m_generator = std::thread([directory = mediaDirectory(context), ready = m_ready] {
        TrailerClips::ensureGenerated(directory);
        ready->store(true);
    });
}

void TrailersFamily::install(ApiRouter &router, BackendContext &context)
{
    const QString origin = context.origin;
    router.page("GET", QStringLiteral("/trailers/watch"), [](const httplib::Request &request, httplib::Response &response) {
        const QString key = QString::fromStdString(request.get_param_value("v"));
        if (!isWellFormedKey(key)) {
            badRequest(response, QStringLiteral("Invalid video id"));
            return;
        }
        JsonAnswer::writePage(response, 200, QStringLiteral("Trailer"), QStringLiteral("<p>%1</p>").arg(key.toHtmlEscaped()));
    });
    router.page("POST", QStringLiteral("/trailers/player"), [origin, ready = m_ready](const httplib::Request &request, httplib::Response &response) {
        // Comes before the checks, so during generation even a malformed request is answered late.
        waitForClips(*ready);
        // A body that is not a JSON object reads as an empty one, which leaves the key empty and
        // ends in the 400 below.
        const QJsonObject body = QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object();
        const QString key = body.value(QStringLiteral("videoId")).toString();
        const QString client = body.value(QStringLiteral("client")).toObject().value(QStringLiteral("name")).toString();
        if (!isWellFormedKey(key)) {
            badRequest(response, QStringLiteral("Invalid video id"));
            return;
        }
        if (client != QLatin1String("ANDROID") && client != QLatin1String("IOS")) {
            badRequest(response, QStringLiteral("Unknown client"));
            return;
        }
        // Special keys are looked at only after the client check: "demo-error" from an unknown
        // client gets 400, not 500.
        if (key == QLatin1String("demo-error")) {
            JsonAnswer::write(response, 500, QJsonObject{{QStringLiteral("status"), QStringLiteral("ERROR")}});
            return;
        }
        // Blocks the thread that handles this request, then falls through to the ordinary
        // manifest.
        if (key == QLatin1String("demo-hang"))
            std::this_thread::sleep_for(kHang);
        if (key == QLatin1String("demo-unplayable")) {
            JsonAnswer::write(response, 200, QJsonObject{{QStringLiteral("status"), QStringLiteral("UNPLAYABLE")}});
            return;
        }
        JsonAnswer::write(response, 200, manifest(key, origin));
    });
    // The folder is made even when no clips are generated, so it exists before MediaFolder is
    // built on it.
    QDir().mkpath(mediaDirectory(context));
    const MediaFolder media(mediaDirectory(context));
    router.page("GET", QStringLiteral("/trailers/media/(.+)"), [media](const httplib::Request &request, httplib::Response &response) {
        media.serve(QString::fromStdString(request.matches[1].str()), response);
    });
    router.page("GET", QStringLiteral("/trailers/refused/(.+)"), [](const httplib::Request &, httplib::Response &response) {
        response.status = 403;
    });
}
