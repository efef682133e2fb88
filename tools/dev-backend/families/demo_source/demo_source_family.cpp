/*
 * Publishes the demo playlist, its guide, the live HLS windows and the clip files, and adds the
 * portal's routes beside them. seed() starts the clip generation on a thread of its own when it is
 * wanted and not yet done, while install() registers the handlers without waiting for it. Both
 * take the media folder from the same helper, so the generator writes where the routes read. The
 * handlers hold copies of what they need from the context.
 */
#include "families/demo_source/demo_source_family.h"

#include "families/demo_source/demo_catalogue.h"
#include "families/demo_source/demo_guide.h"
#include "families/demo_source/demo_media.h"
#include "families/demo_source/demo_xtream_portal.h"
#include "families/demo_source/media_folder.h"
#include "server/backend_log.h"
#include "server/json_answer.h"

#include <QDateTime>
#include <QDir>

namespace {

QString mediaDirectory(const BackendContext &context)
{
    return QDir(context.options.dataDirectory).filePath(QStringLiteral("demo-media"));
}

} // namespace

DemoSourceFamily::~DemoSourceFamily()
{
    // Destroying a thread that is still joinable ends the process, so this waits for a running
    // generation, which can delay the shutdown by some seconds.
    if (m_generator.joinable())
        m_generator.join();
}

void DemoSourceFamily::seed(BackendContext &context)
{
    // The path is computed before the thread starts and moved into it, so the thread never touches
    // the context. A second thread must not be assigned while the first is joinable.
    if (context.options.generateDemoMedia && !DemoMedia::isGenerated(mediaDirectory(context)))
        m_generator = std::thread([directory = mediaDirectory(context)] { DemoMedia::ensureGenerated(directory); });
}

void DemoSourceFamily::install(ApiRouter &router, BackendContext &context)
{
    const QString origin = context.origin;
    // Built at each request, so episodes added while the backend runs appear at the next load.
    router.page("GET", QStringLiteral("/demo/playlist\\.m3u"), [origin](const httplib::Request &, httplib::Response &response) {
        response.set_content(DemoCatalogue::playlist(origin).toStdString(), "audio/x-mpegurl");
    });
    router.page("GET", QStringLiteral("/demo/live/([^/]+)/index\\.m3u8"),
                [](const httplib::Request &request, httplib::Response &response) {
                    // Null for an unknown folder and also for the transport-stream channel, which
                    // has no HLS window.
                    const DemoItem *channel = DemoCatalogue::hlsChannel(QString::fromStdString(request.matches[1].str()));
                    if (!channel) {
                        response.status = 404;
                        return;
                    }
                    const qint64 now = QDateTime::currentSecsSinceEpoch();
                    // The window moves on every two seconds; a player given a cached copy would
                    // see no new segments.
                    response.set_header("Cache-Control", "no-cache");
                    response.set_content(DemoCatalogue::livePlaylist(*channel, now).toStdString(),
                                         "application/vnd.apple.mpegurl");
                });
    // Made once at start: the guide covers the day the backend started and the next one.
    const std::string guide = DemoGuide::xmltv(QDateTime::currentDateTime()).toStdString();
    router.page("GET", QStringLiteral("/demo/guide\\.xml"), [guide](const httplib::Request &, httplib::Response &response) {
        response.set_content(guide, "application/xml");
    });
    // Creates the folder even when generation is turned off or has not written anything yet.
    QDir().mkpath(mediaDirectory(context));
    const MediaFolder media(mediaDirectory(context));
    // The pattern accepts slashes, since clips lie in subfolders such as
    // "live/orvik-demo-1/segment0.ts".
    router.page("GET", QStringLiteral("/demo/media/(.+)"), [media](const httplib::Request &request, httplib::Response &response) {
        media.serve(QString::fromStdString(request.matches[1].str()), response);
    });
    DemoXtreamPortal::install(router, context);
    // Both live at the backend's host, which the player offers as a source's name: each line gives the
    // name to type instead, so that the two sources tell apart in the player.
    BackendLog::line(QStringLiteral("demo source \"%2\": %1/demo/playlist.m3u, guide %1/demo/guide.xml")
                         .arg(origin, QStringLiteral("Demo playlist")));
    BackendLog::line(QStringLiteral("demo source \"%2\" (Xtream): server %1 user %3 password %4")
                         .arg(origin, QStringLiteral("Demo portal"), context.options.demoPortalUser,
                              context.options.demoPortalPassword));
}
