#pragma once

// Reads an Xtream portal's player API as the backend's ingest does: one action at a time, with the
// source's own credentials and user agent. Throws ApiError 502 when the portal cannot be read.
#include <QJsonValue>
#include <QString>

struct XtreamPortal {
    // The portal's address as the source gives it ("http://host:port", maybe with a path).
    QString url;
    QString username;
    QString password;
    QString userAgent;

    // `extra` is added to the query as it is ("&series_id=7").
    QJsonValue read(const QString &action, const QString &extra = {}) const;
    // The provider's address of a stream: "<url>/<kind>/<user>/<password>/<id>.<extension>".
    QString streamUrl(const QString &kind, const QString &id, const QString &extension) const;
    // The part of `url` without path, for the Referer of its streams.
    QString origin() const;
};
