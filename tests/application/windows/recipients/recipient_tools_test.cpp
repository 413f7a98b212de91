// The recipient list tools: the column sorter, the selection commands, the
// find walk and the two dialogs.
#include "application/windows/recipients/frm_find.h"
#include "application/windows/recipients/frm_properties.h"

#include "application/mailing/campaign/email_index.h"
#include "application/mailing/campaign/recipient_list_model.h"
#include "application/mailing/run/address_filters.h"
#include "application/windows/recipients/list_view_column_sorter.h"
#include "application/windows/recipients/recipient_selection.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace karvolin::pellumo {
namespace {

using Order = ListViewColumnSorter::SortOrder;

struct Row {
    const char* email;
    const char* name = "";
    const char* company = "";
    const char* status = "";
    int image = 0;
};

void Fill(RecipientListModel& model, std::initializer_list<Row> rows)
{
    for (const Row& r : rows)
        model.AppendRow(r.email, r.name, r.company, r.status, "", "", true, r.image);
}

QStringList Column(const RecipientListModel& model, int column)
{
    QStringList out;
    for (int i = 0; i < model.RowCount(); ++i)
        out << model.Text(i, column);
    return out;
}

TEST(ColumnSorter, HeaderClicksFollowTheColumnAndOrderRules)
{
    RecipientListModel model;
    Fill(model, {{"c@x", "n1", "Beta"}, {"a@x", "n2", "alpha"}, {"b@x", "n3", "Gamma"}});
    ListViewColumnSorter sorter;
    auto click = [&](int column) {
        sorter.ColumnClicked(column);
        sorter.Sort(model);
    };
    // Another column first: it becomes the sort column, the order stays none.
    click(2);
    EXPECT_EQ(Column(model, 2), QStringList({"Beta", "alpha", "Gamma"}));
    click(2);
    EXPECT_EQ(sorter.Order(), Order::Ascending);
    EXPECT_EQ(Column(model, 2), QStringList({"alpha", "Beta", "Gamma"}));
    click(2);
    EXPECT_EQ(Column(model, 2), QStringList({"Gamma", "Beta", "alpha"}));
    // A new column keeps the descending order.
    click(0);
    EXPECT_EQ(sorter.SortColumn(), 0);
    EXPECT_EQ(Column(model, 0), QStringList({"c@x", "b@x", "a@x"}));
}

TEST(ColumnSorter, CompareAgreesWithTheListsOrder)
{
    RecipientListModel model;
    Fill(model, {{"b"}, {"A"}, {"a"}, {"B"}});
    ListViewColumnSorter sorter;
    EXPECT_EQ(sorter.Compare(model, 0, 1), 0);  // order none
    sorter.SetOrder(Order::Ascending);
    EXPECT_EQ(sorter.Compare(model, 0, 99), 0);  // not a row of the list
    sorter.Sort(model);
    for (int i = 0; i + 1 < model.RowCount(); ++i)
        EXPECT_LE(sorter.Compare(model, i, i + 1), 0) << i;
    sorter.SetOrder(Order::Descending);
    EXPECT_GT(sorter.Compare(model, 0, 3), 0);
}

// The user's locale decides the order: letter case and accents as its
// language sorts them, not code points.
TEST(ColumnSorter, HeaderSortFollowsTheUsersLocale)
{
    const QStringList names = {"Zoe",   "émile", "Emil", "Émile", "emile", "Emile", "Ärger", "Arno",
                               "arno",  "Ober",  "Öl",   "Oz",    "Åsa",   "Vera",  "Wilma", "zoe"};
    struct Case {
        const char* locale;
        QStringList sorted;
    };
    const Case cases[] = {
        {"de_DE",
         {"Ärger", "arno", "Arno", "Åsa", "Emil", "emile", "Emile", "émile", "Émile", "Ober", "Öl", "Oz", "Vera",
          "Wilma", "zoe", "Zoe"}},
        // Swedish puts Å, Ä and Ö after Z.
        {"sv_SE",
         {"arno", "Arno", "Emil", "emile", "Emile", "émile", "Émile", "Ober", "Oz", "Vera", "Wilma", "zoe", "Zoe",
          "Åsa", "Ärger", "Öl"}},
    };
    const QLocale before;
    for (const Case& c : cases) {
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        RecipientListModel model;
        for (const QString& n : names)
            model.AppendRow("x@example.org", n, "", "", "", "", true, 0);
        ListViewColumnSorter sorter;
        sorter.ColumnClicked(ColumnName);  // the order was none
        sorter.ColumnClicked(ColumnName);
        sorter.ColumnClicked(ColumnName);
        sorter.ColumnClicked(ColumnName);  // ascending
        ASSERT_TRUE(sorter.Sort(model));
        EXPECT_EQ(Column(model, ColumnName), c.sorted) << c.locale;
        for (int i = 0; i + 1 < model.RowCount(); ++i)
            EXPECT_LT(sorter.Compare(model, i, i + 1), 0) << c.locale << " " << i;
    }
    QLocale::setDefault(before);
}

TEST(ColumnSorter, LockedListIsNotSorted)
{
    RecipientListModel model;
    Fill(model, {{"b"}, {"a"}});
    model.SetLocked(true);
    ListViewColumnSorter sorter;
    sorter.SetOrder(Order::Ascending);
    EXPECT_FALSE(sorter.Sort(model));
    EXPECT_EQ(Column(model, 0), QStringList({"b", "a"}));
}

class SelectionTest : public ::testing::Test {
protected:
    RecipientListModel model;
    QItemSelectionModel selectionModel{&model};
    RecipientSelection tools{selectionModel, model};

    std::vector<int> Selected() const { return tools.SelectedRows(); }
};

TEST_F(SelectionTest, DuplicatesAreLaterRowsOfTheSameExactAddress)
{
    Fill(model, {{"a@x"}, {"b@x"}, {"a@x"}, {"a@x"}, {"A@x"}});
    EmailIndex index;
    tools.SelectDuplicates(index);
    EXPECT_EQ(Selected(), std::vector<int>({2, 3}));
    EXPECT_TRUE(index.IsEmpty());
}

TEST_F(SelectionTest, CommandsReplaceTheSelection)
{
    Fill(model, {{"a@x.org", "", "", "Sent"}, {"bad", "", "", "", 6}, {"c@x.org", "", "", "Sending now"}, {"d@x.org"}});
    struct Case {
        const char* what;
        std::function<void()> run;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {"not sent (empty status too)", [&] { tools.SelectNotSent("Sent"); }, {1, 2, 3}},
        {"sent", [&] { tools.SelectSent("Sent"); }, {0}},
        {"failed", [&] { tools.SelectFailed(); }, {1}},
        {"invalid", [&] { tools.SelectInvalidAddresses(EmailAddressHelper::IsValidEmail); }, {1}},
        {"all", [&] { tools.SelectAll(); }, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        tools.SelectRows({3});
        c.run();
        EXPECT_EQ(Selected(), c.rows) << c.what;
    }
    tools.SelectRows({0, 2});
    tools.InvertSelection();
    EXPECT_EQ(Selected(), std::vector<int>({1, 3}));
}

TEST_F(SelectionTest, CheckSelectedTicksOnlyTheSelection)
{
    Fill(model, {{"a"}, {"b"}, {"c"}});
    tools.SelectRows({0, 2});
    EXPECT_EQ(tools.CheckSelected(false), 2);
    EXPECT_FALSE(model.IsChecked(0));
    EXPECT_TRUE(model.IsChecked(1));
    EXPECT_FALSE(model.IsChecked(2));
    EXPECT_EQ(tools.CheckSelected(false), 0);
}

TEST_F(SelectionTest, FindNextMatchesAnyColumnIgnoringCaseAndNeverWraps)
{
    Fill(model, {{"one@x", "Ann", "Acme"}, {"two@x", "Bob", "Other"}, {"three@x", "Cid", "ACME Ltd"}});
    EXPECT_EQ(tools.FindNextRow("acme"), 0);  // nothing selected: from the top
    tools.SelectRows({0});
    EXPECT_EQ(tools.FindNextRow("acme"), 2);  // after the first selected row
    tools.SelectRows({2});
    EXPECT_EQ(tools.FindNextRow("acme"), -1);  // no wrap-around
    tools.ClearSelection();
    EXPECT_EQ(tools.FindNextRow("BOB"), 1);
    EXPECT_EQ(tools.FindNextRow(""), -1);
}

TEST(RecipientDialogs, PropertiesDialogFieldsAndDefaults)
{
    FrmProperties dialog;
    EXPECT_EQ(dialog.windowTitle(), "Properties");
    EXPECT_TRUE(dialog.checkBox1->isChecked());
    EXPECT_EQ(dialog.checkBox1->text(), "Included in next email sending");
    EXPECT_TRUE(dialog.textBox3->isReadOnly());  // status is shown, not edited
    EXPECT_FALSE(dialog.textBox1->isReadOnly());
    EXPECT_EQ(dialog.Banner()->Image().isNull(), false);
    // Tab order: e-mail, name, company, status, memo, tick.
    const QList<QWidget*> order = {dialog.textBox1, dialog.textBox2, dialog.textBox5,
                                   dialog.textBox3, dialog.textBox4, dialog.checkBox1};
    auto nextTabStop = [](QWidget* w) {
        do
            w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus));
        return w;
    };
    for (int i = 0; i + 1 < order.size(); ++i)
        EXPECT_EQ(nextTabStop(order[i]), order[i + 1]) << i;
}

TEST(RecipientDialogs, FindDialogClosesWithOkOnFindAndCancelOnCancel)
{
    for (bool find : {true, false}) {
        FrmFind dialog;
        EXPECT_TRUE(dialog.TopMost());
        EXPECT_EQ(dialog.AcceptButton(), dialog.findButton);
        EXPECT_EQ(dialog.findButton->text(), dialog.windowTitle());
        QTimer::singleShot(0, &dialog, [&] {
            dialog.textBox1->setText("needle");
            (find ? dialog.findButton : dialog.cancelButton)->click();
        });
        const auto result = dialog.ShowDialog();
        EXPECT_EQ(result, find ? ::pellumo::platform::DialogResult::OK : ::pellumo::platform::DialogResult::Cancel);
        EXPECT_EQ(dialog.textBox1->text(), "needle");
    }
}

}  // namespace
}  // namespace karvolin::pellumo
