// The menu panel: a vertical menu with its caption bar, images, a checked
// item (select on click) and a disabled one; a horizontal menu with flat
// separators; a small menu whose items are pinned hot and pressed to show
// those looks; and a line that reports each press.
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "gallery/gallery_page.h"
#include "toolkit/controls/menus/vista_menu.h"
#include "toolkit/controls/popups/named_control_host.h"

namespace karvolin::gallery {
namespace {

using namespace windows::forms;

// A 32 x 32 letter in a coloured disc.
QImage Glyph(const QColor& colour, QChar letter) {
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    // The corners around the disc are never painted, so they have to be cleared to transparent
    // here.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient starts at (12, 10), up and left of the disc's centre at (16, 16), which makes
    // the disc look lit from that side. Its radius of 20 reaches almost to the far edge, about
    // 20.7 away.
    QRadialGradient shade(QPointF(12, 10), 20);
    shade.setColorAt(0, colour.lighter(150));
    shade.setColorAt(1, colour.darker(130));
    p.setBrush(shade);
    p.setPen(QPen(colour.darker(170), 1));
    // The rectangle runs from 2.5 to 29.5, so the disc is centred at 16 and its one-pixel outline
    // covers 2 to 30.
    p.drawEllipse(QRectF(2.5, 2.5, 27, 27));
    QFont font(QStringLiteral("DejaVu Sans"), 12);
    font.setBold(true);
    p.setFont(font);
    // Text is drawn with the pen, which still has the dark outline colour at this point.
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, QString(letter));
    return image;
}

// Shows four menus: the vertical one on the left, the other three stacked on the right. They share
// one label, pressed_, which VerticalSample creates and the handlers added by Report write to, so
// presses in the horizontal and drop-down menus also show up under the vertical one.
class MenusPage : public QWidget {
public:
    MenusPage() {
        auto* root = new QHBoxLayout(this);
        // Aligning to the top lets the box keep its own height instead of being stretched to that
        // of the page.
        root->addWidget(VerticalSample(), 0, Qt::AlignTop);
        auto* right = new QVBoxLayout;
        right->addWidget(HorizontalSample());
        right->addWidget(LooksSample());
        right->addWidget(DropDownSample());
        right->addStretch(1);
        root->addLayout(right, 1);
    }

private:
    // Creating the layout with the box as parent installs it, so the pointer can be dropped;
    // callers reach it again through box->layout().
    QGroupBox* Box(const QString& title) {
        auto* box = new QGroupBox(title, this);
        new QVBoxLayout(box);
        return box;
    }
    // A menu sizes itself to its items; the page's layout keeps that size.
    static void Keep(VistaMenu* menu) { menu->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed); }

    // The handler captures the page, not the label, and reads pressed_ when an item is pressed.
    // That is why VerticalSample may call this before it has created the label. By the time the
    // constructor ends, the label exists.
    void Report(VistaMenu* menu) {
        menu->VistaMenuItemClick.Add([this](framework::ItemEventArgs<VistaMenuItem*>& e) {
            pressed_->setText(QStringLiteral("Pressed: %1").arg(e.Item->Text()));
        });
    }

    QGroupBox* VerticalSample() {
        QGroupBox* box = Box(QStringLiteral("Vertical, with the caption bar"));
        auto* menu = new VistaMenu(box);
        menu->setObjectName(QStringLiteral("verticalMenu"));
        menu->SelectOnClick = true;
        menu->Caption().SetVisible(true);
        menu->Items().Add(QStringLiteral("New campaign"), QStringLiteral("Starts an empty profile"),
                          Glyph(QColor(60, 140, 220), QChar('N')));
        menu->Items().Add(QStringLiteral("Open"), QStringLiteral("Loads a saved profile from a file"),
                          Glyph(QColor(230, 150, 40), QChar('O')));
        menu->Items().Add(QStringLiteral("Send"), QStringLiteral("Sends the message to every checked recipient"),
                          Glyph(QColor(70, 170, 90), QChar('S')));
        // Add returns the new item; it is kept here because this one is disabled afterwards.
        VistaMenuItem* stats = menu->Items().Add(QStringLiteral("Statistics"),
                                                 QStringLiteral("Not available for this profile"),
                                                 Glyph(QColor(180, 70, 160), QChar('T')));
        stats->SetEnabled(false);
        menu->Items().Add(QStringLiteral("Settings"), QStringLiteral("Servers, limits and lists"),
                          Glyph(QColor(110, 110, 120), QChar('E')));
        // Counted from zero, index 2 is "Send". The selection comes after the items, as there is
        // nothing to select before.
        menu->SetSelectedIndex(2);
        Report(menu);
        Keep(menu);
        box->layout()->addWidget(menu);
        pressed_ = new QLabel(QStringLiteral("Press an item."), box);
        box->layout()->addWidget(pressed_);
        return box;
    }

    QGroupBox* HorizontalSample() {
        QGroupBox* box = Box(QStringLiteral("Horizontal, flat separators"));
        auto* menu = new VistaMenu(box);
        menu->setObjectName(QStringLiteral("horizontalMenu"));
        menu->SetOrientation(VistaMenu::VistaMenuOrientation::Horizontal);
        menu->SetFlatSeparators(true);
        menu->SetItemWidth(108);
        menu->SetStartColor(QColor(70, 90, 120));
        menu->SetEndColor(QColor(20, 30, 50));
        // std::pair deduces const char* for both literals whatever their lengths, so the three
        // entries have one type and can form a single list. They become QStrings in the loop.
        for (const auto& [text, description] :
             {std::pair{"Recipients", "1 204 checked"}, std::pair{"Message", "HTML, UTF-8"},
              std::pair{"Log", "No errors"}}) {
            VistaMenuItem* item = menu->Items().Add(QString::fromUtf8(text), QString::fromUtf8(description));
            // Just the size is chosen here; the font family is the one the menu items use.
            item->SetCaptionFont(QFont(VistaMenuItem::FontFace(), 11));
        }
        Report(menu);
        Keep(menu);
        box->layout()->addWidget(menu);
        return box;
    }

    QGroupBox* LooksSample() {
        QGroupBox* box = Box(QStringLiteral("Item looks (pinned)"));
        auto* menu = new VistaMenu(box);
        menu->setObjectName(QStringLiteral("looksMenu"));
        // Only the width is changed: the current height is passed back in. This runs before any
        // item is added.
        menu->resize(260, menu->height());
        menu->Items().Add(QStringLiteral("Normal"), QStringLiteral("No background"));
        menu->Items().Add(QStringLiteral("Hot"), QStringLiteral("Under the mouse"))->SetHot(true);
        VistaMenuItem* pressed = menu->Items().Add(QStringLiteral("Pressed"), QStringLiteral("Button held down"));
        // A pressed item is set hot as well, since in real use the mouse is over the item while
        // the button is down. Report is not called for this menu, so pressing its items leaves the
        // shared label alone.
        pressed->SetHot(true);
        pressed->SetPressed(true);
        menu->Items().Add(QStringLiteral("Checked"), QStringLiteral("Selected on click"))->SetChecked(true);
        Keep(menu);
        box->layout()->addWidget(menu);
        return box;
    }

    // A menu panel as the drop-down of a tool bar button, carried by a named
    // control host; a press closes the drop-down.
    QGroupBox* DropDownSample() {
        QGroupBox* box = Box(QStringLiteral("In a tool bar drop-down"));
        auto* bar = new QToolBar(box);
        auto* button = new QToolButton(bar);
        button->setText(QStringLiteral("Actions"));
        // With InstantPopup a press on the button opens the menu at once, without a delay or a
        // separate arrow.
        button->setPopupMode(QToolButton::InstantPopup);
        auto* dropDown = new QMenu(button);
        // The menu is created without a parent because the control host below takes it into the
        // drop-down.
        auto* menu = new VistaMenu;
        menu->resize(220, menu->height());
        menu->Items().Add(QStringLiteral("Import"), QStringLiteral("Recipients from a file"));
        menu->Items().Add(QStringLiteral("Export"), QStringLiteral("The list as it stands"));
        Report(menu);
        // A click inside a widget embedded in a QMenu triggers no action, so the drop-down would
        // stay open; this second handler closes it.
        menu->VistaMenuItemClick.Add([dropDown](framework::ItemEventArgs<VistaMenuItem*>&) { dropDown->close(); });
        dropDown->addAction(new NamedControlHost(menu, QStringLiteral("actionsMenu"), dropDown));
        // setMenu does not take ownership; the drop-down is deleted with the button because the
        // button is its parent.
        button->setMenu(dropDown);
        bar->addWidget(button);
        box->layout()->addWidget(bar);
        return box;
    }

    // Null until VerticalSample has run, which the constructor calls first.
    QLabel* pressed_ = nullptr;
};

}  // namespace

GALLERY_PAGE("menus", "Menu panel", [] { return new MenusPage; });

}  // namespace karvolin::gallery
