// Skinned forms: a sample form and a sample tool window under each built-in
// skin, and a layered form with a translucent picture.
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "gallery/gallery_page.h"
#include "toolkit/skinning/frame/skinning_manager.h"
#include "toolkit/skinning/layered/layered_form.h"

namespace karvolin::gallery {

namespace {

using ::pellumo::platform::Form;
using ::pellumo::platform::FormBorderStyle;
using namespace ::karvolin::windows::forms;

// The name is a plain character pointer so that the table can be constexpr. It is converted with
// fromLatin1, so it has to stay within Latin-1.
struct SkinChoice {
    DefaultSkin skin;
    const char* name;
};
// The order decides the rows of the page and the numbers in the buttons' object names: the first
// entry gets openForm0 and openTool0. Inserting an entry renumbers those after it.
constexpr SkinChoice kSkins[] = {{DefaultSkin::Office2007Luna, "Luna blue"},
                                 {DefaultSkin::Office2007Obsidian, "Obsidian black"},
                                 {DefaultSkin::Office2007Silver, "Silver"},
                                 {DefaultSkin::Office2010Blue, "Blue 2010"}};

QIcon EnvelopeIcon() {
    QPixmap pixmap(16, 16);
    // A new pixmap has undefined content, so it is cleared before the envelope is drawn.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(70, 90, 130));
    p.setBrush(QColor(250, 246, 230));
    p.drawRect(1, 3, 13, 9);
    // The two lines run from the upper corners of the rectangle, at x 1 and x 14, to a common
    // point at 8, 9 and form the flap.
    p.drawLine(1, 3, 8, 9);
    p.drawLine(14, 3, 8, 9);
    return QIcon(pixmap);
}

// A form with a few controls, skinned by a manager it owns.
Form* SampleForm(DefaultSkin skin, const QString& skinName, bool toolWindow) {
    auto* form = new Form;
    form->setObjectName(toolWindow ? QStringLiteral("sampleToolWindow") : QStringLiteral("sampleForm"));
    // The form has no parent to destroy it, so a form opened from a button has to clean up after
    // itself.
    form->SetDeleteOnDispose(true);
    form->setWindowIcon(EnvelopeIcon());
    auto* layout = new QVBoxLayout(form);
    if (toolWindow) {
        form->SetFormBorderStyle(FormBorderStyle::SizableToolWindow);
        form->SetText(QStringLiteral("Tools - %1").arg(skinName));
        layout->addWidget(new QCheckBox(QStringLiteral("Show merge fields"), form));
        layout->addWidget(new QCheckBox(QStringLiteral("Wrap long lines"), form));
        layout->addStretch(1);
        form->resize(220, 140);
    } else {
        form->SetText(QStringLiteral("Sample form - %1").arg(skinName));
        layout->addWidget(new QLabel(QStringLiteral("Sender address:"), form));
        layout->addWidget(new QLineEdit(QStringLiteral("news@example.org"), form));
        layout->addWidget(new QCheckBox(QStringLiteral("Check for duplicate recipients"), form));
        layout->addStretch(1);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        auto* ok = new QPushButton(QStringLiteral("OK"), form);
        auto* cancel = new QPushButton(QStringLiteral("Cancel"), form);
        Form::SetButtonDialogResult(ok, ::pellumo::platform::DialogResult::OK);
        form->SetCancelButton(cancel);
        buttons->addWidget(ok);
        buttons->addWidget(cancel);
        layout->addLayout(buttons);
        form->resize(380, 220);
    }
    // Making the manager a child of the form ties their lifetimes together and also lets Preview()
    // find it with findChild. The form is attached last, once its border style, title, controls
    // and skin are all set.
    auto* manager = new SkinningManager(form);
    manager->SetDefaultSkin(skin);
    manager->SetParentForm(form);
    return form;
}

// A form's look without showing it: its frame and controls drawn into a picture.
QPixmap Preview(DefaultSkin skin, const QString& name, bool toolWindow, bool active, QSize size) {
    Form* form = SampleForm(skin, name, toolWindow);
    // The form is never shown, so its layout has not run yet. Activating it brings the size hint
    // used next up to date.
    if (form->layout() != nullptr)
        form->layout()->activate();
    // Takes the larger value in each direction, so controls are not squeezed. A request for 230 by
    // 118 with a minimum of 240 by 100 gives 240 by 118. The result also sets the shape cut out
    // below.
    size = size.expandedTo(form->minimumSizeHint());
    form->resize(size);
    auto* manager = form->findChild<SkinningManager*>();
    // Has to happen before the grab, because the picture records the frame as it is at that
    // moment.
    if (manager != nullptr && manager->FormFrame() != nullptr)
        manager->FormFrame()->SetActive(active);
    QPixmap picture = form->grab();
    // The grabbed picture is a full rectangle. Drawing it through this region onto a transparent
    // pixmap leaves the corners outside the skin's outline see-through.
    const QRegion shape = BuiltInSkin::RoundedRegion(Size::FromQSize(size));
    QPixmap shaped(picture.size());
    shaped.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is returned.
        QPainter p(&shaped);
        p.setClipRegion(shape);
        p.drawPixmap(0, 0, picture);
    }
    // The form was never shown, so no closing will dispose of it. Deleting it takes its controls
    // and the manager along.
    delete form;
    return shaped;
}

// Draws its whole look once, in the constructor, into a picture with an alpha channel and hands
// that to the base class. It has no child controls, and a press of any mouse button closes it.
class SampleLayeredForm : public LayeredForm {
public:
    SampleLayeredForm() {
        setObjectName(QStringLiteral("sampleLayeredForm"));
        SetDeleteOnDispose(true);
        QImage picture(260, 120, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // Inset by 1 on each side so that the outline, 2 wide and centred on the path, just fits
        // into the 260 by 120 picture.
        path.addRoundedRect(QRectF(1, 1, 258, 118), 16, 16);
        QLinearGradient gradient(0, 0, 0, 120);
        // The alpha falls from 240 at the top to 160 at the bottom, so the lower part lets more of
        // the background through.
        gradient.setColorAt(0, QColor(70, 130, 200, 240));
        gradient.setColorAt(1, QColor(20, 50, 110, 160));
        p.fillPath(path, gradient);
        p.setPen(QPen(QColor(255, 255, 255, 200), 2));
        p.drawPath(path);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 0, 260, 120), Qt::AlignCenter, QStringLiteral("A layered form\n(click to close)"));
        // Ends painting before the picture is handed over, as the painter would otherwise still be
        // active on it.
        p.end();
        SetBitmap(picture, 230);
    }

protected:
    void mousePressEvent(QMouseEvent*) override { Close(); }
};

// Grid with one row for each skin: buttons on the left, then pictures of the active, inactive and
// tool window looks. The pictures come from real forms built and destroyed while the page is
// constructed, so each added skin costs three more.
class SkinsPage : public QWidget {
public:
    SkinsPage() {
        auto* grid = new QGridLayout(this);
        grid->addWidget(new QLabel(QStringLiteral("<b>Skin</b>"), this), 0, 0);
        grid->addWidget(new QLabel(QStringLiteral("<b>Active</b>"), this), 0, 1);
        grid->addWidget(new QLabel(QStringLiteral("<b>Inactive</b>"), this), 0, 2);
        grid->addWidget(new QLabel(QStringLiteral("<b>Tool window</b>"), this), 0, 3);
        int row = 1;
        for (const SkinChoice& choice : kSkins) {
            const QString name = QString::fromLatin1(choice.name);
            auto* column = new QVBoxLayout;
            column->addWidget(new QLabel(name, this));
            auto* open = new QPushButton(QStringLiteral("Sample form"), this);
            open->setObjectName(QStringLiteral("openForm%1").arg(row - 1));
            auto* tool = new QPushButton(QStringLiteral("Tool window"), this);
            tool->setObjectName(QStringLiteral("openTool%1").arg(row - 1));
            column->addWidget(open);
            column->addWidget(tool);
            column->addStretch(1);
            grid->addLayout(column, row, 0);
            // Captures by reference, which works because it is called only within the same pass of
            // the loop.
            auto preview = [&](bool toolWindow, bool active, QSize size, int col) {
                auto* label = new QLabel(this);
                label->setPixmap(Preview(choice.skin, name, toolWindow, active, size));
                grid->addWidget(label, row, col);
            };
            preview(false, true, {230, 118}, 1);
            preview(false, false, {230, 118}, 2);
            preview(true, true, {150, 90}, 3);
            // Copied, like the name, because the click handlers run long after the loop variables
            // are gone. Each click builds a new form.
            const DefaultSkin skin = choice.skin;
            connect(open, &QPushButton::clicked, this, [skin, name] { SampleForm(skin, name, false)->Show(); });
            connect(tool, &QPushButton::clicked, this, [skin, name] { SampleForm(skin, name, true)->Show(); });
            ++row;
        }
        auto* layered = new QPushButton(QStringLiteral("Layered form"), this);
        layered->setObjectName(QStringLiteral("openLayered"));
        connect(layered, &QPushButton::clicked, this, [this] {
            auto* form = new SampleLayeredForm;
            // 130 and 60 are half the size of the layered picture, so it appears centred on the
            // page. On a page of 800 by 600 its corner is at 270, 240 before the conversion to
            // screen coordinates.
            const QPoint at = mapToGlobal(QPoint(width() / 2 - 130, height() / 2 - 60));
            form->move(at);
            form->Show();
        });
        // After four skins the counter stands at 5, the first free row. The empty row 6 and column
        // 4 take up the spare space, so the grid stays at the top left.
        grid->addWidget(layered, row, 0);
        grid->setColumnStretch(4, 1);
        grid->setRowStretch(row + 1, 1);
    }
};

}  // namespace

GALLERY_PAGE("skins", "Skins and layered windows", [] { return new SkinsPage; });

}  // namespace karvolin::gallery
