// Controls in the layout framework: wrapping, adding, removing, laying out.
#include <gmock/gmock.h>

#include <QEvent>

#include "toolkit/controls/utilities/layout_adapters.h"

using namespace karvolin::windows::forms;

TEST(ControlLayoutContainer, AddAnExistingChildRegistersItOnce) {
    QWidget host;
    host.resize(200, 100);
    auto* child = new QWidget(&host);
    child->resize(50, 20);
    ControlLayoutContainer container(&host);
    int childAddedEvents = 0;
    struct Counter : QObject {
        int* n;
        explicit Counter(int* count) : n(count) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::ChildAdded)
                ++*n;
            return false;
        }
    } counter(&childAddedEvents);
    host.installEventFilter(&counter);
    auto item = container.Add(child);
    EXPECT_EQ(childAddedEvents, 0);  // already a child: not added again
    ASSERT_EQ(container.LayoutContainer()->Items().size(), 1u);
    EXPECT_EQ(container.Add(child), item);
    EXPECT_EQ(container.LayoutContainer()->Items().size(), 1u);

    auto* loose = new QWidget();
    container.Add(loose);
    EXPECT_EQ(loose->parentWidget(), &host);
    container.Remove(loose);
    EXPECT_EQ(loose->parentWidget(), nullptr);
    EXPECT_EQ(container.LayoutContainer()->Items().size(), 1u);
    delete loose;

    // The item's sizes: minimum 10x10, maximum the parent's, preferred its own.
    EXPECT_EQ(item->MinimumSize(), QSize(10, 10));
    EXPECT_EQ(item->MaximumSize(), QSize(200, 100));
    EXPECT_EQ(item->PreferredSize(), QSize(50, 20));
}

TEST(ControlLayoutContainer, DefaultContainerStacksAndFollowsTheControl) {
    QWidget host;
    ControlLayoutContainer container(&host);
    container.AttachEvents();
    auto* a = new QWidget(&host);  // joins through the attached events
    a->resize(40, 20);
    auto* b = new QWidget();
    b->resize(60, 30);
    container.Add(b);
    container.SetSize(QSize(100, 80));
    container.Layout();
    EXPECT_EQ(a->geometry(), QRect(0, 0, 100, 20));
    EXPECT_EQ(b->geometry(), QRect(0, 20, 100, 30));
    EXPECT_EQ(container.PreferredSize(), QSize(100, 50));
}

TEST(FixedRectLayoutContainer, PlacesItemsInsideItsRectangle) {
    QWidget host;
    FixedRectLayoutContainer container(&host);
    auto* a = new QWidget(&host);
    container.Add(a, QRect(5, 5, 30, 10));
    container.SetLayoutRectangle(QRect(100, 50, 200, 100));
    EXPECT_EQ(a->geometry(), QRect(105, 55, 30, 10));
}
