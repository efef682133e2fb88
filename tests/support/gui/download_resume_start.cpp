/*
 * Resumes the downloads stored as paused, waits until they have ended and prints the tally as one
 * line, which the parser turns back into the same numbers for whoever holds the output. What has
 * ended is judged by the status stored in the database, read again at each check.
 */
#include "gui/download_resume_start.h"

#include "core/database/app_database.h"
#include "core/database/tables/downloads_table.h"
#include "core/di/service_locator.h"
#include "features/downloads/data/download_manager.h"
#include "features/downloads/data/downloads_repository.h"

#include "task_wait.h"

#include <QRegularExpression>

#include <cstdio>

namespace gui {
namespace {

// Blocks until the read is done. The job keeps the bare pointer, so `status` must stay valid until
// then, as the literals passed here do.
QList<DownloadItem> downloadsWith(const char *status)
{
    auto job = [status](DbSession &s) {
        QList<DownloadItem> items;
        for (const DownloadRow &row : s.select<DownloadsTable>(QStringLiteral("WHERE status = ?"), {QString::fromLatin1(status)}))
            items.append(DownloadItem::fromRow(row));
        return items;
    };
    return ::waitFor(serviceLocator().get<AppDatabase>().read(std::move(job)));
}

} // namespace

bool reportResumedDownloads(GuiWindow &window)
{
    using namespace std::chrono_literals;
    DownloadManager &manager = serviceLocator().get<DownloadManager>();
    const QList<DownloadItem> paused = downloadsWith("paused");
    ResumedDownloads result;
    for (const DownloadItem &item : paused)
        result.resumed += ::waitFor(manager.resume(item)) ? 1 : 0;
    // The table may also hold downloads that ended before this start; only the ids found paused
    // count. With 3 paused and 5 completed earlier, settled() waits for 3, not 8.
    QSet<qint64> waited;
    for (const DownloadItem &item : paused)
        waited.insert(item.id);
    const auto settled = [&] {
        int done = 0;
        for (const char *status : {"completed", "failed"})
            for (const DownloadItem &item : downloadsWith(status))
                done += waited.contains(item.id) ? 1 : 0;
        return done == waited.size();
    };
    // The tally below reads the statuses afresh, whether or not the wait succeeded; a download
    // still running after two minutes is in neither count.
    window.waitUntil(settled, 120s);
    for (const DownloadItem &item : downloadsWith("completed"))
        result.completed += waited.contains(item.id) ? 1 : 0;
    for (const DownloadItem &item : downloadsWith("failed"))
        if (waited.contains(item.id))
            result.failures.append(item.title + QStringLiteral(": ") + item.errorMessage.value_or(QString()));
    std::printf("resumed=%d completed=%d failures=%s\n", result.resumed, result.completed,
                qPrintable(result.failures.join(QStringLiteral(" | "))));
    // Output to a pipe is buffered; flushed here, the line reaches the reader even if the process
    // later ends abruptly.
    std::fflush(stdout);
    return !paused.isEmpty();
}

std::optional<ResumedDownloads> parseResumedDownloadsLine(const QString &output)
{
    // Found anywhere in the output. "resumed=2 completed=1 failures=A: timeout" gives 2, 1 and one
    // failure; nothing after "failures=" gives an empty list.
    static const QRegularExpression pattern(QStringLiteral("resumed=(\\d+) completed=(\\d+) failures=([^\\n]*)"));
    const QRegularExpressionMatch match = pattern.match(output);
    if (!match.hasMatch())
        return std::nullopt;
    return ResumedDownloads{match.captured(1).toInt(), match.captured(2).toInt(),
                            match.captured(3).split(QStringLiteral(" | "), Qt::SkipEmptyParts)};
}

} // namespace gui
