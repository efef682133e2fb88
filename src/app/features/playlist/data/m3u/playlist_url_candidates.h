#pragma once

// The addresses tried, in order, for one playlist link: file pages of a public code-hosting site are
// turned into their raw-file address, a plain-http variant follows an https link, and a raw file on a
// "master" branch is also tried on "main" (and the other way round).
#include <QString>
#include <QStringList>

struct CodeHostingHosts {
    // The site's web host (file pages at owner/repository/blob/branch/path) and its raw-file host
    // (owner/repository/branch/path).
    QString webHost = QStringLiteral("github.com");
    QString rawHost = QStringLiteral("raw.githubusercontent.com");
};

namespace PlaylistUrlCandidates {

QString normalizePlaylistUrl(const QString &link, const CodeHostingHosts &hosts = {});
// Without duplicates, the normalised link first.
QStringList build(const QString &link, const CodeHostingHosts &hosts = {});
bool isPlainHttpVariant(const QString &candidate, const QString &original);

} // namespace PlaylistUrlCandidates
