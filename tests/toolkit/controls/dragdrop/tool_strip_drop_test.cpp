// Drop highlighting on a real tool strip, driven by the drag events Qt sends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <memory>

#include "toolkit/controls/dragdrop/tool_strip_drop_targets.h"
#include "toolkit/skinning/toolstrips/tool_strip_items.h"
#include "toolkit/skinning/toolstrips/tool_strips.h"

using namespace karvolin::windows::forms;

namespace {

// A strip of three items: one highlighted red with its own text, one that
// takes drops without a look of its own, one without a target.
struct StripFixture {
    // The items go onto the strip before it is sized and shown, because the tests take their drag
    // positions from the laid-out geometry. The manager comes after that, since it is given the
    // finished strip.
    StripFixture() {
        strip = std::make_unique<ToolStrip>();
        inbox = new ToolStripButton(QStringLiteral("Inbox"), strip.get());
        sent = new ToolStripButton(QStringLiteral("Sent"), strip.get());
        trash = new ToolStripButton(QStringLiteral("Trash"), strip.get());
        strip->addAction(inbox);
        strip->addAction(sent);
        strip->addAction(trash);
        strip->resize(300, 30);
        strip->show();
        manager = std::make_unique<ToolStripDropTargetManager>(strip.get());
        inboxTarget = manager->AddTarget(inbox, QStringLiteral("Drop to file"), QColor(Qt::red));
        // No text and no colour are passed, so this target can become active without its item
        // changing in looks.
        sentTarget = manager->AddTarget(sent);
        data.setText(QStringLiteral("message"));
    }
    // In the strip's own coordinates, which is what the events sent to it expect.
    QPoint Over(QAction* item) const { return strip->actionGeometry(item).center(); }
    // The answer to a move over item; the enter goes first, and as in a real
    // drag no move follows a refused enter.
    Qt::DropAction MoveOver(QAction* item, Qt::DropActions offered, Qt::DropAction* entered = nullptr) {
        // Entered at a fixed point near the corner, whatever the item. The enter therefore tells
        // whether the strip takes the offer at all, and only the move picks an item.
        QDragEnterEvent enter(QPoint(1, 1), offered, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(strip.get(), &enter);
        // Written before the early return, so the caller gets a value for a refused enter too.
        if (entered)
            *entered = enter.isAccepted() ? enter.dropAction() : Qt::IgnoreAction;
        if (!enter.isAccepted())
            return Qt::IgnoreAction;
        QDragMoveEvent move(Over(item), offered, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(strip.get(), &move);
        return move.isAccepted() ? move.dropAction() : Qt::IgnoreAction;
    }
    void Leave() {
        QDragLeaveEvent leave;
        QApplication::sendEvent(strip.get(), &leave);
    }
    // An item that does not fill its own background gives an invalid colour, so "not highlighted"
    // can be compared with QColor().
    QColor BackOf(QAction* item) const {
        QWidget* w = ToolStripDropTarget::ItemWidget(item);
        return w->autoFillBackground() ? w->palette().color(w->backgroundRole()) : QColor();
    }

    std::unique_ptr<ToolStrip> strip;
    ToolStripButton* inbox;
    ToolStripButton* sent;
    ToolStripButton* trash;
    // Declared after strip and so destroyed before it: the manager goes while the strip it watches
    // still exists.
    std::unique_ptr<ToolStripDropTargetManager> manager;
    ToolStripDropTarget* inboxTarget;
    ToolStripDropTarget* sentTarget;
    QMimeData data;
};

}  // namespace

TEST(ToolStripDropTargets, TheItemUnderThePointIsHighlighted) {
    struct Case {
        const char* name;
        int item;  // 0 inbox, 1 sent, 2 trash
        Qt::DropActions offered;
        Qt::DropAction entered, answer;
        // inboxActive also decides the colour: red is expected when it is true, and no background
        // of its own when it is false.
        bool inboxActive, sentActive;
        const char* inboxText;
    } const cases[] = {
        {"colour and text", 0, Qt::CopyAction | Qt::MoveAction, Qt::CopyAction, Qt::CopyAction, true, false,
         "Drop to file"},
        {"no look of its own", 1, Qt::CopyAction, Qt::CopyAction, Qt::CopyAction, false, true, "Inbox"},
        {"item without a target", 2, Qt::CopyAction, Qt::CopyAction, Qt::IgnoreAction, false, false, "Inbox"},
        // Entering takes a move; over a target only Copy is answered.
        {"move only", 0, Qt::MoveAction, Qt::MoveAction, Qt::IgnoreAction, false, false, "Inbox"},
        {"link only", 0, Qt::LinkAction, Qt::IgnoreAction, Qt::IgnoreAction, false, false, "Inbox"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new strip for each row, so that a highlight left by one row cannot make the next one
        // pass.
        StripFixture f;
        QAction* items[] = {f.inbox, f.sent, f.trash};
        // Needs no start value, because MoveOver sets it on every path when given a pointer.
        Qt::DropAction entered;
        EXPECT_EQ(f.MoveOver(items[c.item], c.offered, &entered), c.answer);
        EXPECT_EQ(entered, c.entered);
        EXPECT_EQ(f.inboxTarget->IsActive(), c.inboxActive);
        EXPECT_EQ(f.sentTarget->IsActive(), c.sentActive);
        EXPECT_EQ(f.inbox->text(), QString::fromUtf8(c.inboxText));
        EXPECT_EQ(f.BackOf(f.inbox), c.inboxActive ? QColor(Qt::red) : QColor());
        EXPECT_EQ(f.sent->text(), QStringLiteral("Sent"));
        // Checked in every row, also where sent is the active target: being active alone must not
        // give it a background.
        EXPECT_FALSE(f.BackOf(f.sent).isValid());
    }
}

TEST(ToolStripDropTargets, MovingOnAndLeavingPutTheItemBack) {
    StripFixture f;
    f.MoveOver(f.inbox, Qt::CopyAction);
    ASSERT_TRUE(f.inboxTarget->IsActive());
    // Sent without a leave or a second enter, as when the pointer slides along the strip. This one
    // event has to switch the old target off and the new one on.
    QDragMoveEvent onward(f.Over(f.sent), Qt::CopyAction, &f.data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.strip.get(), &onward);
    EXPECT_FALSE(f.inboxTarget->IsActive());
    EXPECT_TRUE(f.sentTarget->IsActive());
    EXPECT_EQ(f.inbox->text(), QStringLiteral("Inbox"));
    EXPECT_FALSE(f.BackOf(f.inbox).isValid());
    // Putting the item back covers its enabled state as well as its text and background.
    EXPECT_TRUE(f.inbox->isEnabled());

    // Highlights the inbox a second time, now coming from sent, so that the leave has something to
    // undo.
    f.MoveOver(f.inbox, Qt::CopyAction);
    f.Leave();
    EXPECT_FALSE(f.inboxTarget->IsActive());
    EXPECT_FALSE(f.sentTarget->IsActive());
    EXPECT_EQ(f.inbox->text(), QStringLiteral("Inbox"));
    EXPECT_FALSE(f.BackOf(f.inbox).isValid());
}

TEST(ToolStripDropTargets, TheDropReachesTheItemUnderThePoint) {
    struct Case {
        const char* name;
        int item;
        Qt::DropAction answer;
        int inboxDrops, sentDrops;
    } const cases[] = {
        {"on the inbox", 0, Qt::CopyAction, 1, 0},
        {"on sent", 1, Qt::CopyAction, 0, 1},
        {"on an item without a target", 2, Qt::IgnoreAction, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StripFixture f;
        QAction* items[] = {f.inbox, f.sent, f.trash};
        int inboxDrops = 0, sentDrops = 0;
        QString dropped;
        // Connected without a context object, the lambda runs directly inside sendEvent, so the
        // counters are up to date when they are checked below.
        QObject::connect(f.inboxTarget, &ToolStripDropTarget::DragDrop, [&](QDropEvent* e) {
            ++inboxDrops;
            dropped = e->mimeData()->text();
        });
        QObject::connect(f.sentTarget, &ToolStripDropTarget::DragDrop, [&](QDropEvent*) { ++sentDrops; });
        // Goes first so that a highlight is in place when the drop arrives; the last three checks
        // then show that the drop clears it.
        f.MoveOver(items[c.item], Qt::CopyAction | Qt::MoveAction);
        QDropEvent drop(QPointF(f.Over(items[c.item])), Qt::CopyAction | Qt::MoveAction, &f.data, Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(f.strip.get(), &drop);
        // The drop offers copy and move, and a target answers with copy. Over trash the event must
        // stay unaccepted, although the strip accepted the enter.
        EXPECT_EQ(drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction, c.answer);
        EXPECT_EQ(inboxDrops, c.inboxDrops);
        EXPECT_EQ(sentDrops, c.sentDrops);
        // Only the inbox handler stores the text, so the string stays empty for the other two
        // items.
        EXPECT_EQ(dropped, c.inboxDrops ? QStringLiteral("message") : QString());
        EXPECT_FALSE(f.inboxTarget->IsActive());
        EXPECT_EQ(f.inbox->text(), QStringLiteral("Inbox"));
        EXPECT_FALSE(f.BackOf(f.inbox).isValid());
    }
}

TEST(ToolStripDropTargets, ManagerFollowsItsStrip) {
    StripFixture f;
    EXPECT_TRUE(f.strip->acceptDrops());
    EXPECT_EQ(f.manager->FindTarget(f.sent), f.sentTarget);
    EXPECT_EQ(f.manager->FindTarget(f.trash), nullptr);
    // Without a strip the manager must no longer react: the same events that highlighted the inbox
    // in the tests above now leave its target inactive.
    f.manager->SetStrip(nullptr);
    f.MoveOver(f.inbox, Qt::CopyAction);
    EXPECT_FALSE(f.inboxTarget->IsActive());
}
