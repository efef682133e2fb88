/*
 * Maps a relative path to a file of one folder and sends its bytes with a type chosen by suffix.
 * serve() relies on resolve(), which compares canonical paths, so links and ".." are already
 * followed when the folder check runs. A refused path and a file that cannot be opened both end in
 * 404.
 */
#include "families/demo_source/media_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr int kNotFound = 404;

const char *contentType(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("ts"))
        return "video/mp2t";
    if (suffix == QLatin1String("m3u8"))
        return "application/vnd.apple.mpegurl";
    if (suffix == QLatin1String("mp4"))
        return "video/mp4";
    return "application/octet-stream";
}

} // namespace

MediaFolder::MediaFolder(const QString &path)
    : m_path(path)
{
}

std::optional<QString> MediaFolder::resolve(const QString &relativePath) const
{
    // Resolved each time: the folder may be made or replaced after the server starts.
    const QString root = QFileInfo(m_path).canonicalFilePath();
    const QFileInfo file(QDir(m_path).filePath(relativePath));
    const QString real = file.canonicalFilePath();
    // The slash keeps neighbours out: with root "/srv/media", "/srv/media2/a.ts" does not match. A
    // missing file has an empty canonical path.
    if (root.isEmpty() || real.isEmpty() || !real.startsWith(root + QLatin1Char('/')) || !QFileInfo(real).isFile())
        return std::nullopt;
    return real;
}

void MediaFolder::serve(const QString &relativePath, httplib::Response &response) const
{
    const std::optional<QString> path = resolve(relativePath);
    QFile file(path.value_or(QString()));
    if (!path || !file.open(QIODevice::ReadOnly)) {
        response.status = kNotFound;
        return;
    }
    const QByteArray bytes = file.readAll();
    response.set_content(bytes.constData(), size_t(bytes.size()), contentType(*path));
}
