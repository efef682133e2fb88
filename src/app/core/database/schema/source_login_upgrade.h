#pragma once

// A source's login lives in one enciphered place, its row's password, and the addresses stored before
// held it in clear. The login that an M3U source's link carries (its query, its user part, or a path-form
// link that the source's stored entries confirm) moves to the source's own fields; every stored address
// then keeps the login's mark in place of the password (core/utils/source_login_address.h); a download
// that an older version kept without any login takes its address back from the catalogue, or its
// source's mark; the resolved-stream cache goes. The file is compacted once the upgrade ends, so that no
// copy of a password stays in it or its journal. A source whose password the key cannot read gives the
// login its own addresses hold in clear.
#include "core/database/schema/migration_context.h"
#include "core/utils/source_logins.h"

#include <vector>

namespace SourceLoginUpgrade {

// Both give the logins the addresses were marked with, which a password learnt from them is among: once
// marked, the addresses no longer tell it.
std::vector<SourceLogin> run(const MigrationContext &context);
// Addresses stored with a mark of their login's user name at its source's host, which two sources of
// one user name on one host shared, take the mark of their own source's whole login; what a key that
// cannot read a source's password left in clear is marked with the login its addresses hold.
std::vector<SourceLogin> renewMarks(const MigrationContext &context);

} // namespace SourceLoginUpgrade
