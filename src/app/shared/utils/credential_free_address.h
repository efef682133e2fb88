#pragma once

// Addresses as identities that may be stored in clear and sent to the account backend: an Xtream
// address holds the portal's user name and password in its path ("/movie/<user>/<password>/881.mkv")
// or query ("?username=…&password=…"), and any address may carry user information
// ("http://user:password@host/…"). The same item of the same portal then has one identity whoever
// signed in to it. Only those forms lose anything: two addresses that differ elsewhere stay apart.
#include <QString>

namespace CredentialFreeAddress {

// The address without its credentials; any other text, and an address that holds none, unchanged.
QString of(const QString &address);
// The same for a history item id: a bare address, or one after "url:" or "src:".
QString ofItemId(const QString &itemId);

} // namespace CredentialFreeAddress
