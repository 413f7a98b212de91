// Tool strips under every renderer and under every colour table of the
// professional renderer: a menu strip, a tool strip with a hot, a pressed
// and a checked button, a status strip and an open menu (checked,
// indeterminate, disabled, separator, sub-menu and a selected item).
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <vector>

#include "gallery/gallery_page.h"
#include "toolkit/skinning/toolstrips/glossy_tool_strip_renderers.h"
#include "toolkit/skinning/toolstrips/office_tool_strip_renderer.h"
#include "toolkit/skinning/toolstrips/tool_strip_items.h"
#include "toolkit/skinning/toolstrips/tool_strip_renderer_factory.h"
#include "toolkit/skinning/toolstrips/tool_strip_system_renderer.h"
#include "toolkit/skinning/toolstrips/tool_strips.h"

namespace karvolin::gallery {
namespace {

using namespace windows::forms;

// A renderer for one sample; null: the strips keep the manager's renderer.
struct Sample {
    QString title;
    // A factory rather than a finished renderer: SampleCell calls it once per cell, so the strips
    // of one cell share a renderer and different cells do not.
    std::function<std::shared_ptr<ToolStripRenderer>()> make;
    // Takes precedence over make: Apply does not look at the renderer when this is set.
    bool system = false;
    // Makes the sample's menu a GlassContextMenuStrip, which is left with its own renderer; the
    // strips beside it still get the one from make.
    bool glassMenu = false;
};

// Shape 0 is a circle, 1 a square and any other value a triangle, so the icons differ in form as
// well as in colour.
QImage SampleIcon(int shape, const QColor& color) {
    QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(color.darker(150));
    p.setBrush(color);
    if (shape == 0)
        p.drawEllipse(QRectF(2, 2, 12, 12));
    else if (shape == 1)
        p.drawRect(QRectF(2.5, 2.5, 11, 11));
    else
        p.drawPolygon(QPolygonF({QPointF(8, 2), QPointF(14, 14), QPointF(2, 14)}));
    return img;
}

// Gives one strip or menu the sample's look, with three outcomes: system mode, the given renderer,
// or no change when there is neither. The last case is how the first sample of the first page
// keeps the application's renderer. The shared pointer lets several hosts hold the same renderer.
void Apply(ToolStripRenderHost& host, const Sample& s, const std::shared_ptr<ToolStripRenderer>& r) {
    if (s.system)
        host.SetRenderMode(ToolStripRenderMode::System);
    else if (r)
        host.SetRenderer(r);
}

// Builds a menu that shows its item states side by side without being opened: an icon with a
// shortcut, checked, indeterminate, disabled and a sub-menu. The items are children of the menu
// and go with it.
ToolStripDropDownMenu* SampleMenu(const Sample& s, const std::shared_ptr<ToolStripRenderer>& r, QWidget* parent) {
    ToolStripDropDownMenu* menu = s.glassMenu ? new GlassContextMenuStrip(parent) : new ToolStripDropDownMenu(parent);
    // Shown in the page rather than as a pop-up.
    menu->setWindowFlags(Qt::Widget);
    if (!s.glassMenu)
        Apply(*menu, s, r);
    auto* open = new ToolStripMenuItem(QStringLiteral("&Open..."), menu);
    open->SetImage(SampleIcon(1, QColor(230, 180, 60)));
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    auto* checked = new ToolStripMenuItem(QStringLiteral("&Checked"), menu);
    checked->SetCheckState(CheckState::Checked);
    auto* some = new ToolStripMenuItem(QStringLiteral("&Indeterminate"), menu);
    some->SetCheckState(CheckState::Indeterminate);
    auto* disabled = new ToolStripMenuItem(QStringLiteral("&Disabled"), menu);
    disabled->setEnabled(false);
    for (QAction* a : std::initializer_list<QAction*>{open, checked, some})
        menu->addAction(a);
    menu->addSeparator();
    menu->addAction(disabled);
    auto* more = new ToolStripDropDownMenu(QStringLiteral("&More"), menu);
    more->addAction(QStringLiteral("Inside"));
    menu->addMenu(more);
    // Highlights Open... as if the pointer were on it, so the selected look is visible at once.
    // The item has to be in the menu by then.
    menu->setActiveAction(open);
    return menu;
}

// Lays out one sample: the title across both columns, the strips below it on the left and the menu
// on the right. The renderer is made once here and passed to every host in the cell; a sample
// without a factory yields null, which Apply accepts.
QWidget* SampleCell(const Sample& s, QWidget* parent) {
    const std::shared_ptr<ToolStripRenderer> renderer = s.make ? s.make() : nullptr;
    auto* cell = new QWidget(parent);
    auto* grid = new QGridLayout(cell);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(3);
    auto* title = new QLabel(s.title, cell);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    grid->addWidget(title, 0, 0, 1, 2);

    auto* strips = new QWidget(cell);
    auto* column = new QVBoxLayout(strips);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* menuStrip = new MenuStrip(strips);
    Apply(*menuStrip, s, renderer);
    for (const char* name : {"&File", "&Edit", "&View"})
        menuStrip->addMenu(QString::fromLatin1(name))->addAction(QStringLiteral("Item"));
    column->addWidget(menuStrip);

    auto* toolStrip = new ToolStrip(strips);
    toolStrip->setIconSize(QSize(16, 16));
    Apply(*toolStrip, s, renderer);
    std::vector<ToolStripButton*> buttons;
    const QColor colors[] = {QColor(70, 140, 220), QColor(230, 180, 60), QColor(90, 170, 90)};
    // The index picks both shape and colour: Button 1 is a blue circle, Button 2 a yellow square,
    // Button 3 a green triangle. The pointers are kept because two of these buttons get a forced
    // state below.
    for (int i = 0; i < 3; ++i) {
        auto* b = new ToolStripButton(QStringLiteral("Button %1").arg(i + 1), toolStrip);
        b->SetImage(SampleIcon(i, colors[i]));
        toolStrip->addAction(b);
        buttons.push_back(b);
    }
    toolStrip->addSeparator();
    auto* check = new ToolStripButton(QStringLiteral("Checked"), toolStrip);
    check->SetImage(SampleIcon(0, QColor(200, 80, 80)));
    check->SetCheckOnClick(true);
    check->setChecked(true);
    toolStrip->addAction(check);
    auto* drop = new ToolStripDropDownButton(QStringLiteral("Drop"), toolStrip);
    drop->SetImage(SampleIcon(2, QColor(120, 90, 200)));
    // An action does not take ownership of the menu set on it, so the strip is made the parent.
    auto* dropMenu = new ToolStripDropDownMenu(toolStrip);
    dropMenu->addAction(QStringLiteral("One"));
    drop->setMenu(dropMenu);
    toolStrip->addAction(drop);
    auto* split = new ToolStripSplitButton(QStringLiteral("Split"), toolStrip);
    split->SetImage(SampleIcon(1, QColor(60, 160, 160)));
    auto* splitMenu = new ToolStripDropDownMenu(toolStrip);
    splitMenu->addAction(QStringLiteral("Two"));
    split->setMenu(splitMenu);
    toolStrip->addAction(split);
    column->addWidget(toolStrip);
    // A hot and a pressed button, as under the pointer.
    if (auto* hot = qobject_cast<QToolButton*>(toolStrip->widgetForAction(buttons[0])))
        hot->setAttribute(Qt::WA_UnderMouse, true);
    // setDown changes the look alone; it does not emit a click.
    if (auto* down = qobject_cast<QToolButton*>(toolStrip->widgetForAction(buttons[1])))
        down->setDown(true);

    auto* status = new StatusStrip(strips);
    Apply(*status, s, renderer);
    status->addAction(new ToolStripStatusLabel(QStringLiteral("Ready"), status));
    status->setSizeGripEnabled(true);
    status->setFixedHeight(22);
    column->addWidget(status);
    // Keeps the three strips together at the top when the menu beside them is taller.
    column->addStretch();
    strips->setMinimumWidth(420);
    grid->addWidget(strips, 1, 0);
    grid->addWidget(SampleMenu(s, renderer, cell), 1, 1, Qt::AlignTop);
    grid->setColumnStretch(0, 1);
    return cell;
}

class ToolStripsPage : public QWidget {
public:
    // Puts one cell in each row. The samples are read only while the constructor runs, so the
    // temporary vectors passed by the page factories below are enough.
    explicit ToolStripsPage(const std::vector<Sample>& samples) {
        auto* grid = new QGridLayout(this);
        grid->setContentsMargins(4, 4, 4, 4);
        grid->setSpacing(6);
        for (int i = 0; i < int(samples.size()); ++i)
            grid->addWidget(SampleCell(samples[i], this), i, 0);
        // The stretch goes to the empty row after the last sample: with four samples in rows 0 to
        // 3 it is row 4, which takes the spare height so that the cells stay compact.
        grid->setRowStretch(int(samples.size()), 1);
    }
};

// Returns a factory for a default-constructed renderer of type T; each call of it makes a new one.
template <typename T>
std::function<std::shared_ptr<ToolStripRenderer>()> Make() {
    return [] { return std::make_shared<T>(); };
}

// Like Make, but for a renderer chosen by colour table. The type is captured by value, since the
// factory outlives this call.
std::function<std::shared_ptr<ToolStripRenderer>()> Table(ToolStripRendererType type) {
    return [type] { return std::shared_ptr<ToolStripRenderer>(ToolStripRendererFactory::Create(type)); };
}

}  // namespace

// The values follow the field order of Sample: title, make, system, glassMenu. The first sample
// has neither a factory nor the system flag, so its strips are left as they are; the second has no
// factory but sets system.
GALLERY_PAGE("tool_strips", "Tool strip renderers", [] {
    return new ToolStripsPage({
        {QStringLiteral("Professional (the application's)"), nullptr},
        {QStringLiteral("System"), nullptr, true},
        {QStringLiteral("Office"), Make<OfficeToolStripRenderer>()},
        {QStringLiteral("Skin"), Make<SkinToolStripRenderer>()},
    });
});

// In the last entry false stands for system and true for glassMenu: its renderer is applied to the
// strips, and the menu is the glass one.
GALLERY_PAGE("tool_strips_more", "Tool strip renderers, more", [] {
    return new ToolStripsPage({
        {QStringLiteral("Gradient"), Make<GradientToolStripRenderer>()},
        {QStringLiteral("Painter menu"), Make<PainterMenuRenderer>()},
        {QStringLiteral("Professional buttons"), Make<ProfessionalButtonRenderer>()},
        {QStringLiteral("Glass menu (glass context menu)"), Make<GlassMenuRenderer>(), false, true},
    });
});

GALLERY_PAGE("tool_strip_tables", "Tool strips under colour tables", [] {
    return new ToolStripsPage({
        {QStringLiteral("Palette defaults"), Table(ToolStripRendererType::Default)},
        {QStringLiteral("Blue"), Table(ToolStripRendererType::Blue)},
        {QStringLiteral("Olive"), Table(ToolStripRendererType::Olive)},
        {QStringLiteral("Silver"), Table(ToolStripRendererType::Silver)},
    });
});

// Goes on with the remaining colour tables, so that each page stays short.
GALLERY_PAGE("tool_strip_tables_more", "Tool strips under colour tables, more", [] {
    return new ToolStripsPage({
        {QStringLiteral("Sky"), Table(ToolStripRendererType::Sky)},
        {QStringLiteral("Classic"), Table(ToolStripRendererType::Classic)},
        {QStringLiteral("Mist"), Table(ToolStripRendererType::Mist)},
    });
});

}  // namespace karvolin::gallery
