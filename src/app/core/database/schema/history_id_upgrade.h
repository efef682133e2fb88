#pragma once

// Moves the watch history of a file to the ids that name one item on every device: a film or a
// channel by its address, an episode by its series' TMDB numbering or its address, never by a row id
// or a TMDB id that a row id was taken for; addresses lose only a login. Rows that met under one id
// join (the furthest position, the latest play), and the ids the account's backend holds in their old
// form are kept in `retired_sync_ids` for the next sync to withdraw. Episode-progress keys that change
// with the address rule are kept there too, so that the sync sends the rows again under the new key.
// Favourites kept under an address that the older rule cut follow their row to its address.
#include "core/database/schema/migration_context.h"

namespace HistoryIdUpgrade {

// From the rule that also cut ordinary three-segment paths ending in a number.
void fromOlderAddressRule(const MigrationContext &context);
// From the rule that kept a stored source's login in a bare export address ("/<user>/<password>/7.ts"):
// the logins the addresses lose are those published (SourceLogins).
void fromAddressesWithSourceLogins(const MigrationContext &context);

} // namespace HistoryIdUpgrade
