/*
 * Checks two rules of the guide source cards: which actions are enabled for a card, and how a
 * stored address is shown and read back when it holds credentials. The address tests go through a
 * full round: forStored builds the field, its shownUrl stands for the edit box, and addressToStore
 * turns the typed text into the address to save, or into nothing when it cannot be known.
 */
#include "features/epg/domain/sources/epg_source_card_rules.h"

#include <gtest/gtest.h>

namespace {

using A = EpgSourceAction;

TEST(EpgSourceCardRules, EnabledActionsFollowThePlaceTheBusyMarkAndThePlaylistLink)
{
    struct Case {
        int index;
        int count;
        bool busy;
        bool autoManaged;
        QList<EpgSourceAction> expected;
    };
    // The first card cannot move up nor the last one down, so a lone card has no moves. A
    // playlist-managed source loses edit only, while a busy one, or an index equal to the count,
    // gets an empty list. The order of the actions counts too, as the lists are compared element
    // by element.
    const std::vector<Case> cases = {
        {0, 1, false, false, {A::refresh, A::edit, A::remove}},
        {0, 3, false, false, {A::moveDown, A::refresh, A::edit, A::remove}},
        {1, 3, false, false, {A::moveUp, A::moveDown, A::refresh, A::edit, A::remove}},
        {2, 3, false, true, {A::moveUp, A::refresh, A::remove}},
        {1, 3, true, false, {}},
        {3, 3, false, false, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(enabledEpgSourceActions(c.index, c.count, c.busy, c.autoManaged), c.expected)
            << c.index << "/" << c.count << " busy=" << c.busy << " auto=" << c.autoManaged;
}

TEST(EpgSourceCardRules, AMaskedAddressIsKeptUnlessTypedAgainInFull)
{
    const QString stored = QStringLiteral("http://example.test/xmltv.php?username=ann&password=secret");
    const EpgSourceAddressField field = EpgSourceAddressField::forStored(stored);
    ASSERT_TRUE(field.masked);
    EXPECT_FALSE(field.shownUrl.contains(QStringLiteral("secret")));
    EXPECT_TRUE(field.shownUrl.contains(EpgSourceAddressField::kMask));

    // Text left as shown gives back the stored address, even with spaces around it.
    EXPECT_EQ(field.addressToStore(field.shownUrl), stored);
    EXPECT_EQ(field.addressToStore(QStringLiteral("  ") + field.shownUrl + QStringLiteral(" ")), stored);
    QString partlyEdited = field.shownUrl;
    partlyEdited.replace(QStringLiteral("example.test"), QStringLiteral("other.test"));
    // The host was changed but the mask is still in the text, so the real credentials are not in
    // it and no address comes back.
    EXPECT_EQ(field.addressToStore(partlyEdited), std::nullopt);
    const QString replaced = QStringLiteral("http://other.test/guide.xml");
    EXPECT_EQ(field.addressToStore(replaced), replaced);
}

TEST(EpgSourceCardRules, AnAddressWithoutCredentialsIsTakenAsTyped)
{
    const EpgSourceAddressField plain = EpgSourceAddressField::forStored(QStringLiteral("http://example.test/guide.xml"));
    EXPECT_FALSE(plain.masked);
    EXPECT_EQ(plain.shownUrl, QStringLiteral("http://example.test/guide.xml"));
    // Bullets count as a mask only in a masked field; here they are ordinary characters.
    const QString typed = QStringLiteral("http://example.test/\u2022\u2022\u2022.xml");
    EXPECT_EQ(plain.addressToStore(typed), typed);

    const EpgSourceAddressField fresh = EpgSourceAddressField::forStored(QString());
    EXPECT_FALSE(fresh.masked);
    EXPECT_TRUE(fresh.shownUrl.isEmpty());
}

} // namespace
