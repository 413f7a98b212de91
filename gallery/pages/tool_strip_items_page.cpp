// Tool strip items: a view's strips merged into a host's (merge and revert
// buttons; the second pair merged and reverted again), items bound to a
// sample view model, and the popup items with the table-size picker.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "foundation/viewmodel/component_command_manager.h"
#include "gallery/gallery_page.h"
#include "gallery/pages/tool_strip_items_view_model.h"
#include "toolkit/controls/indicators/loading_circle.h"
#include "toolkit/controls/popups/popup.h"
#include "toolkit/controls/toolstrips/bindable_items.h"
#include "toolkit/controls/toolstrips/data_items.h"
#include "toolkit/controls/toolstrips/popup_items.h"
#include "toolkit/controls/toolstrips/tool_strip_merging.h"

namespace karvolin::gallery {
namespace {

using namespace windows::forms;

QImage Swatch(const QColor& color) {
    QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(color.darker(150));
    p.setBrush(color);
    p.drawRoundedRect(QRectF(2.5, 2.5, 11, 11), 3, 3);
    return img;
}

// Makes a button owned by the strip, marks how it is to merge and adds it to the strip. The
// defaults, Append with index -1, serve the host's buttons; the view's buttons pass their own
// action, and an index with Insert.
ToolStripButton* Button(QWidget* strip, const QString& text, const QColor& color, MergeAction how = MergeAction::Append,
                        int index = -1) {
    auto* b = new ToolStripButton(text, strip);
    b->SetImage(Swatch(color));
    MergeActions::SetAction(b, how);
    MergeActions::SetIndex(b, index);
    strip->addAction(b);
    return b;
}

// A host's menu and tool strip, a view's pair, and the managers that merge
// the view's into the host's.
class MergePair : public QGroupBox {
public:
    // Fills both pairs of strips before the managers are created, then merges at once, so the page
    // opens on a merged result. With revertAtOnce the pair goes straight through a revert too,
    // which shows whether the items return to their places.
    MergePair(const QString& title, bool revertAtOnce, QWidget* parent) : QGroupBox(title, parent) {
        auto* column = new QVBoxLayout(this);
        column->addWidget(new QLabel(QStringLiteral("Host strips"), this));
        hostMenu_ = new MenuStrip(this);
        QMenu* file = hostMenu_->addMenu(QStringLiteral("&File"));
        file->addAction(QStringLiteral("New"));
        file->addAction(QStringLiteral("Open..."));
        file->addAction(QStringLiteral("Exit"));
        hostMenu_->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("About"));
        column->addWidget(hostMenu_);
        hostStrip_ = new ToolStrip(this);
        hostStrip_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        Button(hostStrip_, QStringLiteral("New"), QColor(90, 150, 220));
        Button(hostStrip_, QStringLiteral("Open"), QColor(230, 180, 60));
        Button(hostStrip_, QStringLiteral("Print"), QColor(120, 120, 120));
        column->addWidget(hostStrip_);

        column->addWidget(new QLabel(QStringLiteral("View strips (hidden while merged)"), this));
        viewMenu_ = new MenuStrip(this);
        QMenu* viewFile = viewMenu_->addMenu(QStringLiteral("File"));
        // The view's File menu serves to find its counterpart; the item inside carries the Insert.
        // Its title lacks the ampersand of the host's &File, and the text shown by Merge relies on
        // the two matching.
        MergeActions::SetAction(viewFile->menuAction(), MergeAction::MatchOnly);
        QAction* exportItem = viewFile->addAction(QStringLiteral("Export..."));
        MergeActions::SetAction(exportItem, MergeAction::Insert);
        // Counted from zero, 2 is the place of Exit in the host's New, Open..., Exit, so Export...
        // is meant to land just before it.
        MergeActions::SetIndex(exportItem, 2);
        QMenu* format = viewMenu_->addMenu(QStringLiteral("F&ormat"));
        format->addAction(QStringLiteral("Bold"));
        MergeActions::SetAction(format->menuAction(), MergeAction::Insert);
        MergeActions::SetIndex(format->menuAction(), 1);
        column->addWidget(viewMenu_);
        viewStrip_ = new ToolStrip(this);
        viewStrip_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // The host strip holds New at 0, Open at 1 and Print at 2. Bold asks for 2 and Italic for
        // 3, the place after Bold once that is in. Print carries Remove and the same text as the
        // host button that is to go.
        Button(viewStrip_, QStringLiteral("Bold"), QColor(200, 60, 60), MergeAction::Insert, 2);
        Button(viewStrip_, QStringLiteral("Italic"), QColor(60, 170, 90), MergeAction::Insert, 3);
        Button(viewStrip_, QStringLiteral("Print"), QColor(120, 120, 120), MergeAction::Remove);
        column->addWidget(viewStrip_);

        auto* row = new QHBoxLayout;
        auto* merge = new QPushButton(QStringLiteral("Merge"), this);
        auto* revert = new QPushButton(QStringLiteral("Revert"), this);
        state_ = new QLabel(this);
        row->addWidget(merge);
        row->addWidget(revert);
        row->addWidget(state_, 1);
        column->addLayout(row);

        menus_ = ToolStripMergeManager::ForToolStrip(hostMenu_);
        strips_ = ToolStripMergeManager::ForToolStrip(hostStrip_);
        connect(merge, &QPushButton::clicked, this, [this] { Merge(); });
        connect(revert, &QPushButton::clicked, this, [this] { Revert(); });
        // Must come after state_ and both managers are set, since Merge uses all three.
        Merge();
        if (revertAtOnce)
            Revert();
    }

private:
    void Merge() {
        if (merged_)
            return;
        // The single & evaluates both sides, so the tool strips are merged even when the menu
        // merge returns false; && would skip them. The flag becomes true only if both succeed, and
        // it then blocks a second merge until Revert clears it.
        merged_ = menus_->Merge(viewMenu_) & strips_->Merge(viewStrip_);
        state_->setText(QStringLiteral("Merged: File gains Export..., Format joins, Bold and Italic join, Print goes"));
    }
    void Revert() {
        // Runs without looking at merged_, so it also covers a merge in which just one of the two
        // calls reported success.
        menus_->RevertMerge(viewMenu_);
        strips_->RevertMerge(viewStrip_);
        merged_ = false;
        state_->setText(QStringLiteral("Reverted: every item back in its own strip and place"));
    }

    MenuStrip *hostMenu_, *viewMenu_;
    ToolStrip *hostStrip_, *viewStrip_;
    QLabel* state_;
    // Members are destroyed before the base class deletes the child widgets, so the managers go
    // while the strips they were made for still exist.
    std::unique_ptr<ToolStripMergeManager> menus_, strips_;
    bool merged_ = false;
};

class ToolStripItemsPage : public QWidget {
public:
    ToolStripItemsPage() {
        auto* root = new QVBoxLayout(this);
        auto* pairs = new QHBoxLayout;
        pairs->addWidget(new MergePair(QStringLiteral("Merged strips"), false, this));
        pairs->addWidget(new MergePair(QStringLiteral("Merged, then reverted"), true, this));
        root->addLayout(pairs);
        root->addWidget(BoundBox());
        root->addWidget(PopupBox());
        root->addStretch(1);
    }

private:
    // Everything here, the view model included, is owned by the box and goes with it. The bindings
    // name the view model's properties by string, so renaming a Q_PROPERTY there means changing
    // the string here as well; the compiler does not notice a mismatch.
    QGroupBox* BoundBox() {
        auto* box = new QGroupBox(QStringLiteral("Items bound to a view model"), this);
        auto* column = new QVBoxLayout(box);
        auto* vm = new ToolStripItemsViewModel(box);
        auto* strip = new ToolStrip(box);
        strip->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        auto* subject = new BindableToolStripTextBox(strip);
        subject->DataBindings().Add(QStringLiteral("text"), vm, QStringLiteral("Subject"));
        subject->SetSpring(true);
        strip->addAction(subject);
        auto* save = new BindableToolStripButton(QStringLiteral("Save"), strip);
        save->SetImage(Swatch(QColor(90, 150, 220)));
        strip->addAction(save);
        auto* saved = new CheckImageToolStripButton(QStringLiteral("Saved"), strip);
        saved->SetImage(Swatch(QColor(200, 200, 200)));
        saved->SetCheckedImage(Swatch(QColor(60, 170, 90)));
        saved->DataBindings().Add(QStringLiteral("checked"), vm, QStringLiteral("Saved"));
        strip->addAction(saved);
        strip->addSeparator();
        // Each radio button carries its own mode as tag, while currentValue of all three is bound
        // to the one Mode property. The view model starts with Mode 2, so the second button is the
        // one whose tag equals the bound value. Tag and binding are set as one step between
        // BeginInit and EndInit.
        for (int mode = 1; mode <= 3; ++mode) {
            auto* item = new RadioToolStripButton(QStringLiteral("Mode %1").arg(mode), strip);
            strip->addAction(item);
            item->BeginInit();
            item->SetTag(mode);
            item->DataBindings().Add(QStringLiteral("currentValue"), vm, QStringLiteral("Mode"));
            item->EndInit();
        }
        auto* commands = new windows::ComponentCommandManager(box);
        commands->SetCommandSource(vm);
        // Binds Save to the command by its property name. Running it sets Saved to true, which
        // makes the command's own condition false; the "Mark as changed" button below sets Saved
        // back to false and so makes saving possible again.
        commands->SetCommandBinding(save, QStringLiteral("CommandSave"));
        column->addWidget(strip);
        auto* state = new QLabel(box);
        auto show = [vm, state] {
            state->setText(QStringLiteral("View model: Subject \"%1\", Saved %2, Mode %3")
                               .arg(vm->Subject(), vm->Saved() ? QStringLiteral("yes") : QStringLiteral("no"))
                               .arg(vm->Mode()));
        };
        connect(vm, &ToolStripItemsViewModel::AnyPropertyChanged, state, show);
        // Fills the label once by hand, as no change signal has arrived yet.
        show();
        auto* reset = new QPushButton(QStringLiteral("Mark as changed"), box);
        connect(reset, &QPushButton::clicked, vm, [vm] { vm->SetSaved(false); });
        auto* row = new QHBoxLayout;
        row->addWidget(state, 1);
        row->addWidget(reset);
        column->addLayout(row);
        return box;
    }

    QGroupBox* PopupBox() {
        auto* box = new QGroupBox(QStringLiteral("Popup items"), this);
        auto* column = new QVBoxLayout(box);
        auto* strip = new ToolStrip(box);
        auto* table = new TableSizeDropDownButton(QStringLiteral("Table"), strip);
        table->SetMaximumPoolSize(QSize(8, 8));
        strip->addAction(table);
        auto* check = new ToolStripCheckBox(QStringLiteral("Preview"), strip);
        check->CheckBox()->setChecked(true);
        strip->addAction(check);
        auto* font = new FontToolStripComboBox(strip);
        strip->addAction(font);
        // The local variable font hides the widget's font() method, so this-> is needed to reach
        // the page's own font.
        font->SetSelectedItem(this->font().family());
        auto* size = new FontSizeToolStripComboBox(strip);
        size->ComboBox()->setMinimumContentsLength(3);
        strip->addAction(size);
        size->SetSelectedItem(10);
        auto* popupButton = new ToolStripButton(QStringLiteral("Show note"), strip);
        strip->addAction(popupButton);
        auto* busy = new LoadingCircleToolStripHost(strip);
        busy->Circle()->setFixedSize(busy->GetPreferredSize(QSize(22, 22)));
        busy->Circle()->SetActive(true);
        strip->addAction(busy);
        column->addWidget(strip);
        auto* log = new QLabel(QStringLiteral("Pick a table size or show the note"), box);
        column->addWidget(log);
        connect(table, &TableSizeDropDownButton::SizePicked, log, [log](const QSize& s) {
            log->setText(QStringLiteral("Table picked: %1 x %2").arg(s.width()).arg(s.height()));
        });
        // Created without a parent, so deleting the box does not delete the note by itself; the
        // destroyed handler below takes care of that.
        auto* note = new QLabel(QStringLiteral("  A note shown through the popup cache  "));
        note->setAutoFillBackground(true);
        note->resize(220, 40);
        // The cached popup holds the note once shown.
        connect(box, &QObject::destroyed, [note] {
            // Exactly one of the two is deleted. A note that was shown is held by a popup and goes
            // with it, so deleting both would free the note twice; a note that was never shown has
            // no popup and is deleted directly.
            if (Popup* popup = PopupShowHelper::PopupOf(note))
                delete popup;
            else
                delete note;
        });
        connect(popupButton, &QAction::triggered, strip, [note, strip] { PopupShowHelper::Show(note, strip); });
        return box;
    }
};

}  // namespace

GALLERY_PAGE("toolstripitems", "Tool strip items and merging", [] { return new ToolStripItemsPage; });

}  // namespace karvolin::gallery
