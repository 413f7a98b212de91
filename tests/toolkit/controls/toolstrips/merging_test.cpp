// Merging action lists: the table of merge actions, sub-menus, reverting to
// the original order and owners, and the three mergers over strips.
#include <gtest/gtest.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QWidget>
#include <memory>

#include "toolkit/controls/toolstrips/tool_strip_merging.h"

using namespace karvolin::windows::forms;

namespace {

// Texts in strip order. An empty strip gives an empty string, which the table uses for a source
// with nothing left.
QString Texts(const QWidget* w) {
    QStringList out;
    for (QAction* a : w->actions())
        out << a->text();
    return out.join(QLatin1Char(','));
}

// Actions made from a list of "text[:action[:index]]" entries, owned by w.
void Fill(QWidget* w, const QStringList& entries) {
    for (const QString& e : entries) {
        // "X:1:9" gives the text X, merge action 1 and index 9. With a plain "X" neither value is
        // set, so the merge works with the defaults.
        const QStringList parts = e.split(QLatin1Char(':'));
        // The parent is the widget the action starts in, which lets a test check later that
        // merging did not change the owner.
        auto* a = new QAction(parts[0], w);
        if (parts.size() > 1)
            MergeActions::SetAction(a, MergeAction(parts[1].toInt()));
        if (parts.size() > 2)
            MergeActions::SetIndex(a, parts[2].toInt());
        w->addAction(a);
    }
}

}  // namespace

TEST(MergeActions, TableOfActions) {
    // Actions: 0 Append, 1 Insert, 2 Replace, 3 Remove, 4 MatchOnly.
    struct Case {
        const char* name;
        QStringList target, source;
        QString mergedTarget, leftInSource;
    };
    const Case cases[] = {
        {"append", {"A", "B"}, {"X", "Y"}, "A,B,X,Y", ""},
        {"insert at index", {"A", "B", "C"}, {"X:1:1"}, "A,X,B,C", ""},
        {"insert beyond the end appends", {"A"}, {"X:1:9"}, "A,X", ""},
        {"insert without index appends", {"A", "B"}, {"X:1"}, "A,B,X", ""},
        {"replace a match in place", {"A", "B", "C"}, {"B:2"}, "A,B,C", ""},
        {"replace without match stays", {"A"}, {"Q:2"}, "A", "Q"},
        {"remove a match", {"A", "B", "C"}, {"B:3"}, "A,C", "B"},
        {"match only keeps both", {"A", "B"}, {"B:4"}, "A,B", "B"},
        {"mnemonics do not matter", {"&File", "Edit"}, {"F&ile:3"}, "Edit", "F&ile"},
        {"mixed", {"A", "B", "C"}, {"X:1:0", "C:3", "Y"}, "X,A,B,Y", "C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget target, source;
        Fill(&target, c.target);
        Fill(&source, c.source);
        // These lists hold pointers, so the comparison after the revert proves that the same
        // actions are back in the same order, not just equal texts.
        const QList<QAction*> targetBefore = target.actions(), sourceBefore = source.actions();
        // The source comes first, the target second. The record holds what Revert needs, so it
        // must be kept until then.
        auto record = MergeActions::Merge(&source, &target);
        // In the mixed row X goes in at 0 and gives X,A,B,C; then C is removed from the target,
        // and Y, having no action, is appended: X,A,B,Y.
        EXPECT_EQ(Texts(&target), c.mergedTarget);
        // Appended, inserted and replacing actions leave the source. Remove and match-only entries
        // stay behind, as does a replacement that found no match.
        EXPECT_EQ(Texts(&source), c.leftInSource);
        MergeActions::Revert(*record);
        EXPECT_EQ(target.actions(), targetBefore);
        EXPECT_EQ(source.actions(), sourceBefore);
    }
}

// In the table a replaced B reads the same as before, so this test compares the actions
// themselves.
TEST(MergeActions, ReplacedItemTakesTheMatchsPlaceAndRevertBringsItBack) {
    QWidget target, source;
    Fill(&target, {"A", "B", "C"});
    Fill(&source, {"B:2"});
    QAction* original = target.actions()[1];
    QAction* replacement = source.actions()[0];
    auto record = MergeActions::Merge(&source, &target);
    EXPECT_EQ(target.actions()[1], replacement);
    // associatedObjects lists the widgets an action has been added to, so the original is really
    // out of the target, not just covered.
    EXPECT_FALSE(original->associatedObjects().contains(&target));
    MergeActions::Revert(*record);
    EXPECT_EQ(target.actions()[1], original);
    EXPECT_EQ(source.actions(), QList<QAction*>{replacement});
    // Owners stay: nothing was reparented on the way.
    EXPECT_EQ(replacement->parent(), &source);
    EXPECT_EQ(original->parent(), &target);
}

TEST(MergeActions, MatchingMenusMergeIntoEachOtherAndRevert) {
    QMenuBar host, view;
    QMenu* hostFile = host.addMenu(QStringLiteral("&File"));
    hostFile->addAction(QStringLiteral("Open"));
    hostFile->addAction(QStringLiteral("Exit"));
    QMenu* viewFile = view.addMenu(QStringLiteral("File"));
    // Match-only keeps the view's File entry where it is, and the merge goes on into the two menus
    // instead. "&File" and "File" match because mnemonics are ignored.
    MergeActions::SetAction(viewFile->menuAction(), MergeAction::MatchOnly);
    QAction* save = viewFile->addAction(QStringLiteral("Save"));
    MergeActions::SetAction(save, MergeAction::Insert);
    // Index 1 counts within the host's File menu, so Save lands between Open and Exit.
    MergeActions::SetIndex(save, 1);
    auto record = MergeActions::Merge(&view, &host);
    EXPECT_EQ(Texts(hostFile), QStringLiteral("Open,Save,Exit"));
    EXPECT_EQ(Texts(&host), QStringLiteral("&File"));
    // Save has moved out of the view's menu; a merged action is not shown in both places.
    EXPECT_EQ(Texts(viewFile), QString());
    MergeActions::Revert(*record);
    EXPECT_EQ(Texts(hostFile), QStringLiteral("Open,Exit"));
    EXPECT_EQ(Texts(viewFile), QStringLiteral("Save"));
    // A second revert of the same record changes nothing.
    MergeActions::Revert(*record);
    EXPECT_EQ(Texts(viewFile), QStringLiteral("Save"));
}

TEST(MergeActions, ActionsDestroyedAfterTheMergeAreSkippedOnRevert) {
    QWidget target, source;
    Fill(&target, {"A"});
    Fill(&source, {"X", "Y"});
    auto record = MergeActions::Merge(&source, &target);
    // The merged target is A, X, Y, so this is X. The record still knows of it, and Revert has to
    // notice that the action is gone before it uses it.
    delete target.actions()[1];  // X
    MergeActions::Revert(*record);
    EXPECT_EQ(Texts(&source), QStringLiteral("Y"));
    EXPECT_EQ(Texts(&target), QStringLiteral("A"));
}

TEST(ToolStripMerger, MenuStripIsRefusedAndASecondMergeReusesTheTarget) {
    QWidget host;
    auto* first = new QWidget(&host);
    // A strip already in the host, 120 pixels wide. The new target must be placed to its right, at
    // x = 120, not on top of it.
    first->setGeometry(0, 0, 120, 25);
    QMenuBar menu;
    menu.addAction(QStringLiteral("File"));
    ToolStripMerger merger(&host);
    EXPECT_FALSE(merger.Merge(&menu));
    // A refusal happens before anything is moved: the menu keeps its items and gets no target.
    EXPECT_EQ(Texts(&menu), QStringLiteral("File"));
    EXPECT_EQ(merger.TargetOf(&menu), nullptr);

    QToolBar strip;
    strip.addAction(QStringLiteral("Bold"));
    ASSERT_TRUE(merger.Merge(&strip));
    ToolStrip* target = merger.TargetOf(&strip);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->parentWidget(), &host);
    EXPECT_EQ(target->pos(), QPoint(120, 0));
    EXPECT_EQ(Texts(target), QStringLiteral("Bold"));
    EXPECT_TRUE(merger.RevertMerge(&strip));
    EXPECT_EQ(Texts(&strip), QStringLiteral("Bold"));
    // The revert takes the emptied target out of the host but does not destroy it. The next merge
    // puts the same strip back.
    EXPECT_EQ(target->parentWidget(), nullptr);
    ASSERT_TRUE(merger.Merge(&strip));
    EXPECT_EQ(merger.TargetOf(&strip), target);
    EXPECT_EQ(target->parentWidget(), &host);
}

TEST(ToolStripItemMerger, UnmatchedSubMenusAreAppendedAndRevertRestoresAll) {
    QMenuBar host, view;
    host.addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Exit"));
    QMenu* tools = view.addMenu(QStringLiteral("Tools"));
    tools->addAction(QStringLiteral("Options"));
    // The host has no Tools menu to match, so a first pass with this action leaves it where it is.
    // A second pass then appends unmatched sub-menus.
    MergeActions::SetAction(tools->menuAction(), MergeAction::MatchOnly);
    QMenu* empty = view.addMenu(QStringLiteral("Empty"));
    MergeActions::SetAction(empty->menuAction(), MergeAction::MatchOnly);

    ToolStripItemMerger merger(&host);
    QToolBar bar;
    bar.addAction(QStringLiteral("B"));
    EXPECT_FALSE(merger.Merge(&bar));  // exactly one of them is a menu strip
    ASSERT_TRUE(merger.Merge(&view));
    EXPECT_EQ(Texts(&host), QStringLiteral("File,Tools"));
    // The second pass leaves a menu without items behind, since it would add nothing to the host.
    EXPECT_EQ(Texts(&view), QStringLiteral("Empty"));
    EXPECT_EQ(merger.SourceOf(tools->menuAction()), &view);
    ASSERT_TRUE(merger.RevertMerge(&view));
    EXPECT_EQ(Texts(&host), QStringLiteral("File"));
    EXPECT_EQ(Texts(&view), QStringLiteral("Tools,Empty"));
    // The second pass's merge action is taken back too.
    EXPECT_EQ(MergeActions::Action(tools->menuAction()), MergeAction::MatchOnly);
}

TEST(ToolStripMergeManager, HidesMergedStripsFiltersAndWalksControls) {
    QToolBar host;
    host.setObjectName(QStringLiteral("main"));
    host.addAction(QStringLiteral("New"));
    QWidget form;
    auto* panel = new QWidget(&form);
    // The strip sits two levels below the form, so MergeAll finds it only by walking down through
    // the panel.
    auto* nested = new QToolBar(panel);
    // With MatchNames on, strips merge when their object names are equal; this one bears the
    // host's name, while "other" does not.
    nested->setObjectName(QStringLiteral("main"));
    nested->addAction(QStringLiteral("Bold"));
    auto* other = new QToolBar(&form);
    other->setObjectName(QStringLiteral("other"));
    other->addAction(QStringLiteral("Zoom"));
    auto* emptyStrip = new QToolBar(&form);
    form.show();

    auto manager = ToolStripMergeManager::ForToolStrip(&host);
    manager->MatchNames = true;
    EXPECT_FALSE(manager->Merge(emptyStrip));
    manager->MergeAll(&form);
    EXPECT_EQ(Texts(&host), QStringLiteral("New,Bold"));
    // A merged strip has lent its actions to the host and is hidden. The strip that was passed
    // over stays in view.
    EXPECT_TRUE(nested->isHidden());
    EXPECT_FALSE(other->isHidden());
    manager->RevertAll(&form);
    EXPECT_EQ(Texts(&host), QStringLiteral("New"));
    EXPECT_FALSE(nested->isHidden());

    manager->MatchNames = false;
    // The filter returns true for a strip that may merge. Names no longer count here, so it is the
    // filter alone that turns "other" away.
    manager->Filter = [other](QWidget* w) { return w != other; };
    EXPECT_FALSE(manager->Merge(other));
    EXPECT_TRUE(manager->Merge(nested));
}

TEST(AutoHideController, HidesOnlyWhatItShowed) {
    QWidget parent;
    auto* strip = new QWidget(&parent);
    parent.show();
    AutoHideController controller(strip);
    // The strip was visible before this call, so the controller does not count it as its own work,
    // and the Hide that follows leaves it alone.
    controller.Show();  // already visible
    controller.Hide();
    EXPECT_FALSE(strip->isHidden());
    strip->hide();
    controller.Show();
    EXPECT_FALSE(strip->isHidden());
    controller.Hide();
    EXPECT_TRUE(strip->isHidden());
    controller.Show();
    // Show has no effect on the strip here, as Hide left it hidden only until the previous line.
    // ResetShown forgets that the controller showed it, so the last Hide does nothing.
    controller.ResetShown();
    controller.Hide();
    EXPECT_FALSE(strip->isHidden());
}

TEST(RegisteredToolStrip, ListedWhileItExists) {
    auto* strip = new RegisteredToolStrip;
    // The registry is shared by the whole process, so the test asks for this strip and not for a
    // number of strips.
    EXPECT_TRUE(ToolStripRegistry::Instance().Items().contains(strip));
    delete strip;
    // Only the address is compared; the deleted strip is not touched.
    EXPECT_FALSE(ToolStripRegistry::Instance().Items().contains(strip));
}

TEST(ToolStripItemMerger, ContextMenusOfMergedItemsAreTheirStrips) {
    QToolBar host, view;
    QAction* own = host.addAction(QStringLiteral("New"));
    QAction* merged = view.addAction(QStringLiteral("Bold"));
    QMenu viewMenu;
    // Qt's tool bar has no property of this name, so setProperty creates a dynamic one. The merger
    // finds each strip's menu through it.
    view.setProperty("contextMenuStrip", QVariant::fromValue<QMenu*>(&viewMenu));
    ToolStripItemMerger merger(&host);
    ASSERT_TRUE(merger.Merge(&view));
    bool cancel = false;
    // The merged action now sits on the host, yet it brings the menu of the strip it came from.
    // cancel is an output that tells the caller to suppress the host's menu.
    EXPECT_EQ(merger.ContextMenuFor(merged, cancel), &viewMenu);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(merger.ContextMenuFor(own, cancel), nullptr);
    EXPECT_TRUE(cancel);  // the merger's own menu would show nothing useful
    // With no item given there is nothing to replace, and cancel is reset, so the true left by the
    // call before does not linger.
    EXPECT_EQ(merger.ContextMenuFor(nullptr, cancel), nullptr);
    EXPECT_FALSE(cancel);
    QMenu hostMenu;
    QToolBar otherHost;
    otherHost.setProperty("contextMenuStrip", QVariant::fromValue<QMenu*>(&hostMenu));
    // The new host has a menu of its own, and that menu now answers for an action that came from
    // no merged strip.
    merger.SetHost(&otherHost);
    EXPECT_EQ(merger.ContextMenuFor(own, cancel), &hostMenu);
    EXPECT_FALSE(cancel);
    EXPECT_FALSE(host.property("contextMenuStrip").value<QMenu*>());  // the old host let go
}

TEST(ToolStripMergeManager, CtrlContextRequestOffersTheSharedMenu) {
    QToolBar host;
    host.addAction(QStringLiteral("New"));
    QWidget window;
    QToolBar& view = *new QToolBar(&window);
    view.addAction(QStringLiteral("Bold"));
    window.show();
    auto manager = ToolStripMergeManager::ForToolStrip(&host);
    manager->ContextMenus = true;
    ASSERT_TRUE(manager->Merge(&view));
    EXPECT_EQ(view.property("contextMenuStrip").value<QMenu*>(), manager->SharedMenu());
    // sendEvent delivers at once, so the event can live on the stack and its effect can be checked
    // on the next line.
    QContextMenuEvent plain(QContextMenuEvent::Mouse, QPoint(2, 2), QPoint(2, 2), Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &plain);
    EXPECT_FALSE(manager->SharedMenu()->isVisible());
    QContextMenuEvent withCtrl(QContextMenuEvent::Mouse, QPoint(2, 2), QPoint(2, 2), Qt::ControlModifier);
    QCoreApplication::sendEvent(&view, &withCtrl);
    EXPECT_TRUE(manager->SharedMenu()->isVisible());
    // Triggering the action directly does not close the menu, so it is still open afterwards.
    manager->SharedMenu()->actions()[0]->trigger();  // the strip is hidden: revert
    EXPECT_FALSE(view.isHidden());
    EXPECT_EQ(Texts(&host), QStringLiteral("New"));
    // An open popup would otherwise stay up beyond the end of this test's checks.
    manager->SharedMenu()->hide();
}
