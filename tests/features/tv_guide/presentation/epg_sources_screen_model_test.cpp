// The guide sources page's list over the real guide sources of one profile: a write to a shown source
// changes its row in place, so the cards (and the focus on them) stay; a source added or removed redraws
// the list.
#include "features/tv_guide/presentation/epg_sources_screen_model.h"

#include "features/epg/data/sources/guide_sources_fixture.h"

#include <QSignalSpy>
#include <QTest>

namespace {

class EpgSourcesScreenModelTest : public GuideSourcesTest {
protected:
    // Writes one source and blocks until the write is done, returning the insert's result, which
    // the test uses as the row's id.
    qint64 addSource(const QString &name)
    {
        // The priority is taken when the job is made, not when it runs: the first source gets 1,
        // the second 2, so no two share one.
        auto job = [this, name, priority = ++added](DbSession &s) {
            auto values = EpgSourcesCompanion::insert(profileId, name, QStringLiteral("http://guide.test/") + name + QStringLiteral(".xml"));
            values.priority = priority;
            return s.insert(values);
        };
        return ::waitFor(db->write(std::move(job)));
    }
    QStringList names() const
    {
        QStringList shown;
        for (int row = 0; row < model.count(); ++row)
            shown << model.data(model.index(row), EpgSourcesScreenModel::NameRole).toString();
        return shown;
    }
    // The wait runs the event loop, so the model's updates can arrive between two looks at the
    // names; it gives up with false after the default timeout.
    bool shows(const QStringList &expected) { return QTest::qWaitFor([&] { return names() == expected; }); }

    qint64 added = 0;
    // Points at the base fixture's sources, which are built before this member and destroyed after
    // it.
    EpgSourcesScreenModel model{&sources};
};

} // namespace

TEST_F(EpgSourcesScreenModelTest, AWrittenSourceChangesItsRowInPlaceAndAnAddedOneRedrawsTheList)
{
    const qint64 morning = addSource(QStringLiteral("Morning"));
    addSource(QStringLiteral("Evening"));
    model.setProfileId(double(profileId));
    model.start();
    ASSERT_TRUE(shows({QStringLiteral("Morning"), QStringLiteral("Evening")}));

    // Attached only once the first two names show, so the resets of the first load are not
    // counted.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    // One statement changes both columns, so once the new name shows, the enabled flag can be
    // checked without another wait.
    execute(QStringLiteral("UPDATE epg_sources SET name = 'Dawn', enabled = 0 WHERE id = ?"), {morning});
    ASSERT_TRUE(shows({QStringLiteral("Dawn"), QStringLiteral("Evening")}));
    EXPECT_TRUE(resets.isEmpty()) << "the cards were drawn again";
    EXPECT_FALSE(changes.isEmpty());
    EXPECT_FALSE(model.data(model.index(0), EpgSourcesScreenModel::EnabledRole).toBool());

    addSource(QStringLiteral("Night"));
    ASSERT_TRUE(shows({QStringLiteral("Dawn"), QStringLiteral("Evening"), QStringLiteral("Night")}));
    // The spy is never cleared: the added source makes the count 1, the deletion below 2.
    EXPECT_EQ(resets.size(), 1);
    execute(QStringLiteral("DELETE FROM epg_sources WHERE id = ?"), {morning});
    ASSERT_TRUE(shows({QStringLiteral("Evening"), QStringLiteral("Night")}));
    EXPECT_EQ(resets.size(), 2);
}
