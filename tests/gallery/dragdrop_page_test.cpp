// The drag and drop page: its two lists take drops through the real
// targets, rows appear, and files are never taken as a move.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QListWidget>
#include <QMimeData>
#include <memory>

#include "gallery/gallery_page.h"
#include "toolkit/controls/dragdrop/data_object.h"
#include "toolkit/controls/dragdrop/web_link_drag_data.h"

using namespace karvolin::windows::forms;

namespace {

// Builds the page without a gallery window and hands its ownership to the caller; null when no
// page has the key. The tests do not show it, since they send the drag events straight to the
// lists.
std::unique_ptr<QWidget> MakePage() {
    for (const auto& page : karvolin::gallery::RegisteredPages())
        if (page.key == QStringLiteral("dragdrop"))
            return std::unique_ptr<QWidget>(page.create());
    return nullptr;
}

// Sends enter, move and drop; answers the drop's action, IgnoreAction when refused.
Qt::DropAction Drop(QWidget* target, QMimeData* data, Qt::DropActions offered) {
    QDragEnterEvent enter(QPoint(10, 10), offered, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // A target that refuses the enter gets neither move nor drop, as in a real drag.
    if (!enter.isAccepted())
        return Qt::IgnoreAction;
    QDragMoveEvent move(QPoint(12, 12), offered, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(12, 12), offered, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    // A new drop event already carries a default action, so dropAction() says something about the
    // target only once the event is accepted.
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

}  // namespace

TEST(DragDropPage, FileListAddsDroppedFilesAsLinkOrCopy) {
    auto page = MakePage();
    ASSERT_NE(page, nullptr);
    auto* files = page->findChild<QListWidget*>(QStringLiteral("fileDropList"));
    ASSERT_NE(files, nullptr);
    DataObject data;
    data.SetFileDropList({QStringLiteral("/tmp/recipients.csv"), QStringLiteral("/tmp/more.csv")});
    // The events go to the viewport because that is the widget on which a scroll area receives its
    // drags. With all three actions offered, the list must choose link.
    EXPECT_EQ(Drop(files->viewport(), &data, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction), Qt::LinkAction);
    ASSERT_EQ(files->count(), 2);
    EXPECT_EQ(files->item(0)->text(), QStringLiteral("/tmp/recipients.csv"));
    // Without link on offer the list falls back to copy. The same two files are added again, as
    // duplicates are kept: 2 + 2 = 4 rows.
    EXPECT_EQ(Drop(files->viewport(), &data, Qt::CopyAction | Qt::MoveAction), Qt::CopyAction);
    EXPECT_EQ(files->count(), 4);
    // A source that only moves is refused: the list would lose nothing, the source its files.
    EXPECT_EQ(Drop(files->viewport(), &data, Qt::MoveAction), Qt::IgnoreAction);
    EXPECT_EQ(files->count(), 4);
}

TEST(DragDropPage, LinkListAddsDroppedLinks) {
    auto page = MakePage();
    auto* links = page->findChild<QListWidget*>(QStringLiteral("linkDropList"));
    ASSERT_NE(links, nullptr);
    // CreateDataObject returns a raw pointer, which the unique_ptr takes over and deletes after
    // the drop.
    std::unique_ptr<QMimeData> link(
        WebLinkDragData(QStringLiteral("https://example.org/docs"), QStringLiteral("Docs")).CreateDataObject());
    EXPECT_EQ(Drop(links->viewport(), link.get(), WebLinkDragData::AllowedEffects()), Qt::LinkAction);
    ASSERT_EQ(links->count(), 1);
    // A row joins the title and the address with a spaced dash.
    EXPECT_EQ(links->item(0)->text(), QStringLiteral("Docs \u2014 https://example.org/docs"));
    QMimeData words;
    words.setText(QString());
    EXPECT_EQ(Drop(links->viewport(), &words, Qt::CopyAction), Qt::IgnoreAction);
    // A refused drop must leave the list as it was.
    EXPECT_EQ(links->count(), 1);
}
