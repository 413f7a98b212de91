// The property grid over QMetaProperty, its edit buffer and the small
// dialog pieces.
#include <gmock/gmock.h>

#include "sample_settings.h"
#include "toolkit/controls/dialogs/message_dialog_view_model.h"
#include "toolkit/controls/dialogs/property_edit_buffer.h"
#include "toolkit/controls/dialogs/property_grid_panel.h"
#include "toolkit/controls/dialogs/default_dialog_views.h"
#include "toolkit/controls/dialogs/property_edit_dialog.h"
#include <memory>

using namespace karvolin::windows::forms;

namespace {

QString shown(PropertyGrid& g, const char* name) {
    // Reads column 1, the value column, through the display role, so the result is the text a view
    // would show, mask included.
    const int row = g.Model()->RowOf(name);
    return g.Model()->index(row, 1).data(Qt::DisplayRole).toString();
}

}  // namespace

TEST(PropertyGrid, ListsPropertiesAndMasksSecrets) {
    SampleSettings s;
    // Gives the token some text, so the mask checked below stands for a real value, like the one
    // Password starts with.
    s.SetToken("abc");
    PropertyGrid grid;
    grid.SetSelectedObject(&s);
    // The seven rows leave out objectName, which each QObject has; RowOf answers -1 for it, as for
    // a name that is not listed.
    EXPECT_EQ(grid.Model()->rowCount(), 7);
    EXPECT_EQ(grid.Model()->RowOf("objectName"), -1);
    EXPECT_EQ(shown(grid, "Host"), "mail.example.org");
    EXPECT_EQ(shown(grid, "Delivery"), "Direct");
    EXPECT_EQ(shown(grid, "Password"), PropertyGridModel::Mask());
    EXPECT_EQ(shown(grid, "Token"), PropertyGridModel::Mask());
    // The editor of a secret starts empty: the value itself never shows.
    const QModelIndex pw = grid.Model()->index(grid.Model()->RowOf("Password"), 1);
    EXPECT_EQ(pw.data(Qt::EditRole).toString(), "");
    // Read-only properties cannot be edited.
    EXPECT_FALSE(grid.Model()->flags(grid.Model()->index(grid.Model()->RowOf("Count"), 1)) & Qt::ItemIsEditable);
    // SetValue does not pass through an editor, so the refusal is checked here apart from the item
    // flags.
    EXPECT_FALSE(grid.SetValue("Count", 9));
    // Changes made elsewhere show in the grid.
    s.SetHost("other");
    // The object was changed directly and not selected again, so the grid has to follow it or read
    // it afresh.
    EXPECT_EQ(shown(grid, "Host"), "other");
}

TEST(PropertyEditBuffer, CancelRestoresEveryEditedValueAndTheFirstOldValueWins) {
    SampleSettings s;
    PropertyGrid grid;
    grid.SetSelectedObject(&s);
    // Attached before the first edit, because the buffer can record an old value only if it is
    // there when the value changes.
    PropertyEditBuffer buffer(&grid);
    EXPECT_TRUE(grid.SetValue("Host", "a.example"));
    EXPECT_TRUE(grid.SetValue("Host", "b.example"));
    EXPECT_TRUE(grid.SetValue("Port", 587));
    EXPECT_TRUE(grid.SetValue("Delivery", int(SampleSettings::Relay)));
    EXPECT_TRUE(grid.SetValue("Password", "new"));
    // Five edits give four records: the second Host edit adds none, so its record still holds
    // "mail.example.org" and not "a.example".
    EXPECT_EQ(buffer.RecordCount(), 4);
    buffer.Cancel();
    EXPECT_EQ(s.Host(), "mail.example.org");
    EXPECT_EQ(s.Port(), 25);
    EXPECT_EQ(s.Delivery(), SampleSettings::Direct);
    EXPECT_EQ(s.Password(), "s3cret");
    EXPECT_EQ(buffer.RecordCount(), 4);  // records stay after a cancel

    // Joins the four records kept from before; Save then drops them all, which leaves the next
    // Cancel nothing to undo.
    EXPECT_TRUE(grid.SetValue("Enabled", false));
    buffer.Save();
    EXPECT_EQ(buffer.RecordCount(), 0);
    buffer.Cancel();
    EXPECT_FALSE(s.Enabled());  // saved edits stay
}

TEST(PropertyGridPanel, ContentAndViewModelAreTheSelectedObject) {
    SampleSettings s;
    PropertyGridPanel panel;
    panel.SetViewModel(&s);
    EXPECT_EQ(panel.Content(), &s);
    EXPECT_EQ(panel.Grid()->SelectedObject(), &s);
    panel.SetContent(nullptr);
    // Content, view model and selected object are one setting, so clearing the content clears the
    // view model as well.
    EXPECT_EQ(panel.ViewModel(), nullptr);
}

TEST(MessageDialogViewModel, NotifiesOnlyOnChangeAndMakesCommandsOnce) {
    MessageDialogViewModel vm;
    QStringList changes;
    QObject::connect(&vm, &MessageDialogViewModel::PropertyChanged, [&](const QString& n) { changes << n; });
    vm.SetText("x");
    vm.SetText("x");
    vm.SetTitle("T");
    // Three setter calls give two signals, since the second "x" equals the stored text.
    EXPECT_THAT(changes, testing::ElementsAre("Text", "Title"));
    // Each command keeps one identity over repeated calls, so a pointer held by a binding can be
    // compared with a later one.
    EXPECT_EQ(vm.CommandOK(), vm.CommandOK());
    EXPECT_NE(vm.CommandOK(), vm.CommandCancel());
    EXPECT_EQ(vm.property("CommandOK").value<karvolin::windows::ViewModelCommand*>(), vm.CommandOK());
}


TEST(DefaultDialogViews, TheFactoryMakesTheGridPanelAndTheEditDialog) {
    ViewWindowFactory factory;
    // The factory has no default view of its own until Install registers one.
    EXPECT_EQ(factory.CreateDefaultView(), nullptr);
    DefaultDialogViews::Install(factory);
    // The caller owns the created view, so the smart pointer deletes it at the end of the test.
    std::unique_ptr<QObject> view(factory.CreateDefaultView());
    EXPECT_NE(qobject_cast<PropertyGridPanel*>(view.get()), nullptr);
    karvolin::windows::IViewModelView* edit = factory.CreateDefaultEditView();
    ASSERT_NE(edit, nullptr);
    auto* dialog = dynamic_cast<PropertyEditDialog*>(edit);
    EXPECT_NE(dialog, nullptr);
    // This view also belongs to the caller and is deleted by hand through its concrete type.
    delete dialog;
}
