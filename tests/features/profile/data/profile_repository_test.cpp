/*
 * Checks the rules of a single profile store: what a deletion takes along, which profile is
 * active, the limits on creation and edits, how PINs are stored and how long a first watch waits.
 * Rows are set up with insertProfile(), or created through the repository where creation is the
 * subject, and read back with row(), rowsOf() or plain SQL. ::waitFor() gives the result of a
 * repository coroutine, while settle() keeps its error for tests that expect one. Several tests
 * also check that backendServer received no request, since their work must stay local.
 */
#include "core/config/storage_keys.h"
#include "core/database/schema/schema_catalog.h"
#include "core/settings/profile_scoped_settings_service.h"
#include "features/profile/domain/profile_errors.h"

#include "features/profile/profile_fixture.h"

#include "core/network/network_test_support.h"

#include <QFile>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// One row in every table that depends on `profiles`, for one profile; gives the row ids by table.
QHash<QString, qint64> seedEveryPerProfileTable(DbSession &s, qint64 profileId)
{
    // The tables come from the schema catalog, so a new table that depends on profiles is seeded
    // without a change here, and a deletion that leaves its rows behind makes the tests fail.
    const QSet<QString> dependents = SchemaCatalog::dependents(QStringLiteral("profiles"));
    QHash<QString, qint64> inserted;
    // A child row finds its parent's id in `inserted` only if the parent table came earlier in
    // this list.
    for (const TableDescription *table : SchemaCatalog::tables()) {
        if (!dependents.contains(table->name()))
            continue;
        QStringList names;
        SqlParams values;
        for (const ColumnDescription &column : table->columns) {
            // Keeps the text before the first space as the table name: "profiles (id)" gives
            // "profiles".
            const QString parent = column.extras.references
                                       ? QString::fromLatin1(column.extras.references).section(QLatin1Char(' '), 0, 0)
                                       : QString();
            if (parent == QLatin1String("profiles")) {
                values.emplace_back(profileId);
            } else if (!parent.isEmpty() && inserted.contains(parent)) {
                // Points at the row just seeded for the same profile, so the rows form one chain
                // that hangs on that profile, also for tables that reach it through another table.
                values.emplace_back(inserted.value(parent));
            } else if (column.required()) {
                switch (column.type) {
                case SqlType::text:
                    // Text carries the profile id, "x1" for profile 1 and "x2" for profile 2, so
                    // the two seeded rows do not clash in a unique text column.
                    values.emplace_back(QStringLiteral("x%1").arg(profileId));
                    break;
                case SqlType::real:
                    values.emplace_back(1.0);
                    break;
                default:
                    values.emplace_back(qint64(1));
                }
            } else {
                // An optional column is left to its default. Skipping the name as well as the
                // value keeps both lists equally long, which the placeholders below depend on.
                continue;
            }
            names << quoteIdentifier(column.name());
        }
        // One placeholder per name: three columns give "?,?,?".
        s.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(quoteIdentifier(table->name()), names.join(QLatin1Char(',')),
                           QStringList(names.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                  values);
        // SQLite reports the latest insert of the connection, so the id has to be read before the
        // next table is filled.
        inserted.insert(table->name(), s.scalar(QStringLiteral("SELECT last_insert_rowid()")).integer());
    }
    return inserted;
}

qint64 rowsWithRowId(DbSession &s, const QString &table, qint64 rowId)
{
    // Asks by rowid, so the check does not depend on what a table calls its key column.
    return s.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE rowid = ?").arg(quoteIdentifier(table)), {rowId}).integer();
}

} // namespace

TEST_F(ProfileStoreTest, DeletingAProfileTakesItsRowsInEveryPerProfileTableAndNothingOfAnother)
{
    const qint64 kept = insertProfile(QStringLiteral("Kept"));
    const qint64 gone = insertProfile(QStringLiteral("Gone"));
    // Both profiles get a row in the same tables, so a deletion that reaches too far shows up as
    // well as one that stops short.
    auto seed = [=](DbSession &s) { return std::make_pair(seedEveryPerProfileTable(s, kept), seedEveryPerProfileTable(s, gone)); };
    const auto seeded = ::waitFor(db->write(std::move(seed)));
    const auto &keptRows = seeded.first;
    const auto &goneRows = seeded.second;
    // The check below walks through goneRows, so a dependent table that was not seeded would go
    // unnoticed without this.
    ASSERT_EQ(goneRows.size(), SchemaCatalog::dependents(QStringLiteral("profiles")).size());

    EXPECT_EQ(::waitFor(repository->deleteProfile(gone)), 1);
    EXPECT_EQ(::waitFor(repository->deleteProfile(gone)), 0) << "a second delete finds no row";

    // Collects table names instead of stopping at the first: `left` has the tables where the
    // deleted profile's row survived, `lost` those where the other profile's row is missing. A
    // failure then names them all at once.
    auto count = [&keptRows, &goneRows](DbSession &s) {
        QStringList left, lost;
        for (auto it = goneRows.cbegin(); it != goneRows.cend(); ++it) {
            if (rowsWithRowId(s, it.key(), it.value()) != 0)
                left << it.key();
            if (rowsWithRowId(s, it.key(), keptRows.value(it.key())) != 1)
                lost << it.key();
        }
        return std::make_pair(left, lost);
    };
    const auto [left, lost] = ::waitFor(db->read(std::move(count)));
    EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(lost.isEmpty()) << lost.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(row(kept).has_value());
    EXPECT_TRUE(backendServer.requests().empty()) << "signed out, nothing reaches the backend";
    EXPECT_FALSE(preferences.containsKey(QStringLiteral("profiles_pending_delete_backend_ids_u1")));
}

// A profile deleted by hand leaves nothing outside its rows either: its downloads' files and
// transfers, and the preferences kept under its ids, its sources' and its guide sources'. Those of
// another profile, of the account and of the installation stay.
TEST_F(ProfileStoreTest, DeletingAProfileRemovesItsDownloadsAndThePreferencesOfItsIdsOnly)
{
    const qint64 kept = insertProfile(QStringLiteral("Kept"), QStringLiteral("u1"), std::nullopt, QStringLiteral("bp-kept"));
    const qint64 gone = insertProfile(QStringLiteral("Gone"), QStringLiteral("u1"), std::nullopt, QStringLiteral("bp-gone"));
    auto seed = [=](DbSession &s) { return std::make_pair(seedEveryPerProfileTable(s, kept), seedEveryPerProfileTable(s, gone)); };
    const auto [keptRows, goneRows] = ::waitFor(db->write(std::move(seed)));
    // One key for each kind of id that preferences hang on: the profile's row id (twice), its
    // backend id, its playlist's row id and its guide source's row id.
    const auto keysOf = [](qint64 profile, const QString &backendProfile, const QHash<QString, qint64> &rows) {
        return QStringList{StorageKeys::activePlaylistId(profile),
                           ProfileScopedSettingsService::scopedKey(QStringLiteral("parental_pin"), profile),
                           StorageKeys::favoritesPendingAdds(backendProfile), StorageKeys::m3uEtag(rows.value(QStringLiteral("playlists"))),
                           StorageKeys::epgAutoRetryAt(rows.value(QStringLiteral("epg_sources")))};
    };
    const QStringList goneKeys = keysOf(gone, QStringLiteral("bp-gone"), goneRows);
    // The last two keys belong to no single profile; the account's list of pending deletions must
    // survive although the deleted profile belonged to that account.
    const QStringList keptKeys = keysOf(kept, QStringLiteral("bp-kept"), keptRows)
                                 + QStringList{StorageKeys::profilesPendingDeletes(QStringLiteral("u1")), QStringLiteral("language")};
    for (const QString &key : goneKeys + keptKeys)
        preferences.setString(key, QStringLiteral("value"));

    EXPECT_EQ(::waitFor(repository->deleteProfile(gone)), 1);

    // Compares the whole list, so a removal of the kept profile's download, or a second one of the
    // same download, fails too.
    EXPECT_EQ(removedDownloads, QList<qint64>{goneRows.value(QStringLiteral("downloads"))});
    for (const QString &key : goneKeys)
        EXPECT_FALSE(preferences.containsKey(key)) << key.toStdString() << " went with the profile";
    for (const QString &key : keptKeys)
        EXPECT_TRUE(preferences.containsKey(key)) << key.toStdString();
}

TEST_F(ProfileStoreTest, TheActiveProfileFallsBackToTheAccountsFirstProfileWithoutPin)
{
    account.user = User{QStringLiteral("u1"), QStringLiteral("u1@example.test"), QDateTime::currentDateTimeUtc()};
    // Row ids rise in this order, so "Locked" has a smaller id than "Open". Choosing "Open"
    // therefore shows that a missing PIN counts before a small id.
    const qint64 foreign = insertProfile(QStringLiteral("Elsewhere"), QStringLiteral("u2"));
    const qint64 locked = insertProfile(QStringLiteral("Locked"), QStringLiteral("u1"), QStringLiteral("1234"));
    const qint64 open = insertProfile(QStringLiteral("Open"));

    preferences.setInt(QStringLiteral("active_profile_id"), foreign);
    EXPECT_EQ(::waitFor(repository->getActiveProfile()).id, open) << "another account's id is not taken";
    // The fallback is also stored: the plain getter now gives the new id and no longer the foreign
    // one.
    EXPECT_EQ(repository->getActiveProfileId(), open);

    EXPECT_EQ(::waitFor(repository->getActiveProfile()).id, open) << "a stored id of the account stays";

    // Gives the last open profile a PIN, so that both of the account's profiles have one.
    ProfileEdit pin;
    pin.pin = QStringLiteral("9999");
    ::waitFor(repository->updateProfile(open, pin));
    // Without this the stored id would simply be kept, as shown above, and the fallback would not
    // run.
    preferences.remove(QStringLiteral("active_profile_id"));
    EXPECT_EQ(::waitFor(repository->getActiveProfile()).id, locked) << "all with a PIN: the smallest id";
}

TEST_F(ProfileStoreTest, AnAccountWithoutProfileHasNoActiveProfile)
{
    // Another account's row makes sure that the error comes from the account having no profile and
    // not from an empty table.
    insertProfile(QStringLiteral("Elsewhere"), QStringLiteral("u2"));
    const auto settled = settle(repository->getActiveProfile());
    EXPECT_EQ(settled.errorAs<ProfileStateError>().message(), ProfileErrorTexts::kNoProfile);
}

TEST_F(ProfileStoreTest, SwitchingTheActiveProfileCancelsEnrichmentAndSeedsItsSettings)
{
    // The default for the installation; the switch to profile 4 must copy it to that profile's own
    // key.
    preferences.setBool(QStringLiteral("default_player_auto_next_enabled"), false);
    repository->setActiveProfileId(3);
    // Sets the id that is already active. It must not count as a switch: three calls give two
    // cancellations, "null -> 3" and "3 -> 4".
    repository->setActiveProfileId(3);
    repository->setActiveProfileId(4);
    EXPECT_EQ(tmdbCancels, QStringList({QStringLiteral("profile switch null -> 3"), QStringLiteral("profile switch 3 -> 4")}));
    EXPECT_EQ(preferences.getBool(QStringLiteral("player_auto_next_enabled_profile_4")), false);
    EXPECT_EQ(preferences.getInt(QStringLiteral("active_profile_id")), 4);
}

TEST_F(ProfileStoreTest, CreationFindsTheSameNameAndStopsAtFiveProfiles)
{
    const qint64 first = ::waitFor(repository->createProfile(QStringLiteral("Salon"), std::nullopt, std::nullopt, QStringLiteral("local")));
    // The spaces and the tab are trimmed before names are compared, so this gives back the
    // existing id and adds no row.
    EXPECT_EQ(::waitFor(repository->createProfile(QStringLiteral("  Salon \t"), std::nullopt, std::nullopt, QStringLiteral("local"))), first);
    const qint64 other = ::waitFor(repository->createProfile(QStringLiteral("salon"), QStringLiteral("preset_animal_01"),
                                                             QStringLiteral("0042"), QStringLiteral("local")));
    EXPECT_NE(other, first) << "names differing in case are two profiles";
    EXPECT_EQ(row(other)->avatar, QStringLiteral("preset_animal_01"));
    // A PIN is text, so its leading zeros have to survive.
    EXPECT_EQ(row(other)->pin, QStringLiteral("0042"));
    EXPECT_EQ(row(other)->userId, QStringLiteral("local"));

    // With "Salon" and "salon" these three make five, so the next creation is the first one over
    // the limit.
    for (const char *name : {"Three", "Four", "Five"})
        ::waitFor(repository->createProfile(QString::fromLatin1(name), std::nullopt, std::nullopt, QStringLiteral("local")));
    const auto sixth = settle(repository->createProfile(QStringLiteral("Six"), std::nullopt, std::nullopt, QStringLiteral("local")));
    EXPECT_EQ(sixth.errorAs<AppException>().message(), ProfileErrorTexts::kLimitReached);
    EXPECT_EQ(rowsOf(QStringLiteral("local")).size(), 5u);
    EXPECT_TRUE(backendServer.requests().empty());
}

TEST_F(ProfileStoreTest, OverlappingCreationsStillStopAtFive)
{
    // QCoro tasks start running when they are called, so all seven are under way before the first
    // is waited for. If the count and the insert of one creation could interleave with another's,
    // more than five might get in.
    std::vector<QCoro::Task<qint64>> creations;
    for (int i = 0; i < 7; ++i)
        creations.push_back(repository->createProfile(QStringLiteral("P%1").arg(i), std::nullopt, std::nullopt, QStringLiteral("local")));
    int failed = 0;
    for (QCoro::Task<qint64> &creation : creations)
        failed += settle(std::move(creation)).error ? 1 : 0;
    // Seven creations for five places leave two refused.
    EXPECT_EQ(failed, 2);
    EXPECT_EQ(rowsOf(QStringLiteral("local")).size(), 5u);
}

TEST_F(ProfileStoreTest, RowRulesRefuseAnEmptyOrLongNameAndAShortPin)
{
    const qint64 id = insertProfile(QStringLiteral("Main"));
    // Empty, blank once trimmed, and too long at 101 characters.
    for (const QString &name : {QString(), QStringLiteral("   "), QString(101, QLatin1Char('n'))})
        EXPECT_TRUE(settle(repository->createProfile(name, std::nullopt, std::nullopt, QStringLiteral("u1"))).error);
    EXPECT_TRUE(settle(repository->createProfile(QStringLiteral("Short"), std::nullopt, QStringLiteral("12"), QStringLiteral("u1"))).error);
    ProfileEdit longName;
    longName.name = QString(101, QLatin1Char('n'));
    EXPECT_TRUE(settle(repository->updateProfile(id, longName)).error);
    // "Main" is still the account's one row, so none of the refused creations left anything
    // behind.
    EXPECT_EQ(rowsOf(QStringLiteral("u1")).size(), 1u);
    EXPECT_EQ(row(id)->name, QStringLiteral("Main"));
}

TEST_F(ProfileStoreTest, AnUpdateWritesOnlyWhatItIsGivenAndClearPinWins)
{
    const qint64 id = insertProfile(QStringLiteral("Main"), QStringLiteral("u1"), QStringLiteral("1234"));
    ProfileEdit edit;
    edit.name = QStringLiteral("  Salon ");
    edit.pin = QStringLiteral("5678");
    // Set together with a new PIN to show which one counts: the PIN is removed and "5678" is
    // dropped.
    edit.clearPin = true;
    EXPECT_TRUE(::waitFor(repository->updateProfile(id, edit)));
    const Profile updated = *row(id);
    EXPECT_EQ(updated.name, QStringLiteral("Salon"));
    EXPECT_FALSE(updated.pin.has_value());
    // Exact equality works because the store takes its time from the fake clock.
    EXPECT_EQ(updated.updatedAt, clock.now().toUTC());
    EXPECT_EQ(updated.syncVersion, 1);

    // An id without a row gives false, not an error.
    EXPECT_FALSE(::waitFor(repository->updateProfile(id + 10, edit)));
    EXPECT_TRUE(backendServer.requests().empty());
}

TEST_F(ProfileStoreTest, PinsAreEncipheredInTheDatabaseFile)
{
    const qint64 id = ::waitFor(repository->createProfile(QStringLiteral("Kids"), std::nullopt, QStringLiteral("482913"), QStringLiteral("u1")));
    EXPECT_EQ(row(id)->pin, QStringLiteral("482913"));
    // Goes around the repository, which deciphers the PIN on reading, to see the column as it is
    // stored.
    const QString stored = query(QStringLiteral("SELECT pin FROM profiles WHERE id = ?"), {id}).front().at(0).toText();
    EXPECT_TRUE(stored.startsWith(QLatin1String(PlaylistCredentialCipher::kPrefix))) << stored.toStdString();
    ::waitFor(db->close());
    QByteArray bytes;
    // In WAL mode recent changes can still sit in the "-wal" file, so both files are searched.
    // That file may be absent after the close, in which case it is skipped.
    for (const QString &suffix : {QString(), QStringLiteral("-wal")}) {
        QFile file(folder.filePath(QStringLiteral(".orvikPlayer/orvik_player.sqlite")) + suffix);
        if (file.open(QIODevice::ReadOnly))
            bytes += file.readAll();
    }
    // A search of the raw bytes also covers parts of the files that no query would return.
    EXPECT_FALSE(bytes.contains("482913"));
}

TEST_F(ProfileStoreTest, ASignedInWatchWithoutLocalRowWaitsAtMostFifteenSecondsForTheFirstSync)
{
    account.signIn(QStringLiteral("u1"));
    // The reply is held back for 1500 ms of real time, while the fifteen seconds run on the fake
    // clock. The test can therefore reach the limit with the reply still on its way.
    backendServer.respondAfter(1500ms, "GET", "/api/profiles/sync", 200,
                               R"({"profiles":[{"id":"bp-1","name":"Salon","version":2}],"deleted":[],"serverCursor":"2026-01-15T12:00:00Z"})");
    const std::unique_ptr<ProfilesWatch> watch = repository->watchProfiles(QStringLiteral("u1"));
    // The watch must have set its timer before the clock moves; a timer set after the advance
    // would count its fifteen seconds from the later time.
    ASSERT_TRUE(eventually([&] { return clock.timerCount() == 1; }));
    EXPECT_FALSE(watch->latest()) << "nothing before the sync or the limit";
    clock.advance(15s);
    ASSERT_TRUE(eventually([&] { return watch->latest().has_value(); }));
    EXPECT_TRUE(watch->latest()->empty()) << "the limit came first";
    // The empty list at the limit does not end the watch: when the delayed reply arrives, the
    // synced profile replaces it.
    ASSERT_TRUE(eventually([&] { return watch->latest() && watch->latest()->size() == 1; }));
    EXPECT_EQ(watch->latest()->front().backendId, QStringLiteral("bp-1"));
}
