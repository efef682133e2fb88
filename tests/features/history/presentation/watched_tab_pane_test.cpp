// A watched tab of a very long history builds only the cards in sight, wherever it is scrolled.
#include "shared/widgets/cards/media_card_list_model.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// The number of built cells is checked twice, at the top and at the far end, because a grid could
// start small and still build everything on the way down.
TEST(WatchedTabPane, AHundredThousandCardsBuildOnlyThoseInSight)
{
    // Declared before the engine and the pane, so it is destroyed after them; the pane holds a
    // pointer to it.
    MediaCardListModel cards;
    cards.reset(std::vector<MediaCardListModel::Card>(100000, {.title = QStringLiteral("Heat"), .progress = 0.5, .watched = true}));
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Orvik/WatchedTabPane.qml")));
    const std::unique_ptr<QObject> made(component.createWithInitialProperties(
        {{QStringLiteral("cards"), QVariant::fromValue(&cards)}, {QStringLiteral("status"), 1}, {QStringLiteral("removable"), true}}));
    ASSERT_TRUE(made) << component.errorString().toStdString();
    QQuickWindow window;
    window.resize(1280, 720);
    auto *pane = qobject_cast<QQuickItem *>(made.get());
    // This sets only the visual parent. The pane still belongs to `made`, which deletes it.
    pane->setParentItem(window.contentItem());
    pane->setSize(QSizeF(1280, 720));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    auto *grid = pane->property("grid").value<QQuickItem *>();
    ASSERT_TRUE(grid);
    const auto builtCards = [grid] { return grid->property("contentItem").value<QQuickItem *>()->childItems().size(); };
    // Waiting for at least one cell matters: with none built yet, the limit of 60 would be met
    // without proving anything.
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid->property("count").toInt() == 100000 && builtCards() > 0; }));
    EXPECT_LT(builtCards(), 60);

    // The focus on the last card, as holding Down would leave it.
    grid->setProperty("currentIndex", 99999);
    // Cards sit one level below the grid's cells, so both levels are searched. The name carries
    // the index, which tells the last card from the others with the same title.
    const auto lastCardBuilt = [&] {
        for (QQuickItem *cell : grid->property("contentItem").value<QQuickItem *>()->childItems())
            for (QQuickItem *card : cell->childItems())
                if (card->objectName() == QStringLiteral("Card-99999"))
                    return true;
        return false;
    };
    ASSERT_TRUE(QTest::qWaitFor(lastCardBuilt));
    EXPECT_LT(builtCards(), 60);
}
