// Visual elements and animated buttons: the button bar (hot, checked and
// overflowing), a glass button group, a glass split button, the split push
// button and painted button elements in a small host.
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

#include "gallery/gallery_page.h"
#include "toolkit/controls/buttons/glass_button.h"
#include "toolkit/controls/buttons/split_button.h"
#include "toolkit/controls/elements/button_element_bar.h"
#include "toolkit/controls/elements/button_elements.h"

namespace karvolin::gallery {
namespace {

using namespace windows::forms;

QImage Swatch(QColor fill, QColor mark) {
    QImage im(32, 32, QImage::Format_ARGB32_Premultiplied);
    im.fill(Qt::transparent);
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(fill);
    p.setPen(fill.darker(140));
    p.drawRoundedRect(QRectF(2, 2, 28, 28), 6, 6);
    p.setBrush(mark);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(16, 16), 7, 7);
    return im;
}

// A plain host that paints and routes the mouse to its elements.
class ElementStrip : public QWidget, public IVisualElementContainer {
public:
    explicit ElementStrip(QWidget* parent) : QWidget(parent), controller_(this) {
        setMouseTracking(true);
        setMinimumHeight(90);
    }
    void Add(std::unique_ptr<ButtonElement> e) {
        e->SetElementContainer(this);
        controller_.Elements << e.get();
        owned_.push_back(std::move(e));
    }
    Qt::DropActions DoDragDrop(QMimeData* data, Qt::DropActions allowed, IVisualElement* source) override {
        return RunElementDrag(this, data, allowed, source, &dragSource_);
    }
    void Invalidate(IVisualElement* element) override { update(element->Bounds().toQRect()); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(250, 250, 250));
        controller_.Paint(p);
    }
    void mouseMoveEvent(QMouseEvent* e) override { controller_.OnMouseMove(MouseEventArgs::FromQt(*e, true)); }
    void mousePressEvent(QMouseEvent* e) override { controller_.OnMouseDown(MouseEventArgs::FromQt(*e, false)); }
    void mouseReleaseEvent(QMouseEvent* e) override { controller_.OnMouseUp(MouseEventArgs::FromQt(*e, false)); }
    void leaveEvent(QEvent*) override { controller_.OnMouseLeave(EventArgs{}); }

private:
    ControlVisualElementController<ElementStrip> controller_;
    std::vector<std::unique_ptr<ButtonElement>> owned_;
    IVisualElement* dragSource_ = nullptr;
};

QWidget* MakeBar(QWidget* parent, QLabel* status) {
    auto* bar = new ButtonElementBar(parent);
    bar->setFixedSize(240, 290);
    bar->ItemTemplate()->SetImageAlignment(ImageAlignment::Left);
    bar->ItemTemplate()->SetImageMargin(6);
    bar->ItemTemplate()->SetHeight(56);
    bar->ItemTemplate()->SetAnimationSpeed(0);
    bar->ItemTemplate()->SetBaseColor(QColor(226, 231, 240));
    bar->ItemTemplate()->SetHoverColor(QColor(255, 214, 120));
    bar->ItemTemplate()->SetPressedColor(QColor(240, 170, 60));
    bar->OverflowButton()->SetHeight(26);
    bar->OverflowButton()->SetLeft(5);
    bar->OverflowButton()->SetArrowDirection(ArrowDirection::ToRight);
    bar->OverflowButton()->SetImageAlignment(ImageAlignment::Left);
    bar->OverflowButton()->SetAnimationSpeed(0);
    bar->OverflowButton()->SetBaseColor(QColor(226, 231, 240));
    bar->OverflowButton()->SetHoverColor(QColor(255, 214, 120));
    const struct {
        const char* title;
        const char* text;
        QColor colour;
    } items[] = {{"Inbox", "New messages\r\nand replies", QColor(70, 130, 200)},
                 {"Campaigns", "Drafts and\r\nscheduled runs", QColor(220, 150, 40)},
                 {"Recipients", "Lists and\r\nimported files", QColor(60, 160, 90)},
                 {"Reports", "Sent, failed\r\nand bounced", QColor(180, 60, 60)},
                 {"Settings", "Servers and\r\nlimits", QColor(120, 120, 120)}};
    for (const auto& i : items)
        bar->Items().Add(QString::fromLatin1(i.title), QString::fromLatin1(i.text), Swatch(i.colour, Qt::white));
    bar->SetSelectedIndex(1);
    // One item shown under the mouse, so the picture has every state.
    bar->Controller().SetHotElement(bar->Items().At(2).get());
    QObject::connect(bar, &ButtonElementBar::VistaMenuItemClick, status, [status](IVisualElement* e) {
        if (auto* b = dynamic_cast<GlassButton*>(e))
            status->setText(QStringLiteral("Bar: %1").arg(b->Title().isEmpty() ? b->Text() : b->Title()));
    });
    return bar;
}

QWidget* MakeGlassGroup(QWidget* parent, QLabel* status, QMenu* menu) {
    auto* box = new QGroupBox(QStringLiteral("Glass buttons"), parent);
    box->setMinimumSize(330, 190);
    const struct {
        const char* text;
        GroupAlignment align;
        int x;
    } group[] = {{"Left", GroupAlignment::Left, 12}, {"Center", GroupAlignment::Center, 92}, {"Right", GroupAlignment::Right, 172}};
    for (const auto& g : group) {
        auto* b = new GlassButton(box);
        b->setGeometry(g.x, 30, 80, 34);
        b->SetText(QString::fromLatin1(g.text));
        b->SetGroupAlignment(g.align);
        b->SetImageMargin(8);
        b->SetBaseColor(QColor(40, 70, 120));
        b->SetHoverColor(QColor(90, 140, 210));
        b->SetPressedColor(QColor(30, 50, 90));
        b->SetForeColor(Qt::white);
        b->SetBehaviorMode(ButtonBehaviorMode::Radio);
        if (g.align == GroupAlignment::Center) {
            // Checked at once, so the picture does not catch it mid-slide.
            b->SetAnimationSpeed(0);
            b->SetChecked(true);
            b->SetAnimationSpeed(20);
        }
        QObject::connect(b, &VisualElementControl::Click, status,
                         [status, b] { status->setText(QStringLiteral("Glass: %1").arg(b->Text())); });
    }
    auto* split = new GlassButton(box);
    split->setGeometry(12, 80, 240, 48);
    split->SetTitle(QStringLiteral("Send campaign"));
    split->SetText(QStringLiteral("to every checked recipient"));
    split->SetImage(Swatch(QColor(60, 160, 90), Qt::white));
    split->SetImageAlignment(ImageAlignment::Left);
    split->SetImageMargin(6);
    split->SetShowSplitArea(true);
    split->SetSplitAreaSize(26);
    split->SetArrowDirection(ArrowDirection::ToDown);
    split->SetContextMenu(menu);
    split->SetBaseColor(QColor(220, 228, 238));
    split->SetHoverColor(QColor(190, 220, 250));
    QObject::connect(split, &VisualElementControl::Click, status,
                     [status] { status->setText(QStringLiteral("Glass split: main part")); });
    auto* plain = new GlassButton(box);
    plain->setGeometry(12, 140, 110, 34);
    plain->SetText(QStringLiteral("Hover only"));
    plain->SetShowBackground(false);
    return box;
}

class ElementsPage : public QWidget {
public:
    ElementsPage() {
        auto* status = new QLabel(QStringLiteral("Click a control."), this);
        menu_.addAction(QStringLiteral("Send now"));
        menu_.addAction(QStringLiteral("Send a test message"));
        menu_.addSeparator();
        menu_.addAction(QStringLiteral("Schedule..."));
        connect(&menu_, &QMenu::triggered, status,
                [status](QAction* a) { status->setText(QStringLiteral("Menu: %1").arg(a->text())); });

        auto* right = new QVBoxLayout;
        right->addWidget(MakeGlassGroup(this, status, &menu_));

        auto* splitBox = new QGroupBox(QStringLiteral("Split button"), this);
        auto* splitLayout = new QHBoxLayout(splitBox);
        auto* split = new SplitButton(splitBox);
        split->setObjectName(QStringLiteral("gallerySplitButton"));
        split->setText(QStringLiteral("Send   "));
        split->setFixedSize(110, 28);
        split->SetImageAlign(ContentAlignment::MiddleRight);
        split->SetContextMenu(&menu_);
        connect(split, &SplitButton::ButtonClick, status, [status] { status->setText(QStringLiteral("Split: main part")); });
        connect(split, &SplitButton::SplitClick, status, [status] { status->setText(QStringLiteral("Split: arrow")); });
        splitLayout->addWidget(split);
        auto* disabled = new SplitButton(splitBox);
        disabled->setText(QStringLiteral("Disabled   "));
        disabled->setFixedSize(110, 28);
        disabled->SetImageAlign(ContentAlignment::MiddleRight);
        disabled->setEnabled(false);
        splitLayout->addWidget(disabled);
        splitLayout->addStretch();
        right->addWidget(splitBox);

        auto* strip = new ElementStrip(this);
        auto text = std::make_unique<ImageTextButtonElement>();
        text->SetBounds(Rectangle(8, 8, 90, 74));
        text->SetText(QStringLiteral("Painted"));
        text->SetImage(Swatch(QColor(220, 150, 40), Qt::white));
        strip->Add(std::move(text));
        auto images = std::make_unique<StateImageButtonElement>();
        images->SetBounds(Rectangle(110, 20, 48, 48));
        images->SetNormalImage(Swatch(QColor(150, 150, 150), Qt::white));
        images->SetHotImage(Swatch(QColor(70, 130, 200), Qt::white));
        images->SetPressedImage(Swatch(QColor(30, 60, 120), Qt::yellow));
        strip->Add(std::move(images));
        auto check = std::make_unique<CheckImageButtonElement>();
        check->SetBounds(Rectangle(170, 20, 48, 48));
        check->SetBehaviorMode(ButtonBehaviorMode::Check);
        check->UncheckedImages.Normal->SetImage(Swatch(QColor(200, 200, 200), QColor(120, 120, 120)));
        check->CheckedImages.Normal->SetImage(Swatch(QColor(60, 160, 90), Qt::white));
        check->SetChecked(true);
        strip->Add(std::move(check));
        auto* stripBox = new QGroupBox(QStringLiteral("Painted button elements"), this);
        (new QVBoxLayout(stripBox))->addWidget(strip);
        right->addWidget(stripBox);
        right->addWidget(status);
        right->addStretch();

        auto* layout = new QHBoxLayout(this);
        auto* left = new QVBoxLayout;
        left->addWidget(new QLabel(QStringLiteral("Button bar (one item hot, one checked, the rest behind the overflow button)"), this));
        left->itemAt(0)->widget()->setMaximumWidth(240);
        static_cast<QLabel*>(left->itemAt(0)->widget())->setWordWrap(true);
        left->addWidget(MakeBar(this, status));
        left->addStretch();
        layout->addLayout(left);
        layout->addLayout(right, 1);
    }

private:
    QMenu menu_;
};

}  // namespace

GALLERY_PAGE("elements", "Elements and glass buttons", [] { return new ElementsPage; });

}  // namespace karvolin::gallery
