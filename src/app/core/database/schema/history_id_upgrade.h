#pragma once

// Moves the watch history of a file to the ids that name one item on every device: a film by its TMDB
// id, else its address, a channel by its guide id or address, an episode by its series' TMDB numbering
// or its address, never by a row id or a TMDB id that a row id was taken for; addresses lose only a
// login. Nothing it cannot tie to an item is deleted. Rows that met under one id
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
// From the rules that kept a matched film under its address and left a channel's source id, a title or
// a bare episode row id beside the entry of their item: each joins its item's entry where one
// catalogue item carries it alone; what cannot be tied stays as it is.
void toIdsOfEveryForm(const MigrationContext &context);

} // namespace HistoryIdUpgrade
