// The dialog frame: banner, content and bar in place, Enter and Escape.
#include <gmock/gmock.h>

#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "shell/ribbons/banner_command_dialog.h"
#include "shell/ribbons/ribbon_setup.h"

using namespace karvolin::windows::forms::ribbons;
using ::pellumo::platform::DialogResult;

namespace {

// A dialog shaped like the application's: one field in the content panel and
// a button in the bar's left panel.
class SampleDialog : public BannerCommandDialog {
public:
    SampleDialog() {
        resize(492, 456);
        bannerControl->SetTitle("Servers");
        bannerControl->SetDescription("Relay servers used in turn.");
        panelContent->SetBackColor(Qt::white);
        field = new QLineEdit(panelContent);
        field->setGeometry(20, 20, 200, 22);
        extra = new karvolin::windows::forms::KButton(commandBottomBar->LeftPanel());
        extra->resize(75, 23);
        extra->setText("Add");
    }
    QLineEdit* field;
    karvolin::windows::forms::KButton* extra;
};

}  // namespace

TEST(BannerCommandDialog, PartsFillTheClientArea) {
    SampleDialog d;
    d.Show();
    EXPECT_EQ(d.Banner()->geometry(), QRect(0, 0, 492, 70));
    EXPECT_EQ(d.Content()->geometry(), QRect(0, 70, 492, 333));
    EXPECT_EQ(d.Bar()->geometry(), QRect(0, 403, 492, 53));
    EXPECT_EQ(d.AcceptButton(), d.Bar()->OKButton());
    EXPECT_EQ(d.CancelButton(), d.Bar()->CancelButton());
    d.resize(450, 321);
    EXPECT_EQ(d.Bar()->geometry(), QRect(0, 268, 450, 53));
    EXPECT_EQ(d.Content()->height(), 198);
    // Tiny sizes give no negative parts.
    d.resize(40, 40);
    EXPECT_GE(d.Content()->height(), 0);
    d.Close();
}

TEST(BannerCommandDialog, EnterInAFieldConfirmsAndEscapeCancels) {
    RibbonSetup::Setup();
    EXPECT_TRUE(RibbonSetup::IsSetUp());
    for (auto [key, result] : {std::pair{Qt::Key_Return, DialogResult::OK}, {Qt::Key_Escape, DialogResult::Cancel}}) {
        SampleDialog d;
        QTimer::singleShot(0, &d, [&d, key = key] {
            d.field->setFocus();
            QTest::keyClick(d.field, key);
        });
        EXPECT_EQ(d.ShowDialog(), result);
    }
}

TEST(BannerCommandDialog, ADialogMayDropTheAcceptButton) {
    SampleDialog d;
    d.SetAcceptButton(nullptr);
    bool clicked = false;
    QObject::connect(d.Bar()->OKButton(), &QAbstractButton::clicked, [&] { clicked = true; });
    d.Show();
    QTest::keyClick(d.field, Qt::Key_Return);
    EXPECT_FALSE(clicked);
    EXPECT_TRUE(d.isVisible());
    d.Close();
}

TEST(BannerControl, PaintsTitleOverAGradientAndThePictureAtTheRight) {
    BannerControl b;
    b.resize(400, 70);
    b.SetTitle("Title");
    QImage pic(48, 48, QImage::Format_ARGB32_Premultiplied);
    pic.fill(QColor(200, 0, 0));
    b.SetImage(pic);
    const QImage shot = b.grab().toImage();
    EXPECT_EQ(shot.pixelColor(b.ImageRect().center()), QColor(200, 0, 0));
    EXPECT_GT(shot.pixelColor(200, 2).red(), 245);                         // white at the top
    EXPECT_LT(shot.pixelColor(200, 66).red(), shot.pixelColor(200, 2).red());  // blue-ish below
    bool titleInk = false;
    const QRect t = b.TitleRect();
    for (int x = t.left(); x < t.left() + 60; ++x)
        for (int y = t.top(); y < t.bottom(); ++y)
            titleInk |= shot.pixelColor(x, y).blue() > shot.pixelColor(x, y).red() + 60;
    EXPECT_TRUE(titleInk);
}
