// Labels, link labels, the link button, the mirror control, the tag switch
// panel and the new-window browser.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include "tests/support/temp_dir.h"
#include "tests/toolkit/controls/panels/widget_probe.h"
#include "toolkit/controls/labels/ellipsis_label.h"
#include "toolkit/controls/labels/labels.h"
#include "toolkit/controls/labels/link_controls.h"
#include "toolkit/controls/labels/mirror_control.h"
#include "toolkit/controls/labels/small_controls.h"

using namespace karvolin::windows::forms;
using pellumo::testing::Picture;
using pellumo::testing::Spin;

TEST(ControlLabel, CountsTheCharactersOfTheWatchedControl) {
    QWidget form;
    auto* edit = new QLineEdit(&form);
    auto* label = new ControlLabel(&form);
    label->SetControl(edit);
    EXPECT_EQ(label->text(), "");
    form.show();
    edit->setFocus();
    QTest::keyClicks(edit, "abc");
    EXPECT_EQ(label->text(), "3");
    edit->clear();
    EXPECT_EQ(label->text(), "");

    // Another kind of text control, and moving away from the first.
    auto* plain = new QPlainTextEdit(&form);
    label->SetControl(plain);
    plain->setPlainText("hello");
    EXPECT_EQ(label->text(), "5");
    edit->setText("changes nothing now");
    EXPECT_EQ(label->text(), "5");
    label->SetControl(nullptr);
    EXPECT_EQ(label->text(), "");
}

TEST(OutlineLabel, AZeroBorderDrawsFilledTextWithoutOutline) {
    auto redPixels = [](float thickness) {
        OutlineLabel label;
        label.setText("WWW");
        QFont f = label.font();
        f.setPointSize(20);
        label.setFont(f);
        label.resize(120, 50);
        label.setAlignment(Qt::AlignCenter);
        QPalette pal = label.palette();
        pal.setColor(QPalette::WindowText, Qt::black);
        label.setPalette(pal);
        label.SetBorderColor(Qt::red);
        label.SetBorderThickness(thickness);
        const QImage shot = Picture(&label);
        int red = 0, dark = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                red += c.red() > 150 && c.green() < 100;
                dark += c.red() < 60 && c.green() < 60;
            }
        }
        return std::pair{red, dark};
    };
    const auto [noOutlineRed, noOutlineDark] = redPixels(0);
    EXPECT_EQ(noOutlineRed, 0);
    EXPECT_GT(noOutlineDark, 20);
    EXPECT_GT(redPixels(2).first, 20);
}

TEST(AutoHeightLabel, HeightFollowsTheWrappedText) {
    AutoHeightLabel label;
    label.resize(80, 10);
    label.SetText("one line");
    const int one = label.height();
    label.SetText("a text long enough to wrap over several lines at this width");
    EXPECT_GT(label.height(), 2 * one);
}

TEST(AutoFitLabel, TheFittedSizeGrowsWithTheAreaWithinTheLimits) {
    const QFont font;
    const float small = AutoFitLabel::FitFontSize(font, "Fit me", QSize(60, 20), 6, 50);
    const float large = AutoFitLabel::FitFontSize(font, "Fit me", QSize(400, 200), 6, 50);
    EXPECT_LT(small, large);
    EXPECT_LE(large, 50);
    EXPECT_FLOAT_EQ(AutoFitLabel::FitFontSize(font, "Fit me", QSize(1, 1), 6, 50), 6);
}

// Mend: the URL label opens only web and mail addresses; anything else
// (programs, local files, scripts) is never handed to the desktop.
TEST(UrlLinkLabel, AClickOpensOnlyWebAndMailAddresses) {
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {{"https://example.org/news", true},
                          {"http://example.org", true},
                          {"mailto:someone@example.org", true},
                          {"HTTPS://EXAMPLE.ORG", true},
                          {"file:///usr/bin/xterm", false},
                          {"/usr/bin/xterm", false},
                          {"xterm", false},
                          {"javascript:alert(1)", false},
                          {"ftp://example.org/file", false},
                          {"http://", false},
                          {"mailto:", false},
                          {"", false}};
    for (const Case& c : cases) {
        UrlLinkLabel label;
        label.setText("link");
        label.resize(60, 20);
        label.SetUrl(QString::fromLatin1(c.url));
        QList<QUrl> opened;
        label.Opener = [&opened](const QUrl& url) {
            opened << url;
            return true;
        };
        QSignalSpy clicked(&label, &TransparentLinkLabel::LinkClicked);
        label.show();
        QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(10, 10));
        EXPECT_EQ(clicked.count(), 1) << c.url;
        EXPECT_EQ(opened.size(), c.opened ? 1 : 0) << c.url;
        QTest::keyClick(&label, Qt::Key_Return);
        EXPECT_EQ(opened.size(), c.opened ? 2 : 0) << c.url;
    }
}

TEST(LinkButton, ClickOnlyInContentIgnoresTheMargin) {
    QWidget form;
    auto* button = new LinkButton(&form);
    button->setGeometry(0, 0, 200, 40);
    button->SetText("Go");
    button->SetClickOnlyInContent(true);
    form.show();
    Spin();
    QSignalSpy clicked(button, &LinkButton::Clicked);
    const QRect content = button->ContentRectangle();
    ASSERT_TRUE(QRect(0, 0, 200, 40).contains(content));
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(3, 20));
    EXPECT_EQ(clicked.count(), 0);
    QTest::mouseMove(button, content.center());
    EXPECT_TRUE(button->IsHot());
    EXPECT_EQ(button->State(), ButtonElementState::Hot);
    QTest::mouseClick(button, Qt::LeftButton, {}, content.center());
    EXPECT_EQ(clicked.count(), 1);
    QTest::mouseMove(button, QPoint(3, 20));
    EXPECT_FALSE(button->IsHot());

    // Without hot tracking no click is passed on.
    button->SetHotTracking(false);
    QTest::mouseClick(button, Qt::LeftButton, {}, content.center());
    EXPECT_EQ(clicked.count(), 1);
    // Without ClickOnlyInContent the button stays normal unless told.
    LinkButton plain;
    EXPECT_EQ(plain.State(), ButtonElementState::Normal);
    plain.SetIsHot(true);
    EXPECT_EQ(plain.State(), ButtonElementState::Hot);
}

namespace {

// Counts its paints.
class PaintCounter : public QWidget {
public:
    using QWidget::QWidget;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        QPainter p(this);
        p.fillRect(rect(), QColor(200, 0, 0));
        p.fillRect(QRect(0, 0, width(), height() / 4), QColor(0, 0, 200));
    }
};

}  // namespace

TEST(MirrorControl, ShowsBelowItsTargetAndHidesWithIt) {
    QWidget form;
    form.resize(300, 300);
    auto* target = new PaintCounter(&form);
    target->setGeometry(20, 30, 100, 40);
    auto* mirror = new MirrorControl(&form);
    mirror->SetTarget(target);
    form.show();
    Spin();
    EXPECT_EQ(mirror->geometry(), QRect(20, 70, 100, 40));
    EXPECT_TRUE(mirror->isVisible());
    target->hide();
    EXPECT_FALSE(mirror->isVisible());
    target->move(50, 60);
    target->show();
    EXPECT_TRUE(mirror->isVisible());
    EXPECT_EQ(mirror->geometry(), QRect(50, 100, 100, 40));

    // The reflection is the target upside down, fading out downwards: the
    // target's blue top band is at the mirror's top.
    const QImage& r = mirror->Reflection();
    ASSERT_FALSE(r.isNull());
    const QColor top = r.pixelColor(50, 1);
    const QColor upper = r.pixelColor(50, 35);
    EXPECT_GT(top.red(), top.blue());
    EXPECT_GT(top.alpha(), upper.alpha());
    EXPECT_GT(upper.blue(), upper.red());
}

// The grab repaints the target; that paint must not count as a change of
// the target, or the mirror would grab again without end.
TEST(MirrorControl, ItsOwnGrabDoesNotStartAnotherOne) {
    QWidget form;
    form.resize(300, 300);
    auto* target = new PaintCounter(&form);
    target->setGeometry(20, 30, 100, 40);
    auto* mirror = new MirrorControl(&form);
    mirror->SetTarget(target);
    form.show();
    Spin(10);
    const int grabs = mirror->GrabCount();
    Spin(20);
    EXPECT_EQ(mirror->GrabCount(), grabs);
    EXPECT_TRUE(mirror->HasReflection());

    // A real change of the target drops the reflection; it is made once more.
    target->update();
    Spin(10);
    EXPECT_EQ(mirror->GrabCount(), grabs + 1);
    Spin(20);
    EXPECT_EQ(mirror->GrabCount(), grabs + 1);
}

TEST(TagSwitchPanel, ShowsOnlyTheChildrenTaggedWithTheSelectedItem) {
    TagSwitchPanel panel;
    auto* a = new QWidget(&panel);
    auto* b = new QWidget(&panel);
    auto* c = new QWidget(&panel);
    TagSwitchPanel::SetTag(a, 1);
    TagSwitchPanel::SetTag(b, 2);
    TagSwitchPanel::SetTag(c, 1);
    panel.show();
    panel.SetSelectedItem(1);
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(b->isVisible());
    EXPECT_TRUE(c->isVisible());
    panel.SetSelectedItem(2);
    EXPECT_FALSE(a->isVisible());
    EXPECT_TRUE(b->isVisible());
}

namespace {

struct BrowserPages {
    pellumo::testing::TempDir dir;
    QString first, second;
    BrowserPages() {
        const QDir d(QString::fromStdString(dir.path()));
        first = d.filePath("first.html");
        second = d.filePath("second.html");
        Write(first, "<p>first <a href=\"second.html\">next</a> <a href=\"https://example.org/\">web</a>"
                     "<img src=\"https://example.org/pixel.png\"></p>");
        Write(second, "<p>second page</p>");
    }
    static void Write(const QString& path, const char* html) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(html);
    }
};

}  // namespace

TEST(NewWindowWebBrowser, WithoutSubscribersItFollowsLocalLinksOnly) {
    BrowserPages pages;
    NewWindowWebBrowser browser;
    browser.resize(300, 200);
    browser.setSource(QUrl::fromLocalFile(pages.first));
    EXPECT_TRUE(browser.toPlainText().contains("first"));
    emit browser.anchorClicked(QUrl("https://example.org/"));
    EXPECT_TRUE(browser.toPlainText().contains("first"));
    emit browser.anchorClicked(QUrl("second.html"));
    EXPECT_TRUE(browser.toPlainText().contains("second page"));
    // Nothing remote is ever loaded.
    EXPECT_FALSE(browser.loadResource(QTextDocument::ImageResource, QUrl("https://example.org/pixel.png")).isValid());
    EXPECT_FALSE(NewWindowWebBrowser::IsLocalAddress(QUrl("//example.org/x")));
}

TEST(NewWindowWebBrowser, SubscribersReceiveEveryNewWindowRequest) {
    BrowserPages pages;
    NewWindowWebBrowser browser;
    browser.setSource(QUrl::fromLocalFile(pages.first));
    QList<QUrl> requested;
    browser.NewWindowRequested.Add([&requested](QObject*, NewWindowEventArgs& e) {
        requested << e.Uri;
        e.Cancel = true;
    });
    emit browser.anchorClicked(QUrl("second.html"));
    emit browser.anchorClicked(QUrl("https://example.org/"));
    ASSERT_EQ(requested.size(), 2);
    EXPECT_EQ(requested.at(1), QUrl("https://example.org/"));
    EXPECT_TRUE(browser.toPlainText().contains("first"));
}

TEST(EllipsisLabel, ShortensToItsWidthAndKeepsTheFullTextAsToolTip) {
    EllipsisLabel label;
    label.resize(90, 20);
    label.show();
    const QString full = QStringLiteral("/home/user/campaigns/spring-newsletter.xml");
    label.SetText(full);
    EXPECT_FALSE(label.IsEllipsed());
    QSignalSpy changed(&label, &EllipsisLabel::AutoEllipsisChanged);
    label.SetAutoEllipsis(EllipsisFormat::Middle);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(label.IsEllipsed());
    EXPECT_EQ(label.FullText(), full);
    EXPECT_EQ(label.toolTip(), full);
    EXPECT_LE(QFontMetrics(label.font()).horizontalAdvance(label.DisplayText()), 90);
    EXPECT_TRUE(label.DisplayText().startsWith(QStringLiteral("/h")));
    EXPECT_TRUE(label.DisplayText().endsWith(QStringLiteral("xml")));
    // Wide enough again, the whole text shows.
    label.resize(600, 20);
    EXPECT_FALSE(label.IsEllipsed());
    label.SetAutoEllipsis(EllipsisFormat::Middle);
    EXPECT_EQ(changed.count(), 1);
}
