/*
 * Checks how the owner of a dialog is found: a widget leads to its top-level window, a view holder
 * is followed to whatever it holds, and an object that is neither, or null, gives null.
 */
#include "foundation/widgets/dialogs/folder_dialogs.h"
#include "foundation/viewmodel/view_contracts.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace karvolin::windows;

namespace {
struct Holder : QObject, IViewHolder {
    QObject* held = nullptr;
    QObject* View() const override { return held; }
};
}  // namespace

TEST(FolderDialogs, OwnerResolvesThroughWidgetsAndViewHolders) {
    QWidget window;
    QWidget child(&window);
    Holder holder;
    holder.held = &child;
    Holder nested;
    nested.held = &holder;
    // A holder that holds itself must end in null and not in an endless walk.
    Holder self;
    self.held = &self;
    QObject plain;
    EXPECT_EQ(FolderDialogBase::OwnerWidget(&child), &window);
    EXPECT_EQ(FolderDialogBase::OwnerWidget(&nested), &window);
    EXPECT_EQ(FolderDialogBase::OwnerWidget(&self), nullptr);
    EXPECT_EQ(FolderDialogBase::OwnerWidget(&plain), nullptr);
    EXPECT_EQ(FolderDialogBase::OwnerWidget(nullptr), nullptr);
}
