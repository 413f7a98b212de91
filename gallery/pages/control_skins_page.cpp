// Control skins: one control of every kind the skinners know, under a skin
// child manager, switched between the four built-in skins and their own look.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

#include "gallery/gallery_page.h"
#include "platform/widgets/forms/form.h"
#include "toolkit/skinning/controls/control_skin_images.h"
#include "toolkit/skinning/controls/skin_child_manager.h"

namespace karvolin::gallery {

namespace {

using namespace ::karvolin::windows::forms;
using ::pellumo::platform::Form;

QTreeWidget* Recipients(QWidget* parent, bool header) {
    auto* tree = new QTreeWidget(parent);
    tree->setColumnCount(3);
    tree->setHeaderLabels({QStringLiteral("E-mail"), QStringLiteral("Name"), QStringLiteral("Status")});
    tree->setHeaderHidden(!header);
    tree->setRootIsDecorated(!header);
    const char* names[] = {"Ada", "Ben", "Cleo", "Dara", "Emil", "Finn", "Gina", "Hugo", "Iris", "Jon", "Kai", "Lea"};
    QTreeWidgetItem* group = nullptr;
    for (int i = 0; i < 12; ++i) {
        const QStringList row{QStringLiteral("%1@example.org").arg(QString::fromLatin1(names[i]).toLower()),
                              QString::fromLatin1(names[i]), i % 3 == 0 ? QStringLiteral("Sent") : QStringLiteral("Queued")};
        if (!header && i % 4 == 0) {
            group = new QTreeWidgetItem(tree, {QStringLiteral("Group %1").arg(i / 4 + 1)});
            group->setExpanded(true);
        }
        if (!header)
            new QTreeWidgetItem(group, row);
        else
            new QTreeWidgetItem(tree, row);
    }
    if (header) {
        tree->header()->resizeSection(0, 170);
        tree->sortItems(1, Qt::AscendingOrder);
        tree->setSortingEnabled(true);
    }
    return tree;
}

class ControlSkinsPage : public QWidget {
public:
    ControlSkinsPage() {
        auto* outer = new QVBoxLayout(this);
        auto* top = new QHBoxLayout;
        top->addWidget(new QLabel(QStringLiteral("Skin:"), this));
        chooser_ = new QComboBox(this);
        chooser_->setObjectName(QStringLiteral("skinChooser"));
        chooser_->addItems({QStringLiteral("Own look (not skinned)"), QStringLiteral("Luna blue"),
                            QStringLiteral("Obsidian black"), QStringLiteral("Silver"), QStringLiteral("Blue 2010")});
        top->addWidget(chooser_);
        auto* open = new QPushButton(QStringLiteral("Open a form with this frame"), this);
        open->setObjectName(QStringLiteral("openSkinnedForm"));
        top->addWidget(open);
        top->addStretch(1);
        connect(open, &QPushButton::clicked, this, [this] { OpenForm(); });
        outer->addLayout(top);

        panel_ = new QWidget(this);
        panel_->setObjectName(QStringLiteral("skinnedPanel"));
        BuildControls(panel_);
        outer->addWidget(panel_, 1);

        connect(chooser_, &QComboBox::currentIndexChanged, this, [this](int index) { Choose(index); });
        chooser_->setCurrentIndex(1);
    }

    void Choose(int index) {
        // Disposing the manager gives every control its own look back.
        manager_.reset();
        if (index <= 0)
            return;
        manager_ = std::make_unique<SkinChildManager>(panel_);
        manager_->SkinTabPageControls = false;
        manager_->ShowTabToolTips = true;
        ApplyControlSkin(*manager_, PaintControlSkinImages(static_cast<Office2007Style>(index - 1)));
    }

    // A form whose frame and controls the manager draws, in the chosen skin.
    void OpenForm() {
        const int index = std::max(1, chooser_->currentIndex());
        auto* form = new Form;
        form->setObjectName(QStringLiteral("skinnedChildForm"));
        form->SetDeleteOnDispose(true);
        form->SetText(QStringLiteral("Skinned by the child manager"));
        auto* layout = new QVBoxLayout(form);
        layout->addWidget(new QCheckBox(QStringLiteral("Check for duplicate recipients"), form));
        auto* combo = new QComboBox(form);
        combo->addItems({QStringLiteral("Through a relay"), QStringLiteral("Directly")});
        layout->addWidget(combo);
        auto* progress = new QProgressBar(form);
        progress->setValue(40);
        layout->addWidget(progress);
        layout->addStretch(1);
        auto* close = new QPushButton(QStringLiteral("Close"), form);
        form->SetCancelButton(close);
        layout->addWidget(close, 0, Qt::AlignRight);
        form->resize(360, 220);
        auto* manager = new SkinChildManager(form, form);
        ApplyControlSkin(*manager, PaintControlSkinImages(static_cast<Office2007Style>(index - 1)));
        manager->BuildFrame();
        manager->Start();
        form->Show();
    }

private:
    void BuildControls(QWidget* panel) {
        auto* grid = new QGridLayout(panel);
        grid->setContentsMargins(0, 0, 0, 0);

        auto* buttons = new QGroupBox(QStringLiteral("Buttons"), panel);
        auto* b = new QVBoxLayout(buttons);
        auto* send = new QPushButton(QStringLiteral("Send now"), buttons);
        auto* later = new QPushButton(QStringLiteral("Later"), buttons);
        later->setEnabled(false);
        auto* check = new QCheckBox(QStringLiteral("Check duplicates"), buttons);
        check->setChecked(true);
        auto* tri = new QCheckBox(QStringLiteral("Some lists"), buttons);
        tri->setTristate(true);
        tri->setCheckState(Qt::PartiallyChecked);
        auto* plain = new QCheckBox(QStringLiteral("Retry failed"), buttons);
        auto* relay = new QRadioButton(QStringLiteral("Through a relay"), buttons);
        relay->setChecked(true);
        auto* direct = new QRadioButton(QStringLiteral("Directly"), buttons);
        for (QWidget* w : {static_cast<QWidget*>(send), static_cast<QWidget*>(later), static_cast<QWidget*>(check),
                           static_cast<QWidget*>(tri), static_cast<QWidget*>(plain), static_cast<QWidget*>(relay),
                           static_cast<QWidget*>(direct)})
            b->addWidget(w);
        b->addStretch(1);
        grid->addWidget(buttons, 0, 0);

        auto* boxes = new QGroupBox(QStringLiteral("Text, combo and up-down boxes"), panel);
        auto* f = new QVBoxLayout(boxes);
        f->addWidget(new QLineEdit(QStringLiteral("news@example.org"), boxes));
        auto* charset = new QComboBox(boxes);
        charset->addItems({QStringLiteral("utf-8"), QStringLiteral("iso-8859-1"), QStringLiteral("windows-1252")});
        f->addWidget(charset);
        auto* server = new QComboBox(boxes);
        server->setEditable(true);
        server->addItems({QStringLiteral("smtp.example.org"), QStringLiteral("mail.example.net")});
        f->addWidget(server);
        auto* threads = new QSpinBox(boxes);
        threads->setRange(1, 50);
        threads->setValue(10);
        f->addWidget(threads);
        auto* delay = new QDoubleSpinBox(boxes);
        delay->setSuffix(QStringLiteral(" s"));
        delay->setValue(2.5);
        f->addWidget(delay);
        f->addStretch(1);
        grid->addWidget(boxes, 0, 1);

        auto* bars = new QGroupBox(QStringLiteral("Progress, track and scroll bars"), panel);
        auto* r = new QGridLayout(bars);
        auto* progress = new QProgressBar(bars);
        progress->setRange(0, 100);
        progress->setValue(62);
        r->addWidget(progress, 0, 0, 1, 2);
        auto* slider = new QSlider(Qt::Horizontal, bars);
        slider->setRange(0, 10);
        slider->setValue(4);
        slider->setTickPosition(QSlider::TicksBelow);
        r->addWidget(slider, 1, 0, 1, 2);
        auto* hbar = new QScrollBar(Qt::Horizontal, bars);
        hbar->setRange(0, 60);
        hbar->setPageStep(40);
        hbar->setMinimumWidth(150);
        hbar->setValue(30);
        r->addWidget(hbar, 2, 0);
        auto* vbar = new QScrollBar(Qt::Vertical, bars);
        vbar->setRange(0, 40);
        vbar->setPageStep(10);
        vbar->setMinimumHeight(90);
        r->addWidget(vbar, 0, 2, 4, 1);
        r->setRowStretch(3, 1);
        grid->addWidget(bars, 0, 2);

        auto* list = new QListWidget(panel);
        for (int i = 1; i <= 30; ++i)
            list->addItem(QStringLiteral("Attachment %1 - a rather long file name that needs a bar.pdf").arg(i));
        grid->addWidget(list, 1, 0);

        grid->addWidget(Recipients(panel, true), 1, 1);
        grid->addWidget(Recipients(panel, false), 1, 2);

        auto* tabs = new QTabWidget(panel);
        auto* message = new QPlainTextEdit(tabs);
        // A plain scroll area: its bars are skinned as a list box's.
        message->setProperty(kSkinControlTypeProperty, QStringLiteral("listbox"));
        message->setLineWrapMode(QPlainTextEdit::NoWrap);
        QString text;
        for (int i = 1; i <= 40; ++i)
            text += QStringLiteral("Line %1 of the message body, long enough to scroll sideways as well.\n").arg(i);
        message->setPlainText(text);
        tabs->addTab(message, QStringLiteral("Message"));
        tabs->setTabToolTip(0, QStringLiteral("The body sent to every recipient"));
        auto* options = new QWidget(tabs);
        auto* o = new QVBoxLayout(options);
        o->addWidget(new QPushButton(QStringLiteral("On a tab page"), options));
        o->addStretch(1);
        tabs->addTab(options, QStringLiteral("Options"));
        tabs->setTabToolTip(1, QStringLiteral("Sending options"));
        tabs->addTab(new QWidget(tabs), QStringLiteral("Log"));
        grid->addWidget(tabs, 2, 0, 1, 3);
        grid->setRowStretch(1, 1);
        grid->setRowStretch(2, 1);
    }

    QComboBox* chooser_;
    QWidget* panel_;
    std::unique_ptr<SkinChildManager> manager_;
};

}  // namespace

GALLERY_PAGE("control_skins", "Control skins", [] { return new ControlSkinsPage; });

}  // namespace karvolin::gallery
