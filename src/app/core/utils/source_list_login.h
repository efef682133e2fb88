#pragma once

// The login of an M3U source that its own fields do not hold, learnt from its list: the login that the
// address the list was served from, or its link, carries in a form known without the list (a short link
// that leads to "get.php?username=…", a portal's export link), or a pair of segments of a path-form link
// ("/<user>/<password>/list.m3u") that the list's own entries on that host hold where a login stands
// ("/<user>/<password>/7.ts", "/movie/<user>/<password>/…"). A pair that no entry holds so is an
// ordinary path.
#include "core/utils/source_logins.h"

#include <QStringList>

#include <optional>

namespace SourceListLogin {

// Entry addresses looked at to confirm a pair of the link's path.
inline constexpr qsizetype kEntriesLookedAt = 200;

// `entries`: the addresses of the list's first entries.
std::optional<SourceLogin> learn(const QString &link, const QString &servedFrom, const QStringList &entries);

// The login a link holds before its list is read, so that it is never stored in clear: the one of its
// query or user part, the pair of a portal's export link ("/playlist/<user>/<password>/m3u_plus"), or
// the pair where `storedLink`, the source's link before an edit, holds its login's mark beside the same
// user name ("/<user>/~mark/list.m3u" edited to "/<user>/<new password>/list.m3u"), or beside another
// on the same host with the rest of the link unchanged ("/<new user>/<new password>/list.m3u").
std::optional<SourceLogin> ofLink(const QString &link, const QString &storedLink = {});

// The login a source keeps with its addresses: its link's (`ofLink`), else the one its guide address
// carries in its query or user part ("xmltv.php?username=…&password=…").
std::optional<SourceLogin> ofSource(const QString &link, const std::optional<QString> &guide, const QString &storedLink = {});
// The same for a source that is kept whether or not its first list is read (the account's): a bare path
// link's pair ("/<user>/<password>/list.m3u"), which only that list could confirm, is taken for its
// login, so that a list that fails leaves no password in the stored link.
std::optional<SourceLogin> ofKeptSource(const QString &link, const std::optional<QString> &guide);

// The password that `addresses` hold beside `username` where a login stands (the query, the user part, the
// pair after a stream kind or of a portal export's "/<user>/<password>/7.ts"), the most often held one;
// none when they hold none.
std::optional<QString> passwordBeside(const QString &username, const QStringList &addresses);

} // namespace SourceListLogin
