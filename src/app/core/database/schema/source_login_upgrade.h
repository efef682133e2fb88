#pragma once

// A source's login lives in one enciphered place, its row's password, and the addresses stored before
// held it in clear. The login that an M3U source's link carries (its query, its user part, or a path-form
// link that the source's stored entries confirm) moves to the source's own fields; every stored address
// then keeps the login's mark in place of the password (shared/utils/source_login_address.h); a download
// that an older version kept without any login takes its address back from the catalogue, or its
// source's mark; the resolved-stream cache goes. The file is compacted once the upgrade ends, so that no
// copy of a password stays in it or its journal.
#include "core/database/schema/migration_context.h"

namespace SourceLoginUpgrade {

void run(const MigrationContext &context);

} // namespace SourceLoginUpgrade
