// Popups and drop-down pickers: a resizable popup with a nested one, the
// table-size picker in its drop-down, and tool bar buttons whose drop-down
// shows a control.
#include <QCalendarWidget>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "gallery/gallery_page.h"
#include "toolkit/controls/popups/drop_down_presenter.h"
#include "toolkit/controls/popups/pool_picker.h"
#include "toolkit/controls/popups/popup.h"

namespace karvolin::gallery {
namespace {

using namespace windows::forms;

// The content of the sample popup: a few lines and a button for a popup
// nested inside it.
QWidget* PopupContent(QLabel* log) {
    // Has no parent yet, because the caller wraps it in a Popup straight away.
    auto* content = new QWidget;
    content->setAutoFillBackground(true);
    QPalette pal = content->palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 240));
    content->setPalette(pal);
    auto* column = new QVBoxLayout(content);
    auto* title = new QLabel(QStringLiteral("<b>Send options</b>"), content);
    column->addWidget(title);
    column->addWidget(new QLabel(QStringLiteral("Drag the grip or an edge away\nfrom the button to resize."), content));
    auto* nested = new QPushButton(QStringLiteral("Nested popup..."), content);
    column->addWidget(nested);
    column->addStretch(1);
    // The starting size lies within the limits set next: 230 is between 180 and 420, and 130 is
    // between 110 and 300.
    content->resize(230, 130);
    content->setMinimumSize(180, 110);
    content->setMaximumSize(420, 300);
    auto* inner = new QLabel(QStringLiteral("  A popup inside a popup  "));
    inner->setAutoFillBackground(true);
    inner->resize(180, 40);
    auto* innerPopup = new Popup(inner);
    // The one-argument setParent would clear the window flags and turn the popup into an ordinary
    // child widget. Passing its current flags keeps it a window, while the parent link makes it go
    // away together with the content.
    innerPopup->setParent(content, innerPopup->windowFlags());
    // Shows the same inner popup on each click, with the button as its anchor. The button is also
    // the context object, so the connection ends when the button is destroyed.
    QObject::connect(nested, &QPushButton::clicked, nested, [innerPopup, nested, log] {
        innerPopup->Show(nested);
        log->setText(QStringLiteral("Nested popup open: the outer one is not resizable now"));
    });
    return content;
}

// Page with three group boxes that all report to one log label. Each builder gets the label as an
// argument and connects its own controls to it, so a box can be changed or removed without
// touching the others.
class PopupsPage : public QWidget {
public:
    PopupsPage() {
        auto* root = new QVBoxLayout(this);
        // Created before the boxes because their builders capture it, but added to the layout
        // after them so that it appears underneath.
        auto* log = new QLabel(QStringLiteral("Open a popup or a drop-down"), this);
        root->addWidget(PopupBox(log));
        root->addWidget(PickerBox(log));
        root->addWidget(ToolBarBox(log));
        root->addWidget(log);
        root->addStretch(1);
    }

private:
    QGroupBox* PopupBox(QLabel* log) {
        auto* box = new QGroupBox(QStringLiteral("Popup"), this);
        auto* row = new QHBoxLayout(box);
        auto* open = new QPushButton(QStringLiteral("Open popup"), box);
        open->setObjectName(QStringLiteral("openPopup"));
        auto* popup = new Popup(PopupContent(log));
        // Keeps the window flags while making the page the owner, as for the nested popup. The
        // popup is built once and shown again on later clicks, so it has to last as long as the
        // page.
        popup->setParent(this, popup->windowFlags());
        popup->SetResizable(true);
        // The value combines the kind of animation with its direction. Hiding uses a different
        // effect, while the duration below is set once for the popup.
        popup->SetShowingAnimation(PopupAnimations::Slide | PopupAnimations::TopToBottom);
        popup->SetHidingAnimation(PopupAnimations::Blend);
        popup->SetAnimationDuration(150);
        QObject::connect(open, &QPushButton::clicked, popup, [popup, open] { popup->Show(open); });
        // Overwrites whatever the log said before, including the message about the nested popup.
        QObject::connect(popup, &Popup::Closed, log, [log] { log->setText(QStringLiteral("Popup closed")); });
        row->addWidget(open);
        row->addWidget(new QLabel(QStringLiteral("Opens below the button, resizable, sliding in and fading out"), box));
        row->addStretch(1);
        return box;
    }

    QGroupBox* PickerBox(QLabel* log) {
        auto* box = new QGroupBox(QStringLiteral("Table size picker"), this);
        auto* row = new QHBoxLayout(box);
        auto* picker = new PoolPicker(box);
        // Set before the signals are connected, so the log keeps its opening text whatever this
        // call may emit.
        picker->SetSelection({3, 2});
        // The width comes first, so a size of 4 by 3 is logged as "Picked 4 x 3".
        QObject::connect(picker, &PoolPicker::SizePicked, log, [log](const QSize& s) {
            log->setText(QStringLiteral("Picked %1 x %2").arg(s.width()).arg(s.height()));
        });
        QObject::connect(picker, &PoolPicker::Cancelled, log, [log] { log->setText(QStringLiteral("Cancelled")); });
        row->addWidget(picker, 0, Qt::AlignTop);
        row->addWidget(new QLabel(QStringLiteral("Drag over the grid, or use the arrow keys, Enter and Escape;\n"
                                                 "the grid grows towards the mouse up to 10 x 10."),
                                  box));
        row->addStretch(1);
        return box;
    }

    QGroupBox* ToolBarBox(QLabel* log) {
        auto* box = new QGroupBox(QStringLiteral("Tool bar drop-downs"), this);
        auto* column = new QVBoxLayout(box);
        auto* bar = new QToolBar(box);
        bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        auto* table = new QToolButton(bar);
        table->setText(QStringLiteral("Table"));
        // With InstantPopup a click anywhere on the button opens the menu at once, and the button
        // has no action of its own.
        table->setPopupMode(QToolButton::InstantPopup);
        auto* tableMenu = new PoolPickerDropDown(table);
        table->setMenu(tableMenu);
        // The signal comes from the picker inside the drop-down, not from the menu, so the picker
        // has to exist as soon as the drop-down is constructed.
        QObject::connect(tableMenu->Picker(), &PoolPicker::SizePicked, log, [log](const QSize& s) {
            log->setText(QStringLiteral("Table %1 x %2").arg(s.width()).arg(s.height()));
        });
        bar->addWidget(table);
        auto* split = new QToolButton(bar);
        split->setText(QStringLiteral("Date"));
        // MenuButtonPopup gives the button a separate arrow part for the drop-down, so clicking
        // the main part remains an action of its own.
        split->setPopupMode(QToolButton::MenuButtonPopup);
        bar->addWidget(split);
        // The calendar is passed without a parent, and nothing from the call is kept here. The
        // button is already on the tool bar with its popup mode set by then.
        DropDownPresenter::Create(new QCalendarWidget, split);
        auto* instant = new QToolButton(bar);
        instant->setText(QStringLiteral("Notes"));
        instant->setPopupMode(QToolButton::InstantPopup);
        bar->addWidget(instant);
        auto* notes = new QLabel(QStringLiteral("  Drop-down of a drop-down button  "));
        // A label with one line of text would otherwise give a very shallow drop-down.
        notes->setMinimumHeight(40);
        DropDownPresenter::Create(notes, instant);
        column->addWidget(bar);
        column->addWidget(new QLabel(QStringLiteral("Table: the picker drop-down. Date and Notes: a control shown "
                                                    "when the mouse rests on the button."),
                                     box));
        return box;
    }
};

}  // namespace

// Nothing on the page, popups included, is built until this lambda is called.
GALLERY_PAGE("popups", "Popups and drop-down pickers", [] { return new PopupsPage; });

}  // namespace karvolin::gallery
