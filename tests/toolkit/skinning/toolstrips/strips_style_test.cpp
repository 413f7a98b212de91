// The application style over real strips: menus, tool bars, menu bars and
// status bars grabbed and probed under the manager's renderer and under
// others; the painter left as found; widgets with a style of their own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QProgressBar>
#include <QSizeGrip>
#include <QStyleFactory>
#include <QStyleOption>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "tests/toolkit/skinning/toolstrips/strip_test_support.h"
#include "toolkit/skinning/toolstrips/glossy_tool_strip_renderers.h"
#include "toolkit/skinning/toolstrips/office_tool_strip_renderer.h"
#include "toolkit/skinning/toolstrips/tool_strip_items.h"
#include "toolkit/skinning/toolstrips/tool_strip_style.h"
#include "toolkit/skinning/toolstrips/tool_strip_system_renderer.h"

using namespace striptest;

namespace {

// Shared setup for tests that draw through the application's style. The style is installed once
// for the suite, while the manager's renderer is global state that single tests replace, so it is
// set back after each test. Without that a custom renderer would leak into the next test that
// expects the professional one.
class StripStyleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ToolStripStyle::InstallApplicationStyle(); }
    void TearDown() override { ToolStripManager::SetRenderMode(ToolStripRenderMode::Professional); }
};

// Lets pending show, layout and paint events run. Handling one event can post another, so several
// rounds are made; the fixed number keeps the wait bounded even if something goes on posting
// events.
void Settle() {
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

QImage Icon(const QColor& c) {
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(c);
    return img;
}

// Sum of the differences in red, green and blue, from 0 to 765; alpha is ignored. For example,
// (227, 239, 255) and white are 28 + 16 + 0 = 44 apart. It serves where blending or a gradient
// rules out an exact match.
int Distance(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// Looks for one pixel of exactly this colour, so text is found only if some pixel is not blended
// with its background. The right and bottom of a QRect are inclusive, hence the <= in both loops;
// an empty rectangle gives false.
bool Contains(const QImage& img, const QRect& r, const QColor& c) {
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (img.pixelColor(x, y) == c)
                return true;
    return false;
}

// Everything of a painter's state that a step could leave changed.
struct PainterState {
    QPen pen;
    QBrush brush;
    QFont font;
    QTransform transform;
    // Kept apart from the region, because a painter can have clipping switched off, which the
    // region alone does not show.
    bool clipping;
    QRegion clip;
    qreal opacity;
    QPainter::RenderHints hints;
    QPainter::CompositionMode mode;
    Qt::BGMode bgMode;
    // Copies the values, so the snapshot does not change with the painter. A field added to this
    // struct must also be set here and compared in operator==, or a change to it goes unnoticed.
    explicit PainterState(const QPainter& p)
        : pen(p.pen()),
          brush(p.brush()),
          font(p.font()),
          transform(p.worldTransform()),
          clipping(p.hasClipping()),
          clip(p.clipRegion()),
          opacity(p.opacity()),
          hints(p.renderHints()),
          mode(p.compositionMode()),
          bgMode(p.backgroundMode()) {}
    bool operator==(const PainterState& o) const {
        return pen == o.pen && brush == o.brush && font == o.font && transform == o.transform &&
               clipping == o.clipping && clip == o.clip && opacity == o.opacity && hints == o.hints &&
               mode == o.mode && bgMode == o.bgMode;
    }
};

// A popup menu with one item of each sort that a renderer treats differently. The menu member is
// declared first, so it is already constructed when the constructor body passes its address to the
// items.
struct Menu {
    ToolStripDropDownMenu menu;
    ToolStripMenuItem* checked;
    ToolStripMenuItem* indeterminate;
    ToolStripMenuItem* disabled;
    QAction* separator;
    ToolStripMenuItem* plain;
    Menu() {
        checked = new ToolStripMenuItem(QStringLiteral("Checked"), &menu);
        checked->SetCheckState(CheckState::Checked);
        indeterminate = new ToolStripMenuItem(QStringLiteral("Some"), &menu);
        indeterminate->SetCheckState(CheckState::Indeterminate);
        disabled = new ToolStripMenuItem(QStringLiteral("Disabled item"), &menu);
        disabled->setEnabled(false);
        plain = new ToolStripMenuItem(QStringLiteral("Plain"), &menu);
        plain->SetImage(Icon(QColor(0, 160, 0)));
        menu.addAction(checked);
        menu.addAction(indeterminate);
        menu.addAction(disabled);
        separator = menu.addSeparator();
        menu.addAction(plain);
    }
    // The menu has to be shown before it is grabbed, and the caller should ask for action
    // geometries after this call, when the layout is done. The menu stays open; the caller hides
    // it.
    QImage Grab() {
        menu.popup(QPoint(100, 100));
        Settle();
        return menu.grab().toImage();
    }
};

}  // namespace

TEST_F(StripStyleTest, MenuItemsAreDrawnByTheMenusRenderer) {
    struct Case {
        const char* name;
        // A null renderer leaves the menu without one of its own, so the row tests the fallback to
        // the manager.
        std::shared_ptr<ProfessionalToolStripRenderer> renderer;  // null: the manager's
        QColor check, mark, disabledText, separator, face, border;
    };
    // A default table is the source of the expected colours in the manager's row, so that row
    // holds as long as the manager's renderer uses the table's defaults.
    const ProfessionalColorTable palette;
    const Case cases[] = {
        {"manager (professional, palette defaults)", nullptr, palette.CheckBackground(), QColor(0, 0, 0),
         QApplication::palette().color(QPalette::Disabled, QPalette::WindowText), palette.SeparatorDark(),
         palette.ToolStripDropDownBackground(), palette.MenuBorder()},
        {"office", std::make_shared<OfficeToolStripRenderer>(), QColor(255, 227, 149), QColor(66, 75, 138),
         QColor(167, 167, 167), QColor(197, 197, 197), QColor(250, 250, 250), QColor(134, 134, 134)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Menu m;
        // Set before the grab, so the menu is already laid out and painted with this renderer when
        // it is first shown.
        if (c.renderer)
            m.menu.SetRenderer(c.renderer);
        const QImage img = m.Grab();
        ASSERT_FALSE(img.isNull());
        const QRect checked = m.menu.actionGeometry(m.checked);
        const QRect some = m.menu.actionGeometry(m.indeterminate);
        const QRect disabled = m.menu.actionGeometry(m.disabled);
        const QRect separator = m.menu.actionGeometry(m.separator);
        // The rectangle is relative to the item, which is why the probes below add the item's own
        // position. One rectangle, computed from the checked item's size, also serves the
        // indeterminate item.
        const Rectangle image = ToolStripStyle::MenuImageRectangle(Size(checked.width(), checked.height()), false);
        // Check background beside the mark, the mark at the image's centre.
        EXPECT_EQ(img.pixelColor(checked.x() + image.X, checked.y() + image.Y + 1), c.check);
        EXPECT_EQ(img.pixelColor(some.x() + image.X, some.y() + image.Y + 1), c.check);
        // Offset 7 is next to the middle of a 16 pixel image. The distance allows for a mark whose
        // edge is blended with the check background.
        EXPECT_LT(Distance(img.pixelColor(some.x() + image.X + 7, some.y() + image.Y + 7), c.mark), 30);
        // The checked item's tick is there too (and not the indeterminate mark).
        EXPECT_NE(img.pixelColor(checked.x() + image.X + 7, checked.y() + image.Y + 7),
                  img.pixelColor(some.x() + image.X + 7, some.y() + image.Y + 7));
        // The disabled item's text in the disabled colour.
        EXPECT_TRUE(Contains(img, disabled.adjusted(ToolStripStyle::kMenuTextLeft, 0, 0, 0), c.disabledText));
        // The separator's dark line right of the image margin.
        EXPECT_EQ(img.pixelColor(separator.x() + 40, separator.y() + separator.height() / 2), c.separator);
        // Face right of the texts, the border at the left edge.
        EXPECT_EQ(img.pixelColor(checked.right() - 3, checked.center().y()), c.face);
        EXPECT_EQ(img.pixelColor(0, img.height() / 2), c.border);
        // Closes the popup before the next row opens another one at the same place.
        m.menu.hide();
    }
}

TEST_F(StripStyleTest, HoveredAndPressedToolBarButtonsUnderTwoRenderers) {
    for (bool office : {false, true}) {
        SCOPED_TRACE(office ? "office" : "manager");
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* bar = new ToolStrip(&window);
        layout->addWidget(bar);
        // The stretch takes up the spare height, so the bar keeps its own height at the top of the
        // window.
        layout->addStretch();
        bar->setIconSize(QSize(16, 16));
        auto* hot = new ToolStripButton(QStringLiteral("Hot"), bar);
        auto* down = new ToolStripButton(QStringLiteral("Down"), bar);
        auto* plain = new ToolStripButton(QStringLiteral("Plain"), bar);
        for (ToolStripButton* b : {hot, down, plain}) {
            b->SetImage(Icon(QColor(0, 0, 200)));
            bar->addAction(b);
        }
        // Both branches of the conditional must have one type, so the office renderer is wrapped
        // in a pointer to its base class. In the manager's round this object is never set on the
        // bar; it is used for its colour table, which supplies the expected values.
        auto renderer = office ? std::shared_ptr<ProfessionalToolStripRenderer>(new OfficeToolStripRenderer)
                               : std::make_shared<ProfessionalToolStripRenderer>();
        if (office)
            bar->SetRenderer(renderer);
        window.resize(300, 100);
        window.show();
        Settle();
        auto* hotButton = qobject_cast<QToolButton*>(bar->widgetForAction(hot));
        auto* downButton = qobject_cast<QToolButton*>(bar->widgetForAction(down));
        auto* plainButton = qobject_cast<QToolButton*>(bar->widgetForAction(plain));
        // widgetForAction gives a plain widget or null, and the cast gives null for anything but a
        // tool button, so the pointers are checked before use.
        ASSERT_TRUE(hotButton && downButton && plainButton);
        // Hover and press are set directly on the buttons. This needs no real pointer, whose
        // position a test cannot rely on, and lets one grab show both states side by side.
        hotButton->setAttribute(Qt::WA_UnderMouse, true);
        downButton->setDown(true);
        Settle();
        const QImage img = bar->grab().toImage();
        const QRect h = hotButton->geometry();
        const QRect d = downButton->geometry();
        const QRect p = plainButton->geometry();
        if (office) {
            // The same highlight as the renderer draws for the sets alone.
            auto reference = [&](const GradientItemColors& set, const QRect& r) {
                QImage ref = Sentinel(r.width(), r.height());
                Paint(ref, [&](Graphics& g) { OfficeToolStripRenderer::DrawGradientItem(g, Rectangle(0, 0, r.width(), r.height()), set); });
                return ref;
            };
            const QImage refHot = reference(OfficeToolStripRenderer::SelectedColors(), h);
            const QImage refDown = reference(OfficeToolStripRenderer::PressedColors(), d);
            // One point near the top edge, one near the left and one near the bottom: they avoid
            // the icon and text in the middle, which the reference does not have.
            for (const QPoint& probe : {QPoint(h.width() / 2, 1), QPoint(1, h.height() / 2), QPoint(h.width() / 2, h.height() - 2)}) {
                EXPECT_EQ(img.pixelColor(h.topLeft() + probe), refHot.pixelColor(probe));
                EXPECT_EQ(img.pixelColor(d.topLeft() + probe), refDown.pixelColor(probe));
            }
        } else {
            const ProfessionalColorTable& c = renderer->ColorTable();
            EXPECT_EQ(img.pixelColor(h.x(), h.center().y()), c.ButtonSelectedBorder());
            EXPECT_EQ(img.pixelColor(d.x(), d.center().y()), c.ButtonPressedBorder());
            // Halfway down, the colour should be near the gradient's middle one, but the exact row
            // depends on the button's height, so a small distance is allowed. x + 2 is inside the
            // border and left of the icon.
            EXPECT_LT(Distance(img.pixelColor(h.x() + 2, h.y() + h.height() / 2), c.ButtonSelectedGradientMiddle()), 8);
            EXPECT_LT(Distance(img.pixelColor(d.x() + 2, d.y() + d.height() / 2), c.ButtonPressedGradientMiddle()), 8);
        }
        // A button neither hot nor pressed shows the strip's face: as the
        // face just left of it.
        EXPECT_EQ(img.pixelColor(p.x() + 1, p.y() + 1), img.pixelColor(p.x() - 1, p.y() + 1));
        // Guards the comparison above: if the hot button were not highlighted either, the plain
        // button's match with the strip would prove nothing.
        EXPECT_NE(img.pixelColor(p.x() + 1, p.y() + 1), img.pixelColor(h.x() + 1, h.y() + 1));
    }
}

TEST_F(StripStyleTest, DropDownOfAMenuBarItemIsOpenAboveItsOwner) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // Without margins the bar fills the window's width from its top left corner.
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new MenuStrip(&window);
    bar->SetRenderer(std::make_shared<OfficeToolStripRenderer>());
    layout->addWidget(bar);
    layout->addStretch();
    // The first menu moves the second one's owner item away from the left end of the bar.
    bar->addMenu(QStringLiteral("&First"))->addAction(QStringLiteral("One"));
    QMenu* second = bar->addMenu(QStringLiteral("&Second item"));
    // The long text makes the drop-down wider than its owner item, so there is top border left to
    // probe to the right of the opening.
    second->addAction(QStringLiteral("A long item of the second menu"));
    window.resize(400, 200);
    window.show();
    Settle();
    const QRect item = bar->actionGeometry(second->menuAction());
    // A real click lets the menu bar open the drop-down itself, at its own position under the
    // item.
    QTest::mouseClick(bar, Qt::LeftButton, {}, item.center());
    Settle();
    ASSERT_TRUE(second->isVisible());
    // The menu takes the bar's renderer.
    EXPECT_EQ(ToolStripManager::RendererFor(second), bar->Renderer());
    const QImage img = second->grab().toImage();
    // Converts the owner's left edge into the menu's coordinates: the popup is a window, so its
    // geometry is in screen coordinates like the mapped point. An owner at screen x 140 over a
    // menu at 138 would give 2.
    const int ownerLeft = bar->mapToGlobal(item.topLeft()).x() - second->geometry().x();
    const QColor border(134, 134, 134);
    EXPECT_EQ(img.pixelColor(ownerLeft + item.width() / 2, 0), QColor(250, 250, 250));
    EXPECT_EQ(img.pixelColor(img.width() - 10, 0), border);
    EXPECT_EQ(img.pixelColor(0, img.height() / 2), border);
    // The owner item is drawn as the top of the open menu.
    const QImage barImage = bar->grab().toImage();
    EXPECT_EQ(barImage.pixelColor(item.center().x(), item.y()), border);
    // x + 4 is left of the item's text, so the probe sees the fill and not a letter.
    EXPECT_EQ(barImage.pixelColor(item.x() + 4, item.center().y()), QColor(245, 245, 245));
    second->hide();
}

TEST_F(StripStyleTest, EveryStepLeavesThePainterAsItFoundIt) {
    QMainWindow window;
    auto* bar = new MenuStrip;
    window.setMenuBar(bar);
    QMenu* menu = bar->addMenu(QStringLiteral("Menu"));
    menu->addAction(QStringLiteral("Item"));
    auto* tools = new ToolStrip;
    window.addToolBar(tools);
    auto* split = new ToolStripSplitButton(QStringLiteral("Split"), tools);
    auto* drop = new QMenu(&window);
    drop->addAction(QStringLiteral("x"));
    split->setMenu(drop);
    tools->addAction(split);
    tools->addAction(new ToolStripButton(QStringLiteral("Button"), tools));
    tools->addSeparator();
    auto* status = new StatusStrip;
    window.setStatusBar(status);
    window.resize(400, 300);
    window.show();
    Settle();
    QStyle* style = QApplication::style();
    ASSERT_TRUE(ToolStripStyle::IsInstalled());
    // The status bar creates the grip itself, so it has to be looked up among the children.
    auto* grip = status->findChild<QSizeGrip*>();
    QWidget* splitButton = tools->widgetForAction(split);
    QWidget* separator = nullptr;
    // Qt's separator widget has no public class, so it is recognised by its class name. The style
    // needs the real widget, since the separator is drawn for it and not for the bar.
    for (QWidget* w : tools->findChildren<QWidget*>())
        if (w->inherits("QToolBarSeparator"))
            separator = w;
    ASSERT_TRUE(grip && splitButton && separator);

    // The same steps run once under each of these renderers. The scoped trace below prints the
    // index into this list, so its order tells which renderer failed.
    const std::vector<std::shared_ptr<ToolStripRenderer>> renderers = {
        std::make_shared<ProfessionalToolStripRenderer>(), std::make_shared<ToolStripSystemRenderer>(),
        std::make_shared<OfficeToolStripRenderer>(),      std::make_shared<SkinToolStripRenderer>(),
        std::make_shared<GradientToolStripRenderer>(),    std::make_shared<PainterMenuRenderer>(),
        std::make_shared<ProfessionalButtonRenderer>(),   std::make_shared<GlassMenuRenderer>(),
    };
    QImage target(400, 300, QImage::Format_ARGB32);
    for (size_t r = 0; r < renderers.size(); ++r) {
        SCOPED_TRACE(r);
        // Set on the manager, because none of the strips here has a renderer of its own and they
        // follow the manager's.
        ToolStripManager::SetRenderer(renderers[r]);
        QPainter p(&target);
        // Each value set here differs from a new painter's default. A step that resets the painter
        // to defaults instead of restoring the caller's state would otherwise pass.
        p.setPen(QPen(Qt::red, 3));
        p.setBrush(Qt::green);
        QFont font = p.font();
        font.setPixelSize(13);
        font.setBold(true);
        p.setFont(font);
        p.translate(3, 4);
        p.setClipRect(QRect(0, 0, 380, 280));
        p.setOpacity(0.7);
        p.setRenderHint(QPainter::Antialiasing, true);
        const PainterState before(p);
        // Compares with the one snapshot taken before the first step. A change that one step
        // leaves behind therefore fails the later checks as well, and the first failure names the
        // step at fault.
        auto check = [&](const char* what) { EXPECT_TRUE(PainterState(p) == before) << what; };

        QStyleOptionMenuItem mi;
        mi.initFrom(menu);
        mi.rect = QRect(2, 2, 150, 22);
        // The tab separates the label from the shortcut. Together with the submenu type, the check
        // and the selection this makes a single call draw text, shortcut, arrow, check and
        // highlight.
        mi.text = QStringLiteral("Item\tCtrl+I");
        mi.menuItemType = QStyleOptionMenuItem::SubMenu;
        mi.checkType = QStyleOptionMenuItem::NonExclusive;
        mi.checked = true;
        mi.state |= QStyle::State_Selected;
        style->drawControl(QStyle::CE_MenuItem, &mi, &p, menu);
        check("menu item");
        // The same option is reused with its check and selection still set; just the type changes.
        mi.menuItemType = QStyleOptionMenuItem::Separator;
        style->drawControl(QStyle::CE_MenuItem, &mi, &p, menu);
        check("menu separator");
        QStyleOption frame;
        frame.initFrom(menu);
        style->drawPrimitive(QStyle::PE_PanelMenu, &frame, &p, menu);
        check("menu panel");
        style->drawPrimitive(QStyle::PE_FrameMenu, &frame, &p, menu);
        check("menu frame");
        style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &frame, &p, menu);
        check("menu arrow");
        QStyleOptionMenuItem bi;
        bi.initFrom(bar);
        bi.rect = bar->actionGeometry(menu->menuAction());
        bi.text = QStringLiteral("Menu");
        // Selected and sunken together describe an item whose menu is open.
        bi.state |= QStyle::State_Selected | QStyle::State_Sunken;
        style->drawControl(QStyle::CE_MenuBarItem, &bi, &p, bar);
        check("menu bar item");
        bi.rect = bar->rect();
        style->drawControl(QStyle::CE_MenuBarEmptyArea, &bi, &p, bar);
        check("menu bar empty area");
        QStyleOptionToolBar tb;
        tb.initFrom(tools);
        // initFrom copies the widget's general state but not the orientation of a tool bar, so it
        // is added by hand here and for the separator.
        tb.state |= QStyle::State_Horizontal;
        style->drawControl(QStyle::CE_ToolBar, &tb, &p, tools);
        check("tool bar");
        tb.rect = QRect(0, 0, 8, tools->height());
        style->drawPrimitive(QStyle::PE_IndicatorToolBarHandle, &tb, &p, tools);
        check("grip");
        QStyleOption sep;
        sep.initFrom(separator);
        sep.state |= QStyle::State_Horizontal;
        style->drawPrimitive(QStyle::PE_IndicatorToolBarSeparator, &sep, &p, separator);
        check("separator");
        QStyleOptionToolButton button;
        button.initFrom(splitButton);
        // Both halves of the split button are requested, with the menu half as the active one, so
        // the button part, the arrow part and their differing states are drawn in one call.
        button.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
        button.activeSubControls = QStyle::SC_ToolButtonMenu;
        button.features = QStyleOptionToolButton::MenuButtonPopup | QStyleOptionToolButton::HasMenu;
        button.state |= QStyle::State_MouseOver | QStyle::State_Sunken;
        button.text = QStringLiteral("Split");
        button.toolButtonStyle = Qt::ToolButtonTextBesideIcon;
        button.icon = QIcon(QPixmap::fromImage(Icon(Qt::blue)));
        button.iconSize = QSize(16, 16);
        style->drawComplexControl(QStyle::CC_ToolButton, &button, &p, splitButton);
        check("split button");
        QStyleOption panel;
        panel.initFrom(status);
        style->drawPrimitive(QStyle::PE_PanelStatusBar, &panel, &p, status);
        check("status bar");
        QStyleOptionSizeGrip sg;
        sg.initFrom(grip);
        style->drawControl(QStyle::CE_SizeGrip, &sg, &p, grip);
        check("size grip");
    }
}

// The manager gets the office renderer first, so a bar that follows the application's style is
// easy to tell from one that does not.
TEST_F(StripStyleTest, AWidgetWithAStyleOfItsOwnKeepsIt) {
    ToolStripManager::SetRenderer(std::make_shared<OfficeToolStripRenderer>());
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* ours = new QToolBar(&window);
    auto* own = new QToolBar(&window);
    // setStyle does not take ownership, so the test has to hold the style for as long as the bar
    // uses it.
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    own->setStyle(fusion.get());
    for (QToolBar* t : {ours, own}) {
        t->addAction(QStringLiteral("Action"));
        layout->addWidget(t);
    }
    window.show();
    Settle();
    // Ours: the office strip face at the top; the other keeps Fusion's own face.
    const QImage a = ours->grab().toImage();
    const QImage b = own->grab().toImage();
    // Ten pixels from the right end is clear of the action's text. The two limits lie well apart:
    // under 4 allows for a gradient next to the office colour, over 20 demands a clearly different
    // face.
    EXPECT_LT(Distance(a.pixelColor(a.width() - 10, 1), QColor(227, 239, 255)), 4);
    EXPECT_GT(Distance(b.pixelColor(b.width() - 10, 1), QColor(227, 239, 255)), 20);
    EXPECT_EQ(own->style(), fusion.get());
}

TEST_F(StripStyleTest, StripsFindTheirRenderer) {
    const auto manager = ToolStripManager::Renderer();
    ASSERT_TRUE(manager);
    EXPECT_TRUE(dynamic_cast<ProfessionalToolStripRenderer*>(manager.get()));
    // typeid of a reference to a polymorphic object gives its real type, so this accepts the plain
    // table and rejects one derived from it, which a dynamic_cast would let through.
    EXPECT_EQ(typeid(static_cast<ProfessionalToolStripRenderer&>(*manager).ColorTable()),
              typeid(ProfessionalColorTable));
    EXPECT_EQ(ToolStripManager::RenderMode(), ToolStripRenderMode::Professional);

    QWidget plainParent;
    QMenu context(&plainParent);
    // A context menu whose parent is not a strip has nothing to inherit from and ends at the
    // manager's renderer.
    EXPECT_EQ(ToolStripManager::RendererFor(&context), manager);

    MenuStrip bar;
    auto office = std::make_shared<OfficeToolStripRenderer>();
    bar.SetRenderer(office);
    EXPECT_EQ(bar.RenderMode(), ToolStripRenderMode::Custom);
    QMenu* top = bar.addMenu(QStringLiteral("Top"));
    QMenu* sub = top->addMenu(QStringLiteral("Sub"));
    EXPECT_EQ(ToolStripManager::RendererFor(top), office);
    // The submenu has no renderer and neither has its parent menu, so the lookup has to go up
    // through both to the bar.
    EXPECT_EQ(ToolStripManager::RendererFor(sub), office);
    ToolStripDropDownMenu* own = new ToolStripDropDownMenu(QStringLiteral("Own"), top);
    // A mode set on the menu itself wins over the bar it hangs from, which still has the office
    // renderer at this point.
    own->SetRenderMode(ToolStripRenderMode::System);
    EXPECT_TRUE(dynamic_cast<ToolStripSystemRenderer*>(ToolStripManager::RendererFor(own).get()));
    // Handing the bar back to the manager drops the office renderer for the menus below it too,
    // without touching them: they look it up anew and keep no copy.
    bar.SetRenderMode(ToolStripRenderMode::ManagerRenderMode);
    EXPECT_EQ(ToolStripManager::RendererFor(sub), manager);

    // The manager is the end of the lookup, so it cannot be told to follow the manager.
    EXPECT_THROW(ToolStripManager::SetRenderMode(ToolStripRenderMode::ManagerRenderMode), std::invalid_argument);
    auto custom = std::make_shared<OfficeToolStripRenderer>();
    ToolStripManager::SetRenderer(custom);
    EXPECT_EQ(ToolStripManager::RenderMode(), ToolStripRenderMode::Custom);
    EXPECT_EQ(ToolStripManager::RendererFor(&context), custom);
    // Null is accepted and means a return to the professional mode with a renderer in place, not a
    // manager without one.
    ToolStripManager::SetRenderer(nullptr);
    EXPECT_EQ(ToolStripManager::RenderMode(), ToolStripRenderMode::Professional);
    EXPECT_NE(ToolStripManager::Renderer(), custom);
}

// Needs no strip and no installed style, so it runs outside the fixture. It goes through
// setProperty on purpose: that call returns true for a declared property but false when it merely
// creates a dynamic one, so the assertion also proves the declaration.
TEST(ToolStripItems, PropertiesAreReadAndWrittenThroughTheMetaObject) {
    ToolStripMenuItem item(QStringLiteral("Item"));
    QSignalSpy stateChanges(&item, &ToolStripMenuItem::CheckStateChanged);
    ASSERT_TRUE(item.setProperty("checkState", QVariant::fromValue(ToolStripMenuItem::State::Indeterminate)));
    EXPECT_EQ(item.CheckState(), CheckState::Indeterminate);
    // Indeterminate counts as checked for the action underneath, which explains the next step: a
    // click on a checked item unchecks it.
    EXPECT_TRUE(item.isChecked());
    EXPECT_EQ(stateChanges.count(), 1);
    // A click toggles it off, and indeterminate is gone for good.
    item.trigger();
    EXPECT_EQ(item.CheckState(), CheckState::Unchecked);
    item.trigger();
    EXPECT_EQ(item.CheckState(), CheckState::Checked);
    // One signal for each change: to indeterminate, to unchecked, to checked.
    EXPECT_EQ(stateChanges.count(), 3);

    ToolStripButton button(QStringLiteral("B"));
    const QImage image = Icon(Qt::red);
    QSignalSpy imageChanges(&button, &ToolStripItem::ImageChanged);
    ASSERT_TRUE(button.setProperty("image", image));
    EXPECT_FALSE(button.icon().isNull());
    EXPECT_EQ(imageChanges.count(), 1);
    button.setProperty("image", image);
    EXPECT_EQ(imageChanges.count(), 1);  // unchanged: no signal
    button.setProperty("tag", 42);
    EXPECT_EQ(button.Tag().toInt(), 42);
    button.SetCheckOnClick(true);
    button.trigger();
    EXPECT_TRUE(button.isChecked());
    // indexOfProperty gives -1 for an unknown name and the resulting invalid property has no
    // notify signal, so a renamed property fails here as well.
    for (const char* name : {"image", "foreColor", "padding", "itemHeight", "tag"}) {
        const QMetaProperty p = button.metaObject()->property(button.metaObject()->indexOfProperty(name));
        EXPECT_TRUE(p.hasNotifySignal()) << name;
    }

    ToolStripProgressBar progress;
    // The maximum is set first, so the value 4 lies within the range when it is written.
    progress.SetMaximum(10);
    progress.setProperty("value", 4);
    EXPECT_EQ(progress.Value(), 4);
}

TEST_F(StripStyleTest, TheRenderersTextColourReachesTheItemsOfItsStrip) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* bar = new MenuStrip(&window);
    bar->SetRenderer(std::make_shared<GradientToolStripRenderer>());
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(20);
    bar->setFont(font);
    layout->addWidget(bar);
    // Full blocks give the text large solid areas, so the exact text colour appears in pixels that
    // are not blended. The menu item's text colour is left unset, so white has to come from the
    // renderer.
    QMenu* menu = bar->addMenu(QStringLiteral("\u2588\u2588"));
    window.show();
    Settle();
    EXPECT_EQ(bar->height(), 32);
    const QImage img = bar->grab().toImage();
    const QRect item = bar->actionGeometry(menu->menuAction());
    // On failure the message shows the colour at the item's centre, which helps to see what was
    // painted there instead.
    EXPECT_TRUE(Contains(img, item, QColor(Qt::white))) << img.pixelColor(item.center()).name().toStdString();
}

TEST_F(StripStyleTest, GlassContextMenuPaintsItsRoundedFaceAndItsItemsOnly) {
    GlassContextMenuStrip menu;
    QAction* first = menu.addAction(QStringLiteral("First item"));
    menu.addAction(QStringLiteral("Second item"));
    menu.popup(QPoint(50, 50));
    Settle();
    // Selects the item without a pointer, so the second item can serve as the unselected one in
    // the same grab.
    menu.setActiveAction(first);
    Settle();
    const QImage img = menu.grab().toImage();
    const QRect selected = menu.actionGeometry(first);
    const QRect other = menu.actionGeometry(menu.actions().at(1));
    // No rectangular face or frame of a renderer: the corner stays clear.
    EXPECT_EQ(img.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(img.pixelColor(0, img.height() / 2), QColor(134, 134, 134));
    EXPECT_EQ(img.pixelColor(img.width() - 4, other.center().y()), QColor(250, 250, 250));
    // The items are painted: the golden glass of the selected one, the texts.
    const QColor glass = img.pixelColor(selected.right() - 6, selected.center().y());
    EXPECT_GT(glass.red(), 240);
    EXPECT_LT(glass.blue(), 200);
    // The text may be black or the palette's window text colour; either shows that the items were
    // drawn over the face.
    EXPECT_TRUE(Contains(img, other.adjusted(ToolStripStyle::kMenuTextLeft, 0, 0, 0), QColor(Qt::black)) ||
                Contains(img, other.adjusted(ToolStripStyle::kMenuTextLeft, 0, 0, 0),
                         QApplication::palette().color(QPalette::WindowText)));
    menu.hide();
}

TEST_F(StripStyleTest, StatusLabelsOfAStatusStripAreItemsOfItsRenderer) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addStretch();
    auto* status = new StatusStrip(&window);
    status->SetRenderer(std::make_shared<OfficeToolStripRenderer>());
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(16);
    status->setFont(font);
    layout->addWidget(status);
    // Full blocks again, so the label contains unblended pixels of its text colour.
    auto* label = new ToolStripStatusLabel(QStringLiteral("\u2588\u2588"), status);
    status->addAction(label);
    window.resize(300, 80);
    window.show();
    Settle();
    QWidget* shown = status->WidgetForAction(label);
    ASSERT_NE(shown, nullptr);
    QImage img = status->grab().toImage();
    EXPECT_TRUE(Contains(img, shown->geometry(), QColor(21, 66, 139)));
    // Under the pointer a label stays flat: no button highlight.
    shown->setAttribute(Qt::WA_UnderMouse, true);
    // Setting the attribute does not itself ask for a repaint, so the label is updated explicitly
    // before the second grab.
    shown->update();
    Settle();
    img = status->grab().toImage();
    const QRect g = shown->geometry();
    // Compares the pixels just inside and just outside the label's left edge. A highlight would
    // put a border or fill on the inside alone.
    EXPECT_EQ(img.pixelColor(g.x() + 1, g.center().y()), img.pixelColor(g.x() - 1, g.center().y()));
    status->removeAction(label);
    EXPECT_EQ(status->WidgetForAction(label), nullptr);
    // A hosted control shows itself on the strip, and goes when removed.
    auto* progress = new ToolStripProgressBar(status);
    status->addAction(progress);
    // The strip shows the item's own progress bar and makes no second widget for it. The bar
    // becomes a child of the strip while it is hosted.
    EXPECT_EQ(status->WidgetForAction(progress), progress->ProgressBar());
    EXPECT_EQ(progress->ProgressBar()->parentWidget(), status);
    status->removeAction(progress);
    EXPECT_EQ(status->WidgetForAction(progress), nullptr);
    // After removal the item still gives access to its control, so the test can check that it is
    // hidden and not merely forgotten by the strip.
    EXPECT_FALSE(progress->ProgressBar()->isVisible());
}
