// The visual cursor designer: after each change made in its widgets the
// preview shows the Move picture that a provider made here from the same
// settings gives, over the chosen ground.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDrag>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <functional>

#include "toolkit/design/visual_cursor_designer.h"

using namespace karvolin::windows::forms;

namespace {

// Builds the reference picture without the dialog: a copy of the settings goes into a fresh
// provider, whose Move cursor bitmap is then painted centred over the ground. pictureRect must not
// be null; it receives the centred rectangle, which the caller compares with the one the preview
// reports. A 101 wide preview with a 40 wide picture puts its left edge at 61 / 2 = 30.
QImage Expected(const VisualCursorBitmap& visual, ContentAlignment hotSpot, const QColor& ground, QSize previewSize,
                QRect* pictureRect) {
    VisualCursorProvider reference(std::make_unique<VisualCursorBitmap>(visual));
    reference.CursorFactory.HotSpotAlignment = hotSpot;
    reference.SetEffect(Qt::MoveAction);
    const QImage picture = reference.CursorFactory.CursorBitmap;
    QImage out(previewSize, QImage::Format_ARGB32);
    // A new QImage has uninitialised pixels, so the ground has to cover the whole of it before
    // anything is blended on top.
    out.fill(ground);
    *pictureRect = QRect(QPoint((previewSize.width() - picture.width()) / 2,
                                (previewSize.height() - picture.height()) / 2),
                         picture.size());
    QPainter p(&out);
    // The default composition mode blends, so translucent parts such as a shadow let the ground
    // show through.
    p.drawImage(pictureRect->topLeft(), picture);
    return out;
}

}  // namespace

// Keeps two states in step, the dialog's and a local one made of reference, hotSpot and ground.
// The steps add up: the wider text box is still in force when the white ground is checked, so
// reordering or dropping a step changes what the later ones cover.
TEST(VisualCursorDesigner, PreviewFollowsEachChange) {
    VisualCursorDesignerDialog dialog;
    dialog.show();
    // Lets the pending show and layout events run before the preview's size is read.
    QApplication::processEvents();
    VisualCursorBitmap reference = VisualCursorDesignerDialog::DefaultVisual();
    ContentAlignment hotSpot = ContentAlignment::MiddleCenter;
    QColor ground(128, 128, 128);
    // The casts are unchecked, so a name given to one of these three helpers must belong to an
    // editor of exactly that widget type.
    auto spin = [&](const char* n) { return static_cast<QSpinBox*>(dialog.Editor(n)); };
    auto combo = [&](const char* n) { return static_cast<QComboBox*>(dialog.Editor(n)); };
    auto check = [&](const char* n) { return static_cast<QCheckBox*>(dialog.Editor(n)); };
    // Each row makes one change twice, through the widget and straight on the reference values.
    // Combo boxes are driven by index, so the rows also fix the order of the entries: index 1 of
    // DisplayStyle is Text, index 0 of HotSpotAlignment is TopLeft and index 3 of TextAutoFit is
    // All.
    const struct {
        const char* name;
        std::function<void()> inDialog;
        std::function<void()> inReference;
    } steps[] = {
        {"as opened", [] {}, [] {}},
        {"wider text box", [&] { spin("TextBox.Width")->setValue(150); }, [&] { reference.TextBox.Size.setWidth(150); }},
        {"text only", [&] { combo("DisplayStyle")->setCurrentIndex(1); },
         [&] { reference.DisplayStyle = ImageTextDisplayStyle::Text; }},
        {"no drop shadow", [&] { check("DropShadow")->setChecked(false); }, [&] { reference.DropShadow = false; }},
        {"hot spot top left", [&] { combo("HotSpotAlignment")->setCurrentIndex(0); },
         [&] { hotSpot = ContentAlignment::TopLeft; }},
        {"auto-fit both, other text",
         [&] {
             combo("TextAutoFit")->setCurrentIndex(3);
             static_cast<QPlainTextEdit*>(dialog.Editor("Text"))->setPlainText(QStringLiteral("Moved"));
         },
         [&] {
             reference.TextAutoFit = eTextAutoFit::All;
             reference.Text = QStringLiteral("Moved");
         }},
        {"white ground", [&] { check("WhiteBackground")->setChecked(true); }, [&] { ground = Qt::white; }},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        s.inDialog();
        s.inReference();
        QRect where;
        // Made anew for each step from the preview's current size, because both the picture and
        // its place can change with a setting.
        const QImage expected = Expected(reference, hotSpot, ground, dialog.Preview()->size(), &where);
        // The probes below are placed by this rectangle, so a mismatch ends the test here instead
        // of producing dozens of misleading colour failures.
        ASSERT_EQ(dialog.Preview()->PictureRect(), where);
        ASSERT_EQ(dialog.PreviewPicture().size(), where.size());
        const QImage shot = dialog.Preview()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // On a scaled screen grab() returns device pixels, which would not line up with the
        // logical coordinates used for the probes.
        ASSERT_EQ(shot.size(), expected.size());
        // A grid of probes over the picture and a few on the ground around it.
        int probes = 0;
        // Runs over the inner eighths 1 to 7, which leaves out the picture's outer edges.
        for (int fx = 1; fx < 8; ++fx)
            for (int fy = 1; fy < 8; ++fy) {
                // Multiplies before dividing to keep precision: for a width of 100 and fx 3 the
                // offset is 300 / 8 = 37, while 100 / 8 * 3 would give 36.
                const QPoint at(where.x() + where.width() * fx / 8, where.y() + where.height() * fy / 8);
                // Blending on the widget's surface may round one step apart.
                const QColor got = shot.pixelColor(at), want = expected.pixelColor(at);
                // The three channel differences are added, so one step in each of red, green and
                // blue just passes.
                EXPECT_LE(std::abs(got.red() - want.red()) + std::abs(got.green() - want.green()) +
                              std::abs(got.blue() - want.blue()),
                          3)
                    << at.x() << "," << at.y();
                ++probes;
            }
        // Both points lie close to opposite corners, where the bare ground is expected. Nothing is
        // blended there, so the colour has to match exactly.
        for (const QPoint at : {QPoint(2, 2), QPoint(shot.width() - 3, shot.height() - 3)}) {
            EXPECT_EQ(shot.pixelColor(at), ground);
            ++probes;
        }
        // 7 * 7 points on the picture plus 2 on the ground; the count shows that no loop was
        // skipped.
        EXPECT_EQ(probes, 51);
    }
}

// The text is left unset on purpose: the size, style and hot spot passed in must survive, while
// the missing text is replaced by the sample.
TEST(VisualCursorDesigner, OpensFromAProvidersValuesAndFillsInSampleText) {
    VisualCursorBitmap visual;
    visual.TextBox.Size = QSize(80, 40);
    visual.DisplayStyle = ImageTextDisplayStyle::Text;
    BitmapCursorFactory factory;
    factory.HotSpotAlignment = ContentAlignment::BottomRight;
    VisualCursorDesignerDialog dialog(visual, factory);
    EXPECT_EQ(dialog.Visual().TextBox.Size, QSize(80, 40));
    EXPECT_EQ(dialog.Visual().DisplayStyle, ImageTextDisplayStyle::Text);
    EXPECT_EQ(dialog.Factory().HotSpotAlignment, ContentAlignment::BottomRight);
    EXPECT_EQ(dialog.Visual().Text, VisualCursorDesignerDialog::SampleText());
    // Two line breaks, so the sample has three lines.
    EXPECT_EQ(dialog.Visual().Text.count(QLatin1Char('\n')), 2);
    EXPECT_EQ(dialog.Provider().Effect(), Qt::MoveAction);
}

TEST(VisualCursorDesigner, DefaultsAreTheDialogsOwn) {
    VisualCursorDesignerDialog dialog;
    const VisualCursorBitmap& v = dialog.Visual();
    // PreviewFollowsEachChange starts its own hotSpot from this same value, so a new default has
    // to be changed there too.
    EXPECT_EQ(dialog.Factory().HotSpotAlignment, ContentAlignment::MiddleCenter);
    EXPECT_EQ(v.TextAlign(), ContentAlignment::TopCenter);
    EXPECT_EQ(v.TextAutoFit, eTextAutoFit::Height);
    EXPECT_EQ(v.DisplayStyle, ImageTextDisplayStyle::ImageAndText);
    EXPECT_EQ(v.ForeColor, QColor(0, 0, 255));
    EXPECT_EQ(v.ShadowColor, QColor(0, 0, 0));
    EXPECT_EQ(v.TextBox.BackColor, QColor(0, 0, 255));
    EXPECT_EQ(v.TextBox.BorderColor, QColor(255, 0, 0));
    EXPECT_EQ(v.ImageBox.BackColor, QColor(255, 165, 0));
    EXPECT_EQ(v.ImageBox.BorderColor, QColor(0, 0, 0));
}

// A press in the preview starts a Copy drag of the text that shows the Copy
// cursor; when it ends the preview is the Move picture again.
TEST(VisualCursorDesigner, PressInThePreviewDragsTheTextWithTheCopyCursor) {
    VisualCursorDesignerDialog dialog;
    dialog.show();
    QApplication::processEvents();
    // Kept by value for the comparison after the drag, when the preview has gone through the Copy
    // picture.
    const QImage movePicture = dialog.PreviewPicture();
    VisualCursorProvider reference(std::make_unique<VisualCursorBitmap>(dialog.Visual()));
    reference.SetEffect(Qt::CopyAction);
    bool started = false;
    // The handler runs inside the mousePress call below, while the provider is still switched to
    // Copy. That is the only moment at which the drag and its cursor can be examined.
    QObject::connect(&dialog, &VisualCursorDesignerDialog::DragStarting, [&](QDrag* drag) {
        started = true;
        EXPECT_EQ(dialog.Provider().Effect(), Qt::CopyAction);
        EXPECT_EQ(dialog.Provider().CursorFactory.CursorBitmap, reference.CursorFactory.CursorBitmap);
        EXPECT_EQ(drag->mimeData()->text(), dialog.Visual().Text);
        const QImage cursor = drag->dragCursor(Qt::CopyAction).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage& want = reference.CursorFactory.CursorBitmap;
        // Inside the lambda a failed ASSERT leaves only the lambda; the checks after the press
        // still run.
        ASSERT_EQ(cursor.size(), want.size());
        // Seven probes along the diagonal, from one eighth to seven eighths of each side.
        for (int f = 1; f < 8; ++f) {
            const QPoint at(want.width() * f / 8, want.height() * f / 8);
            const QColor a = cursor.pixelColor(at), b = want.pixelColor(at);
            // The cursor has been through a pixmap, whose conversion can round translucent
            // colours, hence the small allowance over the summed differences.
            EXPECT_LE(std::abs(a.alpha() - b.alpha()) + std::abs(a.red() - b.red()) + std::abs(a.blue() - b.blue()), 4)
                << at.x() << "," << at.y();
        }
    });
    QTest::mousePress(dialog.Preview(), Qt::LeftButton, {}, dialog.Preview()->PictureRect().center());
    // Without this check a press that starts no drag would pass, since the handler's expectations
    // would never run.
    EXPECT_TRUE(started);
    EXPECT_EQ(dialog.Provider().Effect(), Qt::MoveAction);
    EXPECT_EQ(dialog.PreviewPicture(), movePicture);
}
