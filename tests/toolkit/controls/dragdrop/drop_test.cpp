// Data objects, deferred files, the file drop target and the drag helpers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <memory>
#include <unistd.h>

#include "tests/support/temp_dir.h"
#include "toolkit/controls/dragdrop/data_object.h"
#include "toolkit/controls/dragdrop/data_object_adapter.h"
#include "toolkit/controls/dragdrop/drag_helpers.h"
#include "toolkit/controls/dragdrop/drop_targets.h"
#include "toolkit/controls/dragdrop/shell_formats.h"

using namespace karvolin::windows::forms;
using pellumo::testing::TempDir;
using pellumo::testing::readFile;

namespace {

// Tests both ends of a drag without a real one. DragOnto builds the Qt enter, move and drop events
// by hand and sends them to a widget, while the other tests ask the data objects, the adapter and
// the helpers directly. Tests that touch the disk work inside a TempDir, whose std::string paths
// pass through Q on their way into Qt calls.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// QFile::exists follows links, so a link whose target is missing counts as not there.
bool Exists(const std::string& path) { return QFile::exists(Q(path)); }

// What a drag onto the widget answers: the drop action when accepted, else
// IgnoreAction. The drop is sent only when the enter was accepted.
struct DragResult {
    Qt::DropAction enter = Qt::IgnoreAction;
    Qt::DropAction drop = Qt::IgnoreAction;
};

// Plays the three stages in order and stops at the first refusal, leaving the later answers at
// IgnoreAction. sendEvent is synchronous, so the events can live on the stack and each answer is
// ready on the next line. With doDrop false it ends after the move.
DragResult DragOnto(QWidget* w, QMimeData* data, Qt::DropActions offered, bool doDrop = true) {
    DragResult r;
    QDragEnterEvent enter(QPoint(5, 5), offered, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &enter);
    // Acceptance has to be tested before dropAction is read: a fresh event already carries a
    // default action, which would pass for an answer nobody gave.
    if (!enter.isAccepted())
        return r;
    r.enter = enter.dropAction();
    QDragMoveEvent move(QPoint(6, 6), offered, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    // A refused move ends the drag too, but r.enter is already filled in, so a caller can see an
    // accepted enter beside an ignored drop.
    if (!move.isAccepted() || !doDrop)
        return r;
    QDropEvent drop(QPointF(6, 6), offered, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &drop);
    if (drop.isAccepted())
        r.drop = drop.dropAction();
    return r;
}

}  // namespace

TEST(DataObject, TypedEntriesStayBesideTheByteFormats) {
    DataObject data;
    data.SetTypedData(QStringLiteral("Recipient"), QVariant(42));
    data.setData(QStringLiteral("application/x-bytes"), "abc");
    data.SetFileDropList({QStringLiteral("/tmp/a b.txt")});
    EXPECT_TRUE(data.HasTypedData(QStringLiteral("Recipient")));
    EXPECT_EQ(data.TypedData(QStringLiteral("Recipient")).toInt(), 42);
    // A typed entry must not show up as a mime format, or receivers that walk formats() would ask
    // for bytes it does not have.
    EXPECT_FALSE(data.formats().contains(QStringLiteral("Recipient")));
    EXPECT_EQ(data.data(QStringLiteral("application/x-bytes")), QByteArray("abc"));
    // A uri-list ends its lines with CR LF, hence trimmed(). The space travels as %20 and is
    // decoded again by FileDropList below.
    EXPECT_EQ(data.data(QStringLiteral("text/uri-list")).trimmed(), QByteArray("file:///tmp/a%20b.txt"));
    EXPECT_EQ(DataObject::FileDropList(&data), QStringList{QStringLiteral("/tmp/a b.txt")});
}

TEST(DataObject, LazyDataIsMadeOnceWhenFirstAskedFor) {
    DataObject data;
    int made = 0;
    // The counter shows when the maker runs: it stays 0 through hasFormat and formats, becomes 1
    // at the first data() and is still 1 after the second.
    data.SetLazyData(QStringLiteral("application/x-late"), [&made] {
        ++made;
        return QByteArray("late");
    });
    EXPECT_TRUE(data.hasFormat(QStringLiteral("application/x-late")));
    EXPECT_TRUE(data.formats().contains(QStringLiteral("application/x-late")));
    EXPECT_EQ(made, 0);
    EXPECT_EQ(data.data(QStringLiteral("application/x-late")), QByteArray("late"));
    EXPECT_EQ(data.data(QStringLiteral("application/x-late")), QByteArray("late"));
    EXPECT_EQ(made, 1);
}

TEST(DeferredFiles, FirstAskCreatesSecondDoesNotExistingFileStays) {
    TempDir dir;
    const std::string fresh = dir.file("fresh.txt");
    const std::string existing = dir.write("existing.txt", "keep me\n");
    DeferredFileDataObject data({Q(fresh), Q(existing)});
    // Hovering targets test for the format; nothing is written for that.
    EXPECT_TRUE(data.hasUrls());
    EXPECT_FALSE(Exists(fresh));
    EXPECT_FALSE(data.FilesWritten());

    // Reading the list is the first real request. It creates the missing file with its own path
    // and a newline as content and leaves the file that was already there untouched.
    EXPECT_EQ(DataObject::FileDropList(&data).size(), 2);
    EXPECT_TRUE(data.FilesWritten());
    EXPECT_EQ(readFile(fresh), fresh + "\n");
    EXPECT_EQ(readFile(existing), "keep me\n");

    ::unlink(fresh.c_str());
    // The paths are still answered after the file is gone, but it is not made again: one object
    // writes its files once.
    EXPECT_EQ(DataObject::FileDropList(&data).size(), 2);
    EXPECT_FALSE(Exists(fresh));
}

TEST(DeferredFiles, ALinkInThePlaceOfAFileIsNotWrittenThrough) {
    TempDir dir;
    const std::string victim = dir.write("victim.txt", "original\n");
    const std::string planted = dir.file("planted.txt");
    ASSERT_EQ(::symlink(victim.c_str(), planted.c_str()), 0);
    const std::string dangling = dir.file("dangling.txt");
    const std::string target = dir.file("would-be-made.txt");
    // The harder case: a test for existence that follows links finds nothing at this path, yet a
    // plain open for writing would create the file the link points to.
    ASSERT_EQ(::symlink(target.c_str(), dangling.c_str()), 0);
    DeferredFileDataObject data({Q(planted), Q(dangling)});
    (void)data.urls();
    EXPECT_EQ(readFile(victim), "original\n");
    EXPECT_FALSE(Exists(target));
}

TEST(DeferredFiles, NothingIsWrittenWhileTheShellDragLoopRuns) {
    TempDir dir;
    const std::string fresh = dir.file("fresh.txt");
    DeferredFileDataObject data({Q(fresh)});
    // Must be set before the list is asked for. With this format present and its bytes non-zero,
    // urls() creates nothing and FilesWritten stays false, so the files are still to be written.
    data.setData(ShellFormats::InShellDragLoop(), QByteArray(4, '\1'));
    (void)data.urls();
    EXPECT_FALSE(Exists(fresh));
    EXPECT_FALSE(data.FilesWritten());
}

// Which action a file drop is taken with, for what the source offers.
struct Offer {
    Qt::DropActions offered;
    // IgnoreAction here means that the drag is refused.
    Qt::DropAction taken;
};
class FileDropOffers : public ::testing::TestWithParam<Offer> {};

TEST_P(FileDropOffers, AreTakenAsLinkOrCopyNeverMove) {
    QListWidget list;
    FileDropTarget target;
    target.SetTarget(&list);
    QStringList got;
    // The handler runs inside sendEvent, so got is filled by the time DragOnto returns. It stays
    // empty when no drop is delivered.
    target.FilesDropped.Add([&got](QObject*, karvolin::framework::ItemEventArgs<QStringList>& e) { got = e.Item; });
    DataObject data;
    data.SetFileDropList({QStringLiteral("/tmp/one.csv"), QStringLiteral("/tmp/two.csv")});
    const DragResult r = DragOnto(&list, &data, GetParam().offered);
    EXPECT_EQ(r.enter, GetParam().taken);
    EXPECT_EQ(r.drop, GetParam().taken);
    // Holds for any row added later as well. After a move the source may delete its originals,
    // which a target that only receives paths must not cause.
    EXPECT_NE(r.drop, Qt::MoveAction);
    if (GetParam().taken == Qt::IgnoreAction)
        EXPECT_TRUE(got.isEmpty());
    else
        EXPECT_EQ(got, (QStringList{QStringLiteral("/tmp/one.csv"), QStringLiteral("/tmp/two.csv")}));
}

// Link wins over copy whenever both are offered, copy is the fallback, and an offer of move alone
// is refused at the enter.
INSTANTIATE_TEST_SUITE_P(Table, FileDropOffers,
                         ::testing::Values(Offer{Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::LinkAction},
                                           Offer{Qt::CopyAction | Qt::MoveAction, Qt::CopyAction},
                                           Offer{Qt::MoveAction, Qt::IgnoreAction},
                                           Offer{Qt::LinkAction, Qt::LinkAction}));

TEST(FileDropTarget, RefusesDataWithoutFilesAndFollowsItsControl) {
    // On the heap because the test deletes the list while the target is still alive.
    auto* list = new QListWidget;
    FileDropTarget target;
    target.SetTarget(list);
    EXPECT_TRUE(list->acceptDrops());
    int drops = 0;
    target.FilesDropped.Add([&drops](QObject*, karvolin::framework::ItemEventArgs<QStringList>&) { ++drops; });
    QMimeData text;
    text.setText(QStringLiteral("just words"));
    EXPECT_EQ(DragOnto(list, &text, Qt::CopyAction | Qt::LinkAction).enter, Qt::IgnoreAction);
    // Remote URLs are no files.
    QMimeData remote;
    remote.setUrls({QUrl(QStringLiteral("https://example.org/x"))});
    // Looks at the drop instead of the enter: whichever stage turns the data down, r.drop stays
    // IgnoreAction.
    EXPECT_EQ(DragOnto(list, &remote, Qt::CopyAction | Qt::LinkAction).drop, Qt::IgnoreAction);
    EXPECT_EQ(drops, 0);
    delete list;
    // The target outlives its control here and has to let go of the pointer, not keep one to a
    // deleted widget.
    EXPECT_EQ(target.Target(), nullptr);
}

TEST(DragHelpers, KeysWithoutAKeyStateBitAreNeverDown) {
    // 63 is 1 + 2 + 4 + 8 + 16 + 32, the six lowest bits, so a key that is still not down has no
    // bit among them.
    const int all = 63;
    EXPECT_TRUE(DragHelpers::IsKeyDown(Keys::Control, all));
    EXPECT_TRUE(DragHelpers::IsKeyDown(Keys::LButton, int(DragKeyState::LeftMouse)));
    EXPECT_FALSE(DragHelpers::IsKeyDown(Keys::Shift, int(DragKeyState::LeftMouse)));
    // The flag of this key is 0, and a check written as (state & flag) == flag would be true for 0
    // in any state. Such keys need their own answer.
    EXPECT_FALSE(DragHelpers::IsKeyDown(Keys(65), all));
    EXPECT_FALSE(DragHelpers::IsKeyDown(Keys::None, all));
    EXPECT_EQ(DragHelpers::KeyStateFlag(Keys(65)), 0);
}

TEST(DragHelpers, EffectAndKeyStateOfEvents) {
    QMimeData data;
    // The state adds up one bit per button and modifier: left with Control gives 1 + 8 = 9, and
    // the last row gives 1 + 16 + 4 + 32 = 53. Left alone means move, Control turns it into copy,
    // Shift with Alt leaves it a move, and the right button alone gives no effect.
    struct Case {
        Qt::MouseButtons buttons;
        Qt::KeyboardModifiers modifiers;
        int state;
        Qt::DropAction effect;
    } cases[] = {
        {Qt::LeftButton, Qt::NoModifier, 1, Qt::MoveAction},
        {Qt::LeftButton, Qt::ControlModifier, 9, Qt::CopyAction},
        {Qt::RightButton, Qt::NoModifier, 2, Qt::IgnoreAction},
        {Qt::LeftButton | Qt::MiddleButton, Qt::ShiftModifier | Qt::AltModifier, 1 | 16 | 4 | 32, Qt::MoveAction},
    };
    for (const Case& c : cases) {
        // Each event offers only Copy, yet some rows expect Move: the effect is worked out from
        // buttons and modifiers, not from the offer.
        QDropEvent e(QPointF(1, 1), Qt::CopyAction, &data, c.buttons, c.modifiers);
        EXPECT_EQ(DragHelpers::KeyState(&e), c.state);
        EXPECT_EQ(DragHelpers::EffectFromKeyState(&e), c.effect);
    }
}

TEST(DragHelpers, DragRectangleUsesThePlatformDistanceOnBothAxes) {
    const int d = QApplication::startDragDistance();
    // The distance itself still counts as inside. With d = 10 and the start at (10, 10), the point
    // (20, 0) is inside, while (21, 10) and (10, -1) are one pixel too far.
    EXPECT_FALSE(DragHelpers::IsOutsideDragRectangle(QPoint(10, 10), QPoint(10 + d, 10 - d)));
    EXPECT_TRUE(DragHelpers::IsOutsideDragRectangle(QPoint(10, 10), QPoint(11 + d, 10)));
    EXPECT_TRUE(DragHelpers::IsOutsideDragRectangle(QPoint(10, 10), QPoint(10, 9 - d)));
}

TEST(DragHelpers, TypedDataAndFilesOfAnEvent) {
    DataObject data;
    data.SetTypedData(QStringLiteral("B"), QVariant(2));
    data.SetTypedData(QStringLiteral("C"), QVariant(3));
    data.SetFileDropList({QStringLiteral("/tmp/first"), QStringLiteral("/tmp/second")});
    QDropEvent e(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    EXPECT_TRUE(DragHelpers::HasAnyData(&e, {QStringLiteral("A"), QStringLiteral("C")}));
    EXPECT_FALSE(DragHelpers::HasAnyData(&e, {QStringLiteral("A")}));
    // The order of the names asked for decides, not the order of adding: A is absent, C comes next
    // and gives 3, and B is not reached although it was stored first.
    EXPECT_EQ(DragHelpers::GetFirstData(&e, {QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("B")}).toInt(), 3);
    EXPECT_TRUE(DragHelpers::HasFiles(&e));
    EXPECT_EQ(DragHelpers::FirstFile(&e), QStringLiteral("/tmp/first"));
    QMimeData none;
    QDropEvent empty(QPointF(1, 1), Qt::CopyAction, &none, Qt::LeftButton, Qt::NoModifier);
    EXPECT_FALSE(DragHelpers::HasFiles(&empty));
    // No file is reported as a null string, not merely an empty one.
    EXPECT_TRUE(DragHelpers::FirstFile(&empty).isNull());
}

TEST(DataObjectImages, SvgRedSquareReadsBackRedAndBadFilesAreSkipped) {
    TempDir dir;
    const std::string svg = dir.write(
        "square.svg",
        "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'><rect width='16' height='16' fill='#ff0000'/></svg>");
    const std::string broken = dir.write("broken.png", "not a picture");
    QImage blue(4, 4, QImage::Format_ARGB32);
    blue.fill(Qt::blue);
    DataObject data;
    data.SetFileDropList({Q(svg), Q(broken), Q(dir.file("missing.png"))});
    data.setImageData(blue);
    const QList<QImage> images = DataObjectImages::GetImages(&data);
    // Four sources give two pictures: the unreadable and the missing file drop out without leaving
    // a gap, and the image data comes after the files. The assert guards the indexing below.
    ASSERT_EQ(images.size(), 2);
    EXPECT_EQ(images[0].size(), QSize(16, 16));
    EXPECT_EQ(images[0].pixelColor(8, 8), QColor(255, 0, 0));
    EXPECT_EQ(images[1].pixelColor(1, 1), QColor(Qt::blue));
}

TEST(DataObjectAdapter, ForwardsToTheWrappedData) {
    DataObject data;
    DataObjectAdapter adapter(&data);
    adapter.SetData(QStringLiteral("application/x-a"), QVariant(QByteArray("bytes")));
    // Without a format name a string becomes the text of the data, which is then found under
    // text/plain.
    adapter.SetData(QVariant(QStringLiteral("words")));
    adapter.SetDataOfType(QStringLiteral("Item"), QVariant(7));
    EXPECT_EQ(data.data(QStringLiteral("application/x-a")), QByteArray("bytes"));
    EXPECT_EQ(data.text(), QStringLiteral("words"));
    EXPECT_TRUE(adapter.GetDataPresent(QStringLiteral("application/x-a")));
    EXPECT_FALSE(adapter.GetDataPresent(QStringLiteral("application/x-b"), false));
    EXPECT_TRUE(adapter.GetDataPresentOfType(QStringLiteral("Item")));
    EXPECT_EQ(adapter.GetDataOfType(QStringLiteral("Item")).toInt(), 7);
    EXPECT_EQ(adapter.GetData(QStringLiteral("text/plain")).toString(), QStringLiteral("words"));
    EXPECT_EQ(adapter.GetData(QStringLiteral("text/plain"), false).toByteArray(), QByteArray("words"));
    EXPECT_EQ(adapter.GetFormats(), data.formats());
    QMimeData plain;
    DataObjectAdapter plainAdapter(&plain);
    // A plain QMimeData has no place for typed entries, so the call has no effect that can be read
    // back, and it must not fail either.
    plainAdapter.SetDataOfType(QStringLiteral("Item"), QVariant(7));
    EXPECT_FALSE(plainAdapter.GetDataPresentOfType(QStringLiteral("Item")));
}
