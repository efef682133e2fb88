#pragma once

// The address a trailer key opens outside the application: only an https address on a known trailer
// host. A bare video id becomes that host's watch page; a full address must already be one.
#include <QString>
#include <QUrl>

#include <optional>

// None when the key is neither a video id nor an https address of a known trailer host.
std::optional<QUrl> outsideTrailerAddress(const QString &key);

// The key as it may appear in a log line: an address without its query or fragment.
QString loggableTrailerKey(const QString &key);
