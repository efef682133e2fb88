#pragma once

// One road for the addresses of a source: they are stored and handed around without the source's
// password, and are given it back only as a request leaves the process. A stored login's password gives
// way to the login's mark wherever the address holds that login: a consecutive pair of path segments
// (Xtream's "/movie/<user>/<password>/881.mkv" and "/timeshift/<user>/<password>/…", an export's bare
// "/<user>/<password>/7.ts", a path-form list link "/playlist/<user>/<password>/m3u_plus"), the query
// ("?username=…&password=…") or the user part ("user:password@host"). Only a stored source's own login
// gives way: a token of another kind, or another portal's login in a channel's address, is the
// channel's own and stays. The user name stays: it is stored in clear with its source.
#include "core/utils/source_logins.h"

#include <QString>

namespace SourceLoginAddress {

// The address with the marks of `logins` in place of their passwords; any other text, and an address
// that holds none of them, unchanged.
QString withoutLogins(const QString &address, const SourceLoginSet &logins);
// The same against the published logins.
QString withoutLogins(const QString &address);

// The address with the password of each mark it holds (a path segment, a query value, the user part's
// password), as it goes on the wire; an address given as a query value, which a peer fetches for this
// device, gets them too. A mark of no known login stays: namesGoneLogin tells it, and a request never
// leaves with it.
QString withLogins(const QString &address, const SourceLoginSet &logins);
QString withLogins(const QString &address);
// Whether the address holds a mark that names no stored login: the source it came from was removed.
bool namesGoneLogin(const QString &address, const SourceLoginSet &logins);
bool namesGoneLogin(const QString &address);

// The address with each mark that names no login of `logins` replaced by the one mark of a known login
// that `marked` holds (another stored copy of the same item, which took its source's new login), and
// the user name beside it by that login's; the address unchanged otherwise.
QString withMarkOf(const QString &address, const QString &marked, const SourceLoginSet &logins);

// The address with the login of `mark` (the user name beside it in a path pair, the query or the user
// part, and the mark itself wherever it stands) replaced by `username` and `renewed`: a source's login
// was edited.
QString withLoginMoved(const QString &address, const QString &mark, const QString &username, const QString &renewed);

// An Xtream address that an older version kept without any login ("http://host/movie/881.mkv") with
// the user name and mark of the stored login of its host after the stream kind; any other address
// unchanged.
QString withLostLogin(const QString &address, const SourceLoginSet &logins);

} // namespace SourceLoginAddress
