// Reduced motion switched on while an animated view is on its way: the view takes its end state at
// once instead of moving on to it, and keeps following its inputs without moving. Covers the top
// bar's selection, the home's cinematic veil and a grouped property (a pen's colour).
#include "app/main_layout/top_navigation_items.h"
#include "core/navigation/navigation_index.h"
#include "gui/gui_window.h"
#include "shared/theme/app_motion.h"

#include <QColor>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Puts motion back on whatever the test's outcome.
struct MotionGuard {
    ~MotionGuard() { AppMotion::instance().setReduced(false); }
};

QUrl sceneFile(const QTemporaryDir &dir, const QString &body)
{
    const QString path = dir.filePath(QStringLiteral("Scene.qml"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(body.toUtf8());
    return QUrl::fromLocalFile(path);
}

double number(const QQuickItem *item, const char *property)
{
    return item->property(property).toDouble();
}

} // namespace

TEST(ReducedMotionGui, TheTopBarSelectionEndsAtOnceWhenMotionIsReducedOnItsWay)
{
    MotionGuard guard;
    gui::GuiWindow window(QSize(1280, 720));
    QQuickItem *bar = window.loadType(QStringLiteral("TopNavigation"),
                                      {{QStringLiteral("items"), TopNavigationItems::asVariants(false)},
                                       {QStringLiteral("currentIndex"), NavigationIndex::liveTv},
                                       {QStringLiteral("width"), 1240}});
    ASSERT_NE(bar, nullptr);
    QQuickItem *live = window.find(QStringLiteral("LiveNavNode"));
    QQuickItem *movies = window.find(QStringLiteral("MoviesNavNode"));
    ASSERT_TRUE(live && movies);

    bar->setProperty("currentIndex", NavigationIndex::movies);
    ASSERT_TRUE(window.waitUntil([&] { return number(movies, "selection") > 0; }));
    AppMotion::instance().setReduced(true);
    EXPECT_EQ(number(movies, "selection"), 1.0);
    EXPECT_EQ(number(movies, "iconScale"), 1.0);
    EXPECT_EQ(number(live, "selection"), 0.0);
    window.settle();
    EXPECT_EQ(number(movies, "selection"), 1.0) << "nothing moves on afterwards";

    // The selection still follows the bar, at once.
    bar->setProperty("currentIndex", NavigationIndex::liveTv);
    QCoreApplication::processEvents();
    EXPECT_EQ(number(live, "selection"), 1.0);
    EXPECT_EQ(number(movies, "selection"), 0.0);

    // And plays again once motion is back.
    AppMotion::instance().setReduced(false);
    bar->setProperty("currentIndex", NavigationIndex::movies);
    QCoreApplication::processEvents();
    EXPECT_LT(number(movies, "selection"), 1.0);
    EXPECT_TRUE(window.waitUntil([&] { return number(movies, "selection") == 1.0; }));
}

TEST(ReducedMotionGui, TheCinematicVeilAndAGroupedPropertyEndAtOnceWhenMotionIsReducedOnTheirWay)
{
    MotionGuard guard;
    QTemporaryDir dir;
    gui::GuiWindow window;
    QQuickItem *root = window.load(sceneFile(dir, QStringLiteral(R"(
import QtQuick
import Orvik
Item {
    property bool on: false
    HomeCinematicVeil {
        width: 400
        height: 300
        cinematic: parent.on
        Rectangle { width: 100; height: 60 }
    }
    Rectangle {
        objectName: "framed"
        width: 100
        height: 60
        border.width: 2
        border.color: parent.on ? "white" : "black"
        MotionBehavior on border.color { ColorAnimation { duration: 5000 } }
    }
})")));
    ASSERT_NE(root, nullptr);
    QQuickItem *veiled = window.find(QStringLiteral("homeCinematicVeilBody"));
    QObject *pen = window.find(QStringLiteral("framed"))->property("border").value<QObject *>();
    ASSERT_TRUE(veiled && pen);

    root->setProperty("on", true);
    ASSERT_TRUE(window.waitUntil([&] { return veiled->opacity() < 1; }));
    AppMotion::instance().setReduced(true);
    EXPECT_EQ(veiled->opacity(), 0);
    EXPECT_DOUBLE_EQ(veiled->y(), 300 * 0.08);
    EXPECT_EQ(pen->property("color").value<QColor>(), QColor(Qt::white));
    window.settle();
    EXPECT_EQ(veiled->opacity(), 0) << "nothing moves on afterwards";

    root->setProperty("on", false);
    QCoreApplication::processEvents();
    EXPECT_EQ(veiled->opacity(), 1);
    EXPECT_EQ(veiled->y(), 0);
    EXPECT_EQ(pen->property("color").value<QColor>(), QColor(Qt::black)) << "the binding holds";
}
