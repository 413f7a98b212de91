// Controls over bound lists: tab pages, checked rows and panel children
// follow their list; replacing a tab control's source lets go of the old.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <functional>
#include <stdexcept>

#include "tests/toolkit/controls/lists/list_fixture.h"
#include "toolkit/controls/lists/bindable_checked_list_box.h"
#include "toolkit/controls/lists/bindable_list_view.h"
#include "toolkit/controls/lists/bindable_tab_control.h"
#include "toolkit/controls/lists/data_bound_item_panel.h"

using namespace karvolin::windows::forms;
using pellumo::testing::Basket;
using pellumo::testing::NameLabel;
using pellumo::testing::PeopleList;
using pellumo::testing::Person;
using pellumo::testing::Sheet;
using karvolin::windows::CurrencyManager;

namespace {

struct ListChange {
    const char* name;
    std::function<void(PeopleList&)> change;
};

const ListChange kChanges[] = {
    {"add", [](PeopleList& p) { p.Insert(1, "Ed", 3); }},
    {"delete", [](PeopleList& p) { p.RemoveAt(0); }},
    {"move down", [](PeopleList& p) { p.Move(0, 2); }},
    {"move up", [](PeopleList& p) { p.Move(2, 0); }},
    {"change", [](PeopleList& p) { p.At(1)->SetName("Bea"); }},
    {"reset", [](PeopleList& p) { p.Reset({"X", "Y"}); }},
};

void Fill(PeopleList& people, QStringList names) {
    for (const QString& n : names)
        people.Add(n, 1);
}

QList<QObject*> ListItemsOf(const PeopleList& people) {
    QList<QObject*> items;
    for (int r = 0; r < people.rowCount(); ++r)
        items << people.Object(r);
    return items;
}

QStringList NamesOf(const PeopleList& people) {
    QStringList names;
    for (int r = 0; r < people.rowCount(); ++r)
        names << people.At(r)->Name();
    return names;
}

QList<QObject*> PageItems(const BindableTabControl& tabs) {
    QList<QObject*> items;
    for (int i = 0; i < tabs.count(); ++i)
        items << tabs.ItemOf(i);
    return items;
}

QStringList PageTexts(const BindableTabControl& tabs) {
    QStringList texts;
    for (int i = 0; i < tabs.count(); ++i)
        texts << tabs.tabText(i);
    return texts;
}

TEST(BindableTabControl, PagesFollowTheList) {
    for (const ListChange& c : kChanges) {
        SCOPED_TRACE(c.name);
        PeopleList people;
        Fill(people, {"Ada", "Bo", "Cy"});
        BindableTabControl tabs;
        tabs.ItemBinding.Text = "Name";
        tabs.SetDataSource(&people);
        c.change(people);
        EXPECT_EQ(PageItems(tabs), ListItemsOf(people));
        EXPECT_EQ(PageTexts(tabs), NamesOf(people));
    }
}

TEST(BindableTabControl, ReplacingOrClearingTheSourceLetsGoOfTheOldListAndItsPages) {
    PeopleList first, second;
    Fill(first, {"Ada", "Bo", "Cy"});
    Fill(second, {"Di", "Ed"});
    BindableTabControl tabs;
    tabs.ItemBinding.Text = "Name";
    tabs.SetDataSource(&first);
    ASSERT_EQ(tabs.count(), 3);

    tabs.SetDataSource(&second);
    EXPECT_EQ(PageTexts(tabs), (QStringList{"Di", "Ed"}));
    first.Add("Fay", 1);
    first.RemoveAt(0);
    first.Reset({"Gus"});
    EXPECT_EQ(PageTexts(tabs), (QStringList{"Di", "Ed"}));

    tabs.SetDataSource(nullptr);
    EXPECT_EQ(tabs.count(), 0);
    second.Add("Hal", 1);
    second.Reset({"Ivy"});
    EXPECT_EQ(tabs.count(), 0);
}

TEST(BindableTabControl, ViewsOfReplacedPagesStayWithTheirItems) {
    PeopleList sheets, others;
    auto* sheet = new Sheet("One", &sheets);
    sheets.InsertObject(0, sheet);
    BindableTabControl tabs;
    tabs.ItemBinding.View = "View";
    tabs.SetDataSource(&sheets);
    QPointer<QWidget> view = tabs.ViewOf(0);
    ASSERT_TRUE(view);
    EXPECT_EQ(tabs.tabText(0), "One view");
    tabs.SetDataSource(&others);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->parentWidget(), nullptr);
}

TEST(BindableTabControl, LazyViewsAreMadeWhenAPageIsFirstSelected) {
    PeopleList sheets;
    QList<Sheet*> all;
    for (const char* t : {"A", "B", "C"})
        all << static_cast<Sheet*>(sheets.InsertObject(sheets.rowCount(), new Sheet(t, &sheets)));
    BindableTabControl tabs;
    tabs.ItemBinding.Text = "Title";
    tabs.ItemBinding.View = "View";
    tabs.SetLazyViews(true);
    tabs.SetDataSource(&sheets);
    // The first page is selected as the pages are made.
    EXPECT_EQ(all[0]->made, 1);
    EXPECT_FALSE(all[1]->HasView());
    EXPECT_FALSE(all[2]->HasView());
    tabs.setCurrentIndex(2);
    EXPECT_EQ(all[2]->made, 1);
    EXPECT_FALSE(all[1]->HasView());
    EXPECT_EQ(tabs.ViewOf(2)->parentWidget(), tabs.widget(2));
    tabs.setCurrentIndex(0);
    tabs.setCurrentIndex(2);
    EXPECT_EQ(all[2]->made, 1);
}

TEST(BindableTabControl, SelectedItemBothWays) {
    PeopleList people;
    Fill(people, {"Ada", "Bo", "Cy"});
    BindableTabControl tabs;
    tabs.SetDataSource(&people);
    QSignalSpy spy(&tabs, &BindableTabControl::SelectedItemChanged);
    tabs.SetSelectedItem(QVariant::fromValue<QObject*>(people.At(2)));
    EXPECT_EQ(tabs.currentIndex(), 2);
    EXPECT_EQ(spy.count(), 1);
    tabs.setCurrentIndex(1);
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(tabs.SelectedItem().value<QObject*>(), people.At(1));
}

TEST(BindableTabControl, ASourceWithoutAListIsRefused) {
    PeopleList people;
    Fill(people, {"Ada"});
    BindableTabControl tabs;
    tabs.SetDataSource(&people);
    QObject plain;
    EXPECT_THROW(tabs.SetDataSource(&plain), std::invalid_argument);
    EXPECT_EQ(tabs.DataSource(), &people);
    EXPECT_EQ(tabs.count(), 1);
}

QList<QObject*> Rows(const BindableCheckedListBox& box) {
    QList<QObject*> items;
    for (int r = 0; r < box.count(); ++r)
        items << box.ItemOf(r);
    return items;
}

TEST(BindableCheckedListBox, RowsFollowTheItemsAndMarksTheCheckedList) {
    Basket basket;
    Fill(basket.all, {"Ada", "Bo", "Cy"});
    basket.chosen.InsertObject(0, basket.all.At(1));
    BindableCheckedListBox box;
    box.SetItemsMember("All");
    box.SetCheckedItemsMember("Chosen");
    box.SetDataSource(&basket);
    EXPECT_EQ(Rows(box), ListItemsOf(basket.all));
    EXPECT_EQ(box.CheckedItems(), QList<QObject*>{basket.all.At(1)});

    basket.chosen.InsertObject(0, basket.all.At(2));
    EXPECT_EQ(box.CheckedItems(), (QList<QObject*>{basket.all.At(1), basket.all.At(2)}));
    basket.chosen.RemoveAt(1);
    EXPECT_EQ(box.CheckedItems(), QList<QObject*>{basket.all.At(2)});

    for (const ListChange& c : kChanges) {
        SCOPED_TRACE(c.name);
        c.change(basket.all);
        EXPECT_EQ(Rows(box), ListItemsOf(basket.all));
    }
}

TEST(BindableCheckedListBox, CheckingByHandWritesTheCheckedList) {
    Basket basket;
    Fill(basket.all, {"Ada", "Bo", "Cy"});
    BindableCheckedListBox box;
    box.SetItemsMember("All");
    box.SetCheckedItemsMember("Chosen");
    box.SetDataSource(&basket);
    box.item(2)->setCheckState(Qt::Checked);
    box.item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(ListItemsOf(basket.chosen), (QList<QObject*>{basket.all.At(2), basket.all.At(0)}));
    box.item(2)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(ListItemsOf(basket.chosen), QList<QObject*>{basket.all.At(0)});
    EXPECT_EQ(box.CheckedItems(), QList<QObject*>{basket.all.At(0)});
}

QList<QObject*> Children(const DataBoundItemPanel& panel) {
    QList<QObject*> items;
    for (QWidget* w : panel.Items())
        items << w->property("Tag").value<QObject*>();
    return items;
}

TEST(DataBoundItemPanel, ChildrenFollowTheList) {
    for (const ListChange& c : kChanges) {
        SCOPED_TRACE(c.name);
        PeopleList people;
        Fill(people, {"Ada", "Bo", "Cy"});
        DataBoundItemPanel panel;
        panel.ItemControlType = &NameLabel::staticMetaObject;
        panel.UpdateViewItem.Add([](DataBoundItemPanel*, ViewItemEventArgs& e) {
            static_cast<QLabel*>(e.ViewItem)->setText(e.DataItem->property("Name").toString());
        });
        panel.SetDataSource(&people);
        c.change(people);
        EXPECT_EQ(Children(panel), ListItemsOf(people));
        QStringList texts;
        for (QWidget* w : panel.Items())
            texts << static_cast<QLabel*>(w)->text();
        EXPECT_EQ(texts, NamesOf(people));
    }
}

TEST(DataBoundItemPanel, CreateViewItemSuppliesTheControlsAndABadSourceIsRefused) {
    Basket basket;
    Fill(basket.all, {"Ada", "Bo"});
    DataBoundItemPanel panel;
    panel.CreateViewItem.Add([](DataBoundItemPanel*, ViewItemEventArgs& e) {
        if (e.DataItem->property("Name") != "Bo")
            e.ViewItem = new QLabel("made");
    });
    panel.SetDataMember("All");
    panel.SetDataSource(&basket);
    EXPECT_EQ(Children(panel), QList<QObject*>{basket.all.At(0)});
    basket.all.Add("Cy", 1);
    EXPECT_EQ(Children(panel), (QList<QObject*>{basket.all.At(0), basket.all.At(2)}));

    QObject plain;
    EXPECT_THROW(panel.SetDataSource(&plain), std::invalid_argument);
    EXPECT_EQ(panel.DataSource(), &basket);
    EXPECT_EQ(panel.Count(), 2);
}

QList<QObject*> ListViewItems(const KListView& view) {
    QList<QObject*> items;
    for (QTreeWidgetItem* i : view.Items())
        items << KListView::TagOf(i).value<QObject*>();
    return items;
}

TEST(ListViewBinder, RowsFollowTheListWithAColumnPerProperty) {
    for (const ListChange& c : kChanges) {
        SCOPED_TRACE(c.name);
        PeopleList people;
        Fill(people, {"Ada", "Bo", "Cy"});
        ListViewBinder view;
        view.SetDataSource(&people);
        EXPECT_EQ(view.ItemProperties(), (QStringList{"Name", "Age"}));
        c.change(people);
        EXPECT_EQ(ListViewItems(view), ListItemsOf(people));
        QStringList texts;
        for (QTreeWidgetItem* i : view.Items())
            texts << i->text(0);
        EXPECT_EQ(texts, NamesOf(people));
    }
}

TEST(ListViewBinder, AnImageMemberGivesTheImageIndexAndNoColumn) {
    PeopleList people;
    people.Add("Ada", 2);
    people.Add("Bo", 1);
    ListViewBinder view;
    view.SetImageMember("Age");
    view.SetDataSource(&people);
    EXPECT_EQ(view.ItemProperties(), QStringList{"Name"});
    EXPECT_EQ(view.Items()[0]->data(0, ListViewBinder::ImageIndexRole).toInt(), 2);
    people.At(0)->SetAge(0);
    EXPECT_EQ(view.Items()[0]->data(0, ListViewBinder::ImageIndexRole).toInt(), 0);
}

TEST(BindableListView, SelectionAndTheListPositionFollowEachOther) {
    PeopleList people;
    Fill(people, {"Ada", "Bo", "Cy"});
    QWidget window;
    auto* view = new BindableListView(&window);
    view->UpdateViewItem.Add([](BindableListView*, ListViewItemEventArgs& e) {
        e.ViewItem->setText(0, e.DataItem->property("Name").toString());
    });
    view->SetDataSource(&people);
    CurrencyManager* manager = karvolin::windows::BindingContext::For(&window)->Manager(&people);
    ASSERT_EQ(view->Manager(), manager);
    EXPECT_EQ(view->SelectedObject().value<QObject*>(), people.At(0));

    manager->SetPosition(2);
    EXPECT_EQ(view->SelectedObject().value<QObject*>(), people.At(2));
    view->setCurrentItem(view->Items()[1]);
    EXPECT_EQ(manager->Position(), 1);
    people.Insert(0, "Al", 1);
    EXPECT_EQ(manager->Current(), people.At(2));
    EXPECT_EQ(view->SelectedObject().value<QObject*>(), people.At(2));

    QObject plain;
    EXPECT_THROW(view->SetDataSource(&plain), std::invalid_argument);
    EXPECT_EQ(view->DataSource(), &people);
    EXPECT_EQ(view->Items().size(), 4);
}

}  // namespace
