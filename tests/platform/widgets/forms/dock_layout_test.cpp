#include <gmock/gmock.h>

#include <QWidget>

#include "platform/widgets/forms/dock_layout.h"

using namespace ::pellumo::platform;

TEST(DockAnchorLayout, DocksInAddingOrderAndFillTakesTheRest) {
    QWidget host;
    auto* layout = new DockAnchorLayout(&host);
    auto make = [&](int w, int h) {
        auto* child = new QWidget(&host);
        child->resize(w, h);
        return child;
    };
    layout->AddDocked(make(10, 25), DockStyle::Top);
    layout->AddDocked(make(10, 22), DockStyle::Bottom);
    layout->AddDocked(make(40, 10), DockStyle::Left);
    layout->AddDocked(make(10, 10), DockStyle::Fill);
    layout->AddDocked(make(30, 10), DockStyle::Right);
    const QList<QRect> r = layout->Arrange(QRect(0, 0, 568, 470));
    EXPECT_EQ(r[0], QRect(0, 0, 568, 25));
    EXPECT_EQ(r[1], QRect(0, 448, 568, 22));
    EXPECT_EQ(r[2], QRect(0, 25, 40, 423));
    EXPECT_EQ(r[4], QRect(538, 25, 30, 423));
    EXPECT_EQ(r[3], QRect(40, 25, 498, 423));
}

TEST(DockAnchorLayout, AnchorsKeepDistances) {
    struct Case {
        AnchorStyles anchors;
        QRect expected;
    };
    // Designed at 200x100 with the child at (20,10) 50x30; arranged at 300x150.
    const Case cases[] = {
        {AnchorTop | AnchorLeft, QRect(20, 10, 50, 30)},
        {AnchorTop | AnchorRight, QRect(120, 10, 50, 30)},
        {AnchorTop | AnchorLeft | AnchorRight, QRect(20, 10, 150, 30)},
        {AnchorBottom | AnchorLeft, QRect(20, 60, 50, 30)},
        {AnchorTop | AnchorBottom | AnchorLeft | AnchorRight, QRect(20, 10, 150, 80)},
        {AnchorNone, QRect(70, 35, 50, 30)},
    };
    for (const Case& c : cases) {
        QWidget host;
        auto* layout = new DockAnchorLayout(&host);
        layout->SetDesignSize(QSize(200, 100));
        layout->AddAnchored(new QWidget(&host), QRect(20, 10, 50, 30), c.anchors);
        EXPECT_EQ(layout->Arrange(QRect(0, 0, 300, 150)).at(0), c.expected) << c.anchors;
    }
}
