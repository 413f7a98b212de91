// The placeholder painter, the enumeration drop-down's keys, and the
// toolkit-wide design-mode switch.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QListWidget>
#include <QPainter>
#include <QTest>

#include "toolkit/controls/popups/pool_picker.h"
#include "toolkit/controls/utilities/design_mode.h"
#include "toolkit/design/design_placeholder_painter.h"
#include "toolkit/design/enum_list_editor.h"

using namespace karvolin::windows::forms;

namespace {

// Row bands holding text (pixels clearly darker than the ground) inside the border.
int TextBands(const QImage& image) {
    // Counts the changes from a row without dark pixels to a row with one. Rows light, dark, dark,
    // light, dark give 2. Three pixels are left out on each side so that the border is not read as
    // text.
    int bands = 0;
    bool inBand = false;
    for (int y = 3; y < image.height() - 3; ++y) {
        bool dark = false;
        // Stops at the first dark pixel, since one is enough to make the row part of a band.
        for (int x = 3; x < image.width() - 3 && !dark; ++x)
            dark = image.pixelColor(x, y).red() < 160;
        if (dark && !inBand)
            ++bands;
        // Remembered for the next row, so a line of text several rows high counts once.
        inBand = dark;
    }
    return bands;
}

}  // namespace

TEST(DesignPlaceholderPainter, GroundBorderAndOneLinePerBinding) {
    // Names without descenders, so that lines never touch.
    const QList<QList<DesignBinding>> cases{
        {},
        {{QStringLiteral("Text"), QStringLiteral("Title")}},
        {{QStringLiteral("Text"), QStringLiteral("Title")},
         {QStringLiteral("Checked"), QStringLiteral("IsDone")},
         {QStringLiteral("Enabled"), QStringLiteral("CanEdit")}},
    };
    for (const auto& bindings : cases) {
        SCOPED_TRACE(bindings.size());
        QImage image(320, 160, QImage::Format_ARGB32);
        // Filled with black first, so a spot the painter leaves out shows up as neither border nor
        // ground.
        image.fill(Qt::black);
        QPainter p(&image);
        DesignPlaceholderPainter::Paint(p, image.rect(), QColor(255, 0, 0), QStringLiteral("recordView"), bindings);
        p.end();
        // The border is three pixels wide on all four sides: 0 to 2 and, counted from the far
        // edge, 317 to 319 across. The pixel at 3 checked below is already ground.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(image.pixelColor(i, 80), QColor(255, 0, 0)) << i;
            EXPECT_EQ(image.pixelColor(319 - i, 80), QColor(255, 0, 0)) << i;
            EXPECT_EQ(image.pixelColor(160, i), QColor(255, 0, 0)) << i;
            EXPECT_EQ(image.pixelColor(160, 159 - i), QColor(255, 0, 0)) << i;
        }
        EXPECT_EQ(image.pixelColor(3, 80), DesignPlaceholderPainter::Background());
        EXPECT_EQ(image.pixelColor(6, 6), DesignPlaceholderPainter::Background());
        // One line for the name and one for each binding, so the three cases give 1, 2 and 4. The
        // count is taken both from the painted image and from Lines.
        EXPECT_EQ(TextBands(image), 1 + bindings.size());
        EXPECT_EQ(DesignPlaceholderPainter::Lines(QStringLiteral("recordView"), bindings).size(), 1 + bindings.size());
    }
}

TEST(EnumListEditor, KeysAndClicksCommitOrRestore) {
    const QMetaEnum shapes = QMetaEnum::fromType<QFrame::Shape>();
    QWidget anchor;
    anchor.setGeometry(100, 100, 120, 24);
    anchor.show();
    const struct {
        const char* name;
        QList<Qt::Key> keys;
        int click;  // a row to click instead of the last key, or -1
        int value;
        bool committed;
    } cases[] = {
        {"down, enter", {Qt::Key_Down, Qt::Key_Return}, -1, QFrame::Panel, true},
        {"up, keypad enter", {Qt::Key_Up, Qt::Key_Enter}, -1, QFrame::NoFrame, true},
        {"down twice, escape", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Escape}, -1, QFrame::Box, false},
        {"click", {}, 3, QFrame::WinPanel, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts at Box, which is row 1 of the list. Down therefore leads to Panel in
        // row 2, Up to NoFrame in row 0, and the clicked row 3 is WinPanel.
        EnumListEditor editor(shapes, QFrame::Box);
        // No shape has the value -1, so it stays as the sign that ValueCommitted was not emitted.
        int committed = -1;
        QObject::connect(&editor, &EnumListEditor::ValueCommitted, [&](int v) { committed = v; });
        editor.Show(&anchor);
        QListWidget* list = editor.List();
        ASSERT_TRUE(editor.DropDown()->isVisible());
        ASSERT_EQ(list->count(), shapes.keyCount());
        EXPECT_EQ(list->currentItem()->text(), QStringLiteral("Box"));
        EXPECT_EQ(list->height(), EnumListEditor::ItemHeight * shapes.keyCount());
        EXPECT_EQ(list->visualItemRect(list->item(1)).height(), EnumListEditor::ItemHeight);
        for (Qt::Key key : c.keys)
            QTest::keyClick(list, key);
        if (c.click >= 0)
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(c.click)).center());
        // Enter, Escape and a click all close the drop-down. Escape alone leaves the starting
        // value in place and emits nothing, even after the selection has moved two rows.
        EXPECT_FALSE(editor.DropDown()->isVisible());
        EXPECT_EQ(editor.Value(), c.value);
        EXPECT_EQ(editor.Committed(), c.committed);
        EXPECT_EQ(committed, c.committed ? c.value : -1);
    }
}

TEST(DesignMode, OffUnlessSetAndReadByPickers) {
    EXPECT_FALSE(DesignMode::IsOn());
    {
        // The switch holds for the life of this object and is back to off once the block ends. A
        // picker made inside the block reads on, one made after it reads off.
        DesignMode::Scope on(true);
        EXPECT_TRUE(DesignMode::IsOn());
        PoolPicker picker;
        EXPECT_TRUE(picker.DesignMode());
    }
    EXPECT_FALSE(DesignMode::IsOn());
    PoolPicker picker;
    EXPECT_FALSE(picker.DesignMode());
}
