// Group boxes and the focus glow: painted groupers (plain, with shadow and
// gradient, with an image), radio and check group boxes, a radio group
// panel, and a glow group box whose focused text box glows.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "gallery/gallery_page.h"
#include "toolkit/controls/groupboxes/glow_group_boxes.h"
#include "toolkit/controls/groupboxes/grouper.h"
#include "toolkit/controls/groupboxes/switch_group_boxes.h"

namespace karvolin::gallery {
namespace {

using namespace windows::forms;

QImage Dot() {
    QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(238, 147, 17));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(2, 2, 12, 12));
    return img;
}

class GroupBoxesPage : public QWidget {
public:
    GroupBoxesPage() {
        auto* grid = new QGridLayout(this);
        grid->addWidget(Groupers(), 0, 0, 1, 2);
        grid->addWidget(Switches(), 1, 0);
        grid->addWidget(Glow(), 1, 1);
        grid->setRowStretch(2, 1);
    }

protected:
    void showEvent(QShowEvent* e) override {
        QWidget::showEvent(e);
        // Focus the first glowing text box once the window is up, so the
        // glow shows.
        QTimer::singleShot(0, focus_, [this] {
            window()->activateWindow();
            focus_->setFocus();
        });
    }

private:
    QWidget* Groupers() {
        auto* row = new QWidget(this);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* plain = new Grouper(row);
        plain->setFixedSize(200, 120);
        plain->SetGroupTitle(QStringLiteral("Grouper"));
        auto* shadow = new Grouper(row);
        shadow->setFixedSize(200, 120);
        shadow->SetGroupTitle(QStringLiteral("Shadow, gradient"));
        shadow->SetShadowControl(true);
        shadow->SetBackgroundColor(QColor(255, 255, 255));
        shadow->SetBackgroundGradientColor(QColor(194, 212, 235));
        shadow->SetBackgroundGradientMode(Grouper::GroupBoxGradientMode::Vertical);
        shadow->SetBorderColor(QColor(141, 174, 217));
        shadow->SetRoundCorners(6);
        auto* image = new Grouper(row);
        image->setFixedSize(200, 120);
        image->SetGroupTitle(QStringLiteral("With an image"));
        image->SetGroupImage(Dot());
        image->SetPaintGroupBox(true);
        image->SetCustomGroupBoxColor(QColor(250, 230, 148));
        image->SetBorderThickness(2);
        image->SetBorderColor(QColor(238, 147, 17));
        for (Grouper* g : {plain, shadow, image}) {
            auto* inner = new QVBoxLayout(g);
            inner->addWidget(new QLabel(g == plain ? QStringLiteral("Body and title tab")
                                        : g == shadow ? QStringLiteral("Drop shadow")
                                                      : QStringLiteral("Painted title"),
                                        g));
            inner->addStretch(1);
            layout->addWidget(g);
        }
        layout->addStretch(1);
        return row;
    }

    QWidget* Switches() {
        auto* panel = new RadioGroupPanel(this);
        auto* column = new QVBoxLayout(panel);
        column->setContentsMargins(0, 0, 0, 0);
        // A switch group box holding one text box.
        auto holding = [](SwitchGroupBoxBase* box, const QString& text) {
            box->setFixedHeight(70);
            auto* layout = new QVBoxLayout(box);
            layout->setContentsMargins(9, 22, 9, 9);
            layout->addWidget(new QLineEdit(text, box));
            return box;
        };
        auto* relay = new RadioGroupBox(QStringLiteral("Send through relay servers"), panel);
        relay->SetDisableChildrenIfUnchecked(true);
        holding(relay, QStringLiteral("smtp.example.org"));
        auto* direct = new RadioGroupBox(QStringLiteral("Send directly"), panel);
        direct->SetDisableChildrenIfUnchecked(true);
        holding(direct, QStringLiteral("127.0.0.1"));
        auto* client = new QRadioButton(QStringLiteral("Through the mail client (a plain radio)"), panel);
        auto* copies = new CheckGroupBox(QStringLiteral("Keep a copy (check group box)"), panel);
        holding(copies, QStringLiteral("sent@example.org"));
        copies->SetChecked(false);
        for (QWidget* w : std::initializer_list<QWidget*>{relay, direct, client, copies})
            column->addWidget(w);
        column->addStretch(1);
        panel->RegisterRadios();
        direct->SetChecked(true);
        relay->SetChecked(false);
        return panel;
    }

    QWidget* Glow() {
        auto* box = new gGlowGroupBox(this);
        box->SetGlowOnFocus(true);
        box->SetGlowColor(QColor(0, 90, 255));
        box->setMinimumSize(260, 240);
        auto* grid = new QGridLayout(box);
        grid->setContentsMargins(14, 14, 14, 14);
        grid->setVerticalSpacing(14);
        grid->addWidget(new QLabel(QStringLiteral("Glow group box: the focused box glows"), box), 0, 0, 1, 2);
        grid->addWidget(new QLabel(QStringLiteral("Sender"), box), 1, 0);
        focus_ = new QLineEdit(QStringLiteral("news@example.org"), box);
        grid->addWidget(focus_, 1, 1);
        grid->addWidget(new QLabel(QStringLiteral("Reply to"), box), 2, 0);
        grid->addWidget(new QLineEdit(box), 2, 1);
        auto* wrapped = new gGlowBox(box);
        auto* edit = new QLineEdit(QStringLiteral("in a glow box"), wrapped);
        edit->resize(150, 22);
        grid->addWidget(new QLabel(QStringLiteral("Glow box"), box), 3, 0);
        grid->addWidget(wrapped, 3, 1);
        grid->setRowStretch(4, 1);
        return box;
    }

    QLineEdit* focus_ = nullptr;
};

}  // namespace

GALLERY_PAGE("groupboxes", "Group boxes and focus glow", [] { return new GroupBoxesPage; });

}  // namespace karvolin::gallery
