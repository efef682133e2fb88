#pragma once

// Addresses as identities that may be stored in clear and sent to the account backend: an Xtream
// address holds the portal's user name and password in its path ("/movie/<user>/<password>/881.mkv")
// or query ("?username=…&password=…"), a portal's M3U export lists live channels as
// "/<user>/<password>/<id>.ts" (a login only where those segments are a stored source's login), any
// address may carry user information ("http://user:password@host/…"), and a stored address keeps a
// login's mark in place of its password (source_login_address.h), which is this device's own. The same
// item of the same portal then has one identity whoever signed in to it, on every device, and after a
// password change. Only those forms lose anything: two addresses that differ elsewhere stay apart.
#include <QString>

class SourceLoginSet;

namespace CredentialFreeAddress {

// The address without its credentials; any other text, and an address that holds none, unchanged.
// Path segments lose the logins of the stored sources (SourceLogins) wherever they stand.
QString of(const QString &address);
// The same against the given logins.
QString of(const QString &address, const SourceLoginSet &logins);
// The same for a history item id: a bare address, or one after "url:" or "src:".
QString ofItemId(const QString &itemId);

} // namespace CredentialFreeAddress
