/*
 * Drives several fake scroll views through one controller group and checks that an offset set on
 * one view reaches the others, that a late joiner starts at the shared offset, and that a deleted
 * controller drops out. The single test carries its state from step to step, so the order of the
 * steps matters.
 */
#include "shared/utils/linked_scroll_controller.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A scroll view as the controllers see one: a horizontal offset that notifies.
class FakeScrollView : public QObject {
    Q_OBJECT
    Q_PROPERTY(double contentX READ contentX WRITE setContentX NOTIFY contentXChanged)
public:
    double contentX() const { return m_x; }
    void setContentX(double x)
    {
        // An unchanged value emits nothing, so writing an offset the view already has starts no
        // further round of notifications.
        if (m_x == x)
            return;
        m_x = x;
        emit contentXChanged();
    }
signals:
    void contentXChanged();

private:
    double m_x = 0;
};

} // namespace

TEST(LinkedScrollControllerGroup, ScrollingOneViewMovesTheOthersAndNewOnesStartThere)
{
    LinkedScrollControllerGroup group;
    FakeScrollView first, second, late;
    group.addAndGet()->attach(&first);
    LinkedScrollController *secondController = group.addAndGet();
    secondController->attach(&second);
    first.setContentX(300);
    EXPECT_EQ(second.contentX(), 300);
    EXPECT_EQ(group.offset(), 300);
    LinkedScrollController *lateController = group.addAndGet();
    EXPECT_EQ(lateController->initialOffset(), 300);
    lateController->attach(&late);
    EXPECT_EQ(late.contentX(), 300);

    // Sub-pixel moves are not passed on.
    first.setContentX(300.3);
    EXPECT_EQ(second.contentX(), 300);

    // Deleting the controller is enough to leave the group: the count falls from three to two, and
    // second stays at 300 while late follows to 40.
    delete secondController;
    EXPECT_EQ(group.controllerCount(), 2);
    first.setContentX(40);
    EXPECT_EQ(second.contentX(), 300);
    EXPECT_EQ(late.contentX(), 40);

    group.jumpTo(0);
    EXPECT_EQ(first.contentX(), 0);
    EXPECT_EQ(late.contentX(), 0);
}

#include "linked_scroll_controller_test.moc"
