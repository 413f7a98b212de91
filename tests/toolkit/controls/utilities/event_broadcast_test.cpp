// One named signal of a widget tree relayed up to the root.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <stdexcept>

#include "toolkit/controls/utilities/event_broadcast_provider.h"

using namespace karvolin::windows::forms;

namespace {

// Raises its Click through a private OnClick, as a control's raising method.
class ClickNode : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    int raised = 0;
signals:
    void Click(int x, const QString& how);

private:
    Q_INVOKABLE void OnClick(int x, const QString& how) {
        ++raised;
        emit Click(x, how);
    }
};

// Has the signal but no raising method: the signal itself is raised.
class PlainClickNode : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
signals:
    void Click(int x, const QString& how);
};

struct Tree {
    ClickNode root;
    PlainClickNode* child = new PlainClickNode(&root);
    QWidget* spacer = new QWidget(child);  // no Click: passed over
    ClickNode* grandchild = new ClickNode(spacer);
};

struct Recorder {
    std::vector<RelayedEventArgs> relays;
    void Attach(EventBroadcastProvider& p) {
        p.Relayed.Add([this, &p](EventBroadcastProvider* sender, RelayedEventArgs& e) {
            EXPECT_EQ(sender, &p);
            relays.push_back(e);
        });
    }
};

}  // namespace

TEST(EventBroadcastProvider, ADescendantsFiringTravelsUpToTheRoot) {
    Tree t;
    auto provider = EventBroadcastProvider::CreateProvider(&t.root, "Click");
    EXPECT_EQ(provider->EventName(), "Click");
    EXPECT_EQ(provider->Control(), &t.root);
    Recorder r;
    r.Attach(*provider);
    int childFired = 0;
    QObject::connect(t.child, &PlainClickNode::Click, [&] { ++childFired; });

    emit t.grandchild->Click(7, "key");
    ASSERT_EQ(r.relays.size(), 1u);
    EXPECT_EQ(r.relays[0].Chain, (QList<QWidget*>{t.grandchild, t.child, &t.root}));
    EXPECT_EQ(r.relays[0].SourceEventArgs, (QVariantList{7, QStringLiteral("key")}));
    EXPECT_EQ(childFired, 1);
    EXPECT_EQ(t.root.raised, 1);
    EXPECT_EQ(t.grandchild->raised, 0);

    // The root's own firing starts no relay.
    emit t.root.Click(1, "root");
    EXPECT_EQ(r.relays.size(), 1u);

    // A child's firing relays child, root.
    emit t.child->Click(2, "child");
    ASSERT_EQ(r.relays.size(), 2u);
    EXPECT_EQ(r.relays[1].Chain, (QList<QWidget*>{t.child, &t.root}));
}

TEST(EventBroadcastProvider, WidgetsJoinAndLeaveTheTree) {
    Tree t;
    auto provider = EventBroadcastProvider::CreateProvider(&t.root, "Click");
    Recorder r;
    r.Attach(*provider);

    auto* late = new ClickNode(t.child);
    QCoreApplication::sendPostedEvents();
    emit late->Click(3, "late");
    ASSERT_EQ(r.relays.size(), 1u);
    EXPECT_EQ(r.relays[0].Chain, (QList<QWidget*>{late, t.child, &t.root}));

    // Taken out of the tree, the widget's firing is no longer relayed.
    late->setParent(nullptr);
    emit late->Click(4, "gone");
    EXPECT_EQ(r.relays.size(), 1u);
    delete late;

    // A destroyed widget leaves without harm.
    delete t.grandchild;
    emit t.child->Click(5, "after");
    EXPECT_EQ(r.relays.size(), 2u);

    // Disposed, the provider relays nothing.
    provider->Dispose();
    emit t.child->Click(6, "disposed");
    EXPECT_EQ(r.relays.size(), 2u);
    EXPECT_EQ(t.root.raised, 2);
}

TEST(EventBroadcastProvider, ARootWithoutTheEventIsRefused) {
    QWidget plain;
    EXPECT_THROW(EventBroadcastProvider::CreateProvider(&plain, "Click"), std::invalid_argument);
    EXPECT_THROW(EventBroadcastProvider::CreateProvider(nullptr, "Click"), std::invalid_argument);
    ClickNode node;
    EXPECT_THROW(EventBroadcastProvider::CreateProvider(&node, "Clicked"), std::invalid_argument);
}

#include "event_broadcast_test.moc"
