// Design-time support: a sample form whose parts can be edited as a designer
// would (pages added and removed, super tool tips and the drag cursor edited
// in their dialogs, every property in the grid), the placeholder that
// data-bound controls paint while designed, and the enumeration drop-down.
// --shots also writes the two editing dialogs.
#include <QCheckBox>
#include <QComboBox>
#include <QDrag>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>

#include "gallery/gallery_page.h"
#include "toolkit/controls/dialogs/property_grid.h"
#include "toolkit/controls/dragdrop/visual_cursor.h"
#include "toolkit/controls/menus/vista_menu.h"
#include "toolkit/controls/panels/page_panel.h"
#include "toolkit/controls/tooltips/super_tool_tip_provider.h"
#include "toolkit/controls/utilities/design_mode.h"
#include "toolkit/design/design_placeholder_painter.h"
#include "toolkit/design/enum_list_editor.h"
#include "toolkit/design/super_tool_tip_editor.h"
#include "toolkit/design/visual_cursor_designer.h"

namespace karvolin::gallery {
namespace {

using namespace windows::forms;
using ::pellumo::platform::DialogResult;
using ::pellumo::platform::Form;

// Written to standard output, so that a script driving the pointer can
// find the cursor designer's preview and follow its drag.
void Say(const QString& line) {
    QTextStream out(stdout);
    out << line << '\n';
    out.flush();
}

QString Where(const QWidget* w) {
    const QPoint p = w->mapToGlobal(QPoint(0, 0));
    return QStringLiteral("%1,%2,%3,%4").arg(p.x()).arg(p.y()).arg(w->width()).arg(w->height());
}

std::shared_ptr<SuperToolTipInfo> Tip(const QString& header, const QString& body, const QString& footer) {
    auto info = std::make_shared<SuperToolTipInfo>();
    info->HeaderText = header;
    info->BodyText = body;
    info->FooterText = footer;
    return info;
}

// A label that drags its text with the provider's visual cursors.
class CursorSample : public QLabel {
public:
    CursorSample(VisualCursorProvider* provider, QWidget* parent) : QLabel(parent), provider_(provider) {
        setText(tr("Drag me: the cursor comes from the cursor provider"));
        setFrameShape(QFrame::StyledPanel);
        setMinimumHeight(36);
        setObjectName(QStringLiteral("cursorSample"));
    }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton)
            return;
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        data->setText(provider_->VisualCursor->Text);
        drag->setMimeData(data);
        for (Qt::DropAction a : {Qt::MoveAction, Qt::CopyAction}) {
            provider_->SetEffect(a);
            drag->setDragCursor(QPixmap::fromImage(provider_->CursorFactory.CursorBitmap), a);
        }
        drag->exec(Qt::CopyAction | Qt::MoveAction);
    }

private:
    VisualCursorProvider* provider_;
};

class SampleForm : public QWidget {
public:
    SampleForm() {
        auto* layout = new QHBoxLayout(this);
        auto* form = new QGroupBox(tr("Sample form"), this);
        auto* fl = new QVBoxLayout(form);
        layout->addWidget(form, 3);

        // The page panel, with the designer's two verbs as buttons.
        panel_ = new PagePanel(form);
        panel_->setObjectName(QStringLiteral("pagePanel"));
        panel_->setMinimumHeight(90);
        panel_->setAutoFillBackground(true);
        for (int i = 0; i < 2; ++i)
            AddPage();
        panel_->SetSelectedIndex(0);
        auto* verbs = new QHBoxLayout;
        auto* add = new QPushButton(tr("Add page"), form);
        remove_ = new QPushButton(tr("Remove page"), form);
        auto* next = new QPushButton(tr("Next page"), form);
        verbs->addWidget(add);
        verbs->addWidget(remove_);
        verbs->addWidget(next);
        verbs->addStretch(1);
        connect(add, &QPushButton::clicked, this, [this] {
            panel_->SetSelectedPage(AddPage());
            UpdateVerbs();
        });
        connect(remove_, &QPushButton::clicked, this, [this] {
            if (PagePanelPage* page = panel_->SelectedPage()) {
                panel_->RemovePage(page);
                page->deleteLater();
                if (!panel_->Pages().isEmpty())
                    panel_->SetSelectedIndex(0);
            }
            UpdateVerbs();
        });
        connect(next, &QPushButton::clicked, this, [this] {
            const int n = panel_->Pages().size();
            if (n > 0)
                panel_->SetSelectedIndex((panel_->SelectedIndex() + 1) % n);
        });
        fl->addWidget(panel_);
        fl->addLayout(verbs);

        // A menu panel, one of the parts a designer edits.
        menuPanel_ = new VistaMenu(form);
        menuPanel_->setObjectName(QStringLiteral("menuPanel"));
        menuPanel_->SetOrientation(VistaMenu::VistaMenuOrientation::Horizontal);
        menuPanel_->SetItemWidth(108);
        menuPanel_->Items().Add(tr("Recipients"), tr("The list to send to"));
        menuPanel_->Items().Add(tr("Message"), tr("Subject and body"));
        menuPanel_->Items().Add(tr("Log"), tr("What the run did"));
        menuPanel_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        fl->addWidget(menuPanel_);

        // Buttons with super tool tips on a provider of the form's own.
        tips_ = new SuperToolTipProvider(this);
        auto* buttons = new QHBoxLayout;
        send_ = new QPushButton(tr("Send"), form);
        send_->setObjectName(QStringLiteral("sendButton"));
        stop_ = new QPushButton(tr("Stop"), form);
        stop_->setObjectName(QStringLiteral("stopButton"));
        tips_->SetSuperToolTip(send_, Tip(tr("Send"), tr("Starts sending to every checked recipient."),
                                          tr("Press F1 for help")));
        tips_->SetSuperToolTip(stop_, Tip(tr("Stop"), tr("Stops after the messages under way."), QString()));
        buttons->addWidget(send_);
        buttons->addWidget(stop_);
        auto* editTip = new QPushButton(tr("Edit tool tip..."), form);
        editTip->setObjectName(QStringLiteral("editToolTip"));
        buttons->addWidget(editTip);
        buttons->addStretch(1);
        fl->addLayout(buttons);

        // A cursor provider and a label that drags with it.
        cursors_ = new VisualCursorProvider(std::make_unique<VisualCursorBitmap>(VisualCursorDesignerDialog::DefaultVisual()),
                                            this);
        cursors_->setObjectName(QStringLiteral("cursorProvider"));
        auto* cursorRow = new QHBoxLayout;
        cursorSample_ = new CursorSample(cursors_, form);
        auto* editCursor = new QPushButton(tr("Edit cursor..."), form);
        editCursor->setObjectName(QStringLiteral("editCursor"));
        cursorRow->addWidget(cursorSample_, 1);
        cursorRow->addWidget(editCursor);
        fl->addLayout(cursorRow);
        fl->addStretch(1);

        // The property grid over the chosen sample.
        auto* side = new QGroupBox(tr("Properties"), this);
        auto* sl = new QVBoxLayout(side);
        choice_ = new QComboBox(side);
        samples_ = {panel_, menuPanel_, send_, stop_, cursorSample_, cursors_};
        for (QObject* o : samples_)
            choice_->addItem(o->objectName());
        grid_ = new PropertyGrid(side);
        sl->addWidget(choice_);
        sl->addWidget(grid_, 1);
        layout->addWidget(side, 3);
        connect(choice_, &QComboBox::currentIndexChanged, this,
                [this](int i) { grid_->SetSelectedObject(i >= 0 ? samples_[i] : nullptr); });
        grid_->SetSelectedObject(samples_[0]);

        connect(editTip, &QPushButton::clicked, this, [this] {
            QObject* target = samples_[std::max(0, choice_->currentIndex())];
            if (target != send_ && target != stop_)
                target = send_;
            tips_->SetSuperToolTip(target, SuperToolTipEditor::EditValue(this, tips_->GetSuperToolTip(target)));
        });
        connect(editCursor, &QPushButton::clicked, this, [this] {
            VisualCursorDesignerDialog dialog(*cursors_->VisualCursor, cursors_->CursorFactory);
            connect(&dialog, &Form::Shown, &dialog, [&dialog] {
                const QPoint hot = dialog.HotSpotOnScreen();
                Say(QStringLiteral("cursor designer preview=%1 hotspot=%2,%3")
                        .arg(Where(dialog.Preview()))
                        .arg(hot.x())
                        .arg(hot.y()));
            });
            connect(&dialog, &VisualCursorDesignerDialog::DragStarting, &dialog, [](QDrag* drag) {
                const QPoint at = QCursor::pos();
                Say(QStringLiteral("cursor designer drag of '%1' from %2,%3")
                        .arg(drag->mimeData()->text().section(QLatin1Char('\n'), 0, 0))
                        .arg(at.x())
                        .arg(at.y()));
            });
            if (dialog.ShowDialog(this) != DialogResult::OK)
                return;
            *cursors_->VisualCursor = dialog.Visual();
            cursors_->CursorFactory = dialog.Factory();
            cursors_->UpdateCursor(true);
        });
        UpdateVerbs();
    }

protected:
    void showEvent(QShowEvent* e) override {
        QWidget::showEvent(e);
        // After the layout has placed the buttons.
        QTimer::singleShot(0, this, [this] {
            if (auto* edit = findChild<QPushButton*>(QStringLiteral("editCursor")))
                Say(QStringLiteral("design edit-cursor=%1").arg(Where(edit)));
        });
    }

private:
    PagePanelPage* AddPage() {
        auto* page = new PagePanelPage;
        page->setObjectName(tr("page%1").arg(++pageCount_));
        auto* l = new QVBoxLayout(page);
        l->addWidget(new QLabel(tr("This is %1").arg(page->objectName()), page));
        panel_->AddPage(page);
        return page;
    }
    void UpdateVerbs() { remove_->setEnabled(!panel_->Pages().isEmpty()); }

    PagePanel* panel_;
    QPushButton* remove_;
    VistaMenu* menuPanel_;
    SuperToolTipProvider* tips_;
    QPushButton* send_;
    QPushButton* stop_;
    VisualCursorProvider* cursors_;
    CursorSample* cursorSample_;
    QComboBox* choice_;
    PropertyGrid* grid_;
    std::vector<QObject*> samples_;
    int pageCount_ = 0;
};

// A data-bound control as it looks while designed.
class PlaceholderSample : public QWidget {
public:
    explicit PlaceholderSample(QWidget* parent) : QWidget(parent) { setMinimumSize(260, 110); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        DesignPlaceholderPainter::Paint(p, rect(), QColor(70, 130, 180), QStringLiteral("recipientGrid"),
                                        {{QStringLiteral("DataSource"), QStringLiteral("Recipients")},
                                         {QStringLiteral("CurrentItem"), QStringLiteral("SelectedRecipient")}});
    }
};

class PlaceholderPage : public QWidget {
public:
    PlaceholderPage() {
        auto* layout = new QVBoxLayout(this);
        auto* mode = new QCheckBox(tr("Design mode (read by element and picker code; off in applications)"), this);
        mode->setChecked(DesignMode::IsOn());
        connect(mode, &QCheckBox::toggled, this, [](bool on) { DesignMode::SetOn(on); });
        layout->addWidget(mode);
        auto* holder = new QGroupBox(tr("Placeholder of a data-bound control"), this);
        auto* hl = new QVBoxLayout(holder);
        hl->addWidget(new PlaceholderSample(holder));
        layout->addWidget(holder);

        auto* enums = new QGroupBox(tr("Enumeration drop-down"), this);
        auto* el = new QHBoxLayout(enums);
        sample_ = new QFrame(enums);
        sample_->setFrameShape(QFrame::Box);
        sample_->setMinimumSize(120, 50);
        pick_ = new QPushButton(enums);
        el->addWidget(new QLabel(tr("Frame shape:"), enums));
        el->addWidget(pick_);
        el->addWidget(sample_);
        el->addStretch(1);
        layout->addWidget(enums);
        layout->addStretch(1);
        ShowShape();
        connect(pick_, &QPushButton::clicked, this, [this] {
            const QMetaEnum shapes = QMetaEnum::fromType<QFrame::Shape>();
            EnumListEditor editor(shapes, sample_->frameShape());
            sample_->setFrameShape(static_cast<QFrame::Shape>(editor.Edit(pick_)));
            ShowShape();
        });
    }

private:
    void ShowShape() {
        const QMetaEnum shapes = QMetaEnum::fromType<QFrame::Shape>();
        pick_->setText(QString::fromLatin1(shapes.valueToKey(sample_->frameShape())) + QStringLiteral("  \u25be"));
    }
    QFrame* sample_;
    QPushButton* pick_;
};

std::shared_ptr<SuperToolTipInfo> ShotTip() {
    auto info = Tip(QStringLiteral("Send"), QStringLiteral("Starts sending to every checked recipient."),
                    QStringLiteral("Press F1 for help"));
    info->ShowHeader = true;
    return info;
}

}  // namespace

GALLERY_PAGE("design", "Design: sample form", [] { return new SampleForm; });
GALLERY_PAGE("design-placeholders", "Design: placeholder, enum list", [] { return new PlaceholderPage; });
GALLERY_SHOT("design-tool-tip-editor", [] {
    auto* form = new SuperToolTipEditorForm(ShotTip());
    form->PresetList()->setCurrentRow(3);
    return form;
});
GALLERY_SHOT("design-cursor-designer", [] { return new VisualCursorDesignerDialog; });

}  // namespace karvolin::gallery
