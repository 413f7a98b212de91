// The bound sample window page: what the user does in the window (a grid
// row, a tab, a radio, typing, a command button) reaches the view model, and
// what the code does to the view model (the buttons beside the window)
// shows in the grid, the tabs, the editors, the radio list and the error mark.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <memory>

#include "foundation/viewmodel/list_binding.h"
#include "gallery/gallery_page.h"
#include "toolkit/controls/binding/error_provider.h"
#include "toolkit/controls/buttons/glossy_button.h"
#include "toolkit/controls/lists/bindable_tab_control.h"
#include "toolkit/controls/lists/list_boxes.h"
#include "toolkit/controls/views/item_content_views.h"
#include "toolkit/controls/views/view_model_window.h"

using namespace karvolin::windows::forms;
using karvolin::windows::ObjectListModel;

namespace {

// Builds the page and finds the parts the tests use by their object names. The unique_ptr owns the
// page widget; the other pointers only refer to objects reached through it. A failed lookup leaves
// null, so each test asserts Complete() before it touches a member.
struct Page {
    std::unique_ptr<QWidget> widget;
    QObject* vm = nullptr;
    ObjectListModel* recipients = nullptr;
    GridItemsView* grid = nullptr;
    BindableTabControl* tabs = nullptr;
    OwnerDrawnListBox* radios = nullptr;
    QLineEdit* name = nullptr;
    QLineEdit* email = nullptr;
    ErrorProvider* errors = nullptr;

    explicit Page() {
        for (const auto& page : karvolin::gallery::RegisteredPages())
            if (page.key == QStringLiteral("bound_sample_window"))
                widget.reset(page.create());
        // No page had the key: every pointer stays null, and Complete() then answers false.
        if (!widget)
            return;
        widget->resize(900, 600);
        widget->show();
        auto* window = widget->findChild<ViewModelWindow*>("sampleWindow");
        vm = window ? window->ViewModelObject() : nullptr;
        // The list is reached by property name, so a missing property or another type shows up as
        // null at run time, not as a compile error.
        recipients = vm ? qobject_cast<ObjectListModel*>(vm->property("Recipients").value<QObject*>()) : nullptr;
        grid = widget->findChild<GridItemsView*>("recipientGrid");
        tabs = widget->findChild<BindableTabControl*>("recipientTabs");
        radios = widget->findChild<OwnerDrawnListBox*>("scheduleList");
        name = widget->findChild<QLineEdit*>("nameBox");
        email = widget->findChild<QLineEdit*>("emailBox");
        errors = widget->findChild<ErrorProvider*>("recipientErrors");
    }
    bool Complete() const { return vm && recipients && grid && tabs && radios && name && email && errors; }
    QObject* Current() const { return vm->property("Current").value<QObject*>(); }
    void Click(const char* buttonName) const {
        auto* b = widget->findChild<QAbstractButton*>(buttonName);
        // The assertion returns from Click alone. The test is marked as failed, but the statements
        // after the call still run.
        ASSERT_NE(b, nullptr) << buttonName;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    QString State() const { return widget->findChild<QLabel*>("viewModelState")->text(); }
};

// visualRect answers in viewport coordinates, which is why the clicks that use this point are sent
// to the viewport and not to the view.
QPoint RowCentre(QAbstractItemView* view, int row) { return view->visualRect(view->model()->index(row, 0)).center(); }

}  // namespace

TEST(BoundSampleWindowPage, WhatTheUserDoesReachesTheViewModel) {
    Page p;
    ASSERT_TRUE(p.Complete());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(p.widget.get()));

    QTest::mouseClick(p.grid->Grid()->viewport(), Qt::LeftButton, {}, RowCentre(p.grid->Grid(), 0));
    // One click has to travel two steps: from the grid to the view model's Current, and from there
    // to the selected tab.
    EXPECT_EQ(p.Current(), p.recipients->At(0));
    EXPECT_EQ(p.tabs->SelectedItem().value<QObject*>(), p.recipients->At(0));

    p.name->setFocus();
    p.name->selectAll();
    // The typed text replaces the selection. Neither Enter nor a change of focus follows, so the
    // checks below pass only if the edit reaches the recipient while typing.
    QTest::keyClicks(p.name, "Ann Lund");
    EXPECT_EQ(p.recipients->At(0)->property("Name").toString(), "Ann Lund");
    EXPECT_EQ(p.tabs->tabText(0), "Ann Lund");
    EXPECT_TRUE(p.State().contains("Current: Ann Lund")) << p.State().toStdString();

    // The same path from the other end: the tab sets Current, and the grid and the name box have
    // to follow.
    QTest::mouseClick(p.tabs->tabBar(), Qt::LeftButton, {}, p.tabs->tabBar()->tabRect(2).center());
    EXPECT_EQ(p.Current(), p.recipients->At(2));
    EXPECT_EQ(p.grid->CurrentItem().value<QObject*>(), p.recipients->At(2));
    EXPECT_EQ(p.name->text(), p.recipients->At(2)->property("Name").toString());

    QTest::mouseClick(p.radios->viewport(), Qt::LeftButton, {}, RowCentre(p.radios, 2));
    EXPECT_EQ(p.vm->property("Schedule").toString(), "Hold");

    // The new recipient goes to the end and becomes current: with 3 recipients before, the count
    // becomes 4 and the new one is at index 3. Removing it brings the count back to 3.
    const int before = p.recipients->Count();
    p.Click("buttonAdd");
    EXPECT_EQ(p.recipients->Count(), before + 1);
    EXPECT_EQ(p.Current(), p.recipients->At(before));
    p.Click("buttonRemove");
    EXPECT_EQ(p.recipients->Count(), before);
}

TEST(BoundSampleWindowPage, WhatTheCodeDoesShowsInTheWindow) {
    Page p;
    ASSERT_TRUE(p.Complete());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(p.widget.get()));
    // The sample starts on the recipient with the wrong address.
    QWidget* mark = p.errors->MarkOf(p.email);
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->isVisible());
    EXPECT_FALSE(mark->toolTip().isEmpty());

    p.Click("codeNext");
    QObject* now = p.Current();
    ASSERT_EQ(now, p.recipients->At(2));
    EXPECT_EQ(p.grid->Grid()->currentIndex().row(), 2);
    EXPECT_EQ(p.tabs->currentIndex(), 2);
    EXPECT_EQ(p.name->text(), now->property("Name").toString());
    // For a good address the provider may have no mark at all or a hidden one. Both pass, and the
    // pointer is tested first so that null is not dereferenced.
    EXPECT_FALSE(p.errors->MarkOf(p.email) && p.errors->MarkOf(p.email)->isVisible());

    p.Click("codeBreak");
    EXPECT_FALSE(p.email->text().contains('@'));
    // The mark is asked for again, so the check does not depend on the provider keeping the widget
    // it returned earlier.
    ASSERT_NE(p.errors->MarkOf(p.email), nullptr);
    EXPECT_TRUE(p.errors->MarkOf(p.email)->isVisible());

    p.Click("codeHold");
    EXPECT_EQ(p.radios->SelectedItem().toString(), "Hold");

    // The tabs are compared with the grid's row count as well: both show the same recipients, so
    // one added recipient must take each of them to rows + 1.
    const int rows = p.grid->Grid()->model()->rowCount();
    p.Click("codeAdd");
    EXPECT_EQ(p.grid->Grid()->model()->rowCount(), rows + 1);
    EXPECT_EQ(p.tabs->count(), rows + 1);
}
