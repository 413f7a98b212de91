/*
 * Builds a footer with a left panel and a right one holding OK and Cancel, and ties both buttons
 * to the parent the bar is placed on. Getting a parent, in the constructor or later, registers
 * them as the form's accept and cancel buttons and, with BindCommands on, binds them to the
 * parent's two named commands. boundParent_ remembers the parent bound last, so that it is not
 * bound twice in a row and can be released when the switch goes off.
 */
#include "toolkit/controls/buttons/command_bottom_bar.h"

#include <QEvent>
#include <QMetaMethod>

#include "platform/widgets/forms/form.h"
#include "toolkit/controls/views/view_model_form.h"

namespace karvolin::windows::forms {

using ::pellumo::platform::DialogResult;
using ::pellumo::platform::Form;
namespace dr = pellumo::platform::drawing;

namespace {
// Must stay in Qt's normalized form, without spaces, because indexOfMethod compares the text. A
// parameter declared as const QString& also appears as QString there.
constexpr const char* kBindSignature = "SetCommandBinding(QObject*,QString)";
}

CommandBottomBar::CommandBottomBar(QWidget* parent) : QWidget(parent) {
    InitializeComponent();
    // While QWidget's constructor runs, this class's event() is not in force yet, so a parent
    // passed in is handled here, once the buttons exist.
    if (parent)
        OnParentChanged();
}

void CommandBottomBar::InitializeComponent() {
    setObjectName(QStringLiteral("commandBottomBar"));
    leftPanel_ = new KFlowLayoutPanel(this);
    rightPanel_ = new KFlowLayoutPanel(this);
    cancelButton_ = new KButton(rightPanel_);
    okButton_ = new KButton(rightPanel_);

    leftPanel_->setObjectName(QStringLiteral("leftPanel"));
    leftPanel_->setGeometry(0, 0, 177, 49);
    leftPanel_->SetPadding(QMargins(10, 0, 0, 0));
    leftPanel_->SetVerticalAlignment(dr::VAlignment::Center);

    rightPanel_->setObjectName(QStringLiteral("rightPanel"));
    // The panel ends at 360 + 253 = 613, the width the bar is resized to below.
    rightPanel_->setGeometry(360, 0, 253, 49);
    rightPanel_->SetFlowDirection(FlowDirection::RightToLeft);
    rightPanel_->SetPadding(QMargins(0, 0, 10, 0));
    rightPanel_->SetVerticalAlignment(dr::VAlignment::Center);

    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    cancelButton_->SetDialogResult(DialogResult::Cancel);
    cancelButton_->SetGlowColor(dr::Colors::Yellow());
    cancelButton_->setGeometry(165, 12, 75, 25);
    cancelButton_->setText(tr("Cancel"));

    okButton_->setObjectName(QStringLiteral("okButton"));
    okButton_->SetDialogResult(DialogResult::OK);
    okButton_->SetGlowColor(dr::Colors::Yellow());
    okButton_->setGeometry(84, 12, 75, 25);
    okButton_->setText(tr("OK"));

    // Tab order: the right panel (Cancel, then OK) before the left one.
    setTabOrder(cancelButton_, okButton_);
    resize(613, 49);
    rightPanel_->PerformLayout();
    leftPanel_->PerformLayout();
}

// Each panel keeps its width and takes the full height. In a bar 800 wide a right panel of 253
// starts at 547; a bar narrower than both widths together makes the panels overlap.
void CommandBottomBar::ArrangePanels() {
    leftPanel_->setGeometry(0, 0, leftPanel_->width(), height());
    rightPanel_->setGeometry(width() - rightPanel_->width(), 0, rightPanel_->width(), height());
}

void CommandBottomBar::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (doubleBuffered_)
        update();
    ArrangePanels();
}

bool CommandBottomBar::event(QEvent* e) {
    const bool r = QWidget::event(e);
    // Also arrives when the bar is taken off its parent; OnParentChanged then finds no parent and
    // leaves the form's buttons alone.
    if (e->type() == QEvent::ParentChange)
        OnParentChanged();
    return r;
}

void CommandBottomBar::OnParentChanged() {
    UpdateCommandBinding();
    if (!parentWidget())
        return;
    if (Form* form = Form::FormOf(this)) {
        form->SetAcceptButton(okButton_);
        form->SetCancelButton(cancelButton_);
    }
}

namespace {

using ViewModelBaseForm = ViewModelForm<karvolin::windows::ViewModelBase>;

void BindComponent(QObject* target, QObject* component, const QString& name) {
    if (auto* window = dynamic_cast<ViewModelBaseForm*>(target)) {
        window->SetCommandBinding(component, name);
        return;
    }
    // Called by name because the target's class is not known here. The argument types must match
    // kBindSignature, and the direct connection means the binding is done on return.
    QMetaObject::invokeMethod(target, "SetCommandBinding", Qt::DirectConnection, Q_ARG(QObject*, component),
                              Q_ARG(QString, name));
}

}  // namespace

bool CommandBottomBar::CanBindCommands(QObject* parent) {
    // View-model windows, and view-model controls, which declare the binding
    // operation as an invokable method.
    return parent && (dynamic_cast<ViewModelBaseForm*>(parent) != nullptr ||
                      parent->metaObject()->indexOfMethod(kBindSignature) >= 0);
}

void CommandBottomBar::SetBindCommands(bool value) {
    if (bindCommands_ == value)
        return;
    bindCommands_ = value;
    UpdateCommandBinding();
}

void CommandBottomBar::UpdateCommandBinding() {
    auto bind = [this](QObject* target, const QString& ok, const QString& cancel) {
        BindComponent(target, okButton_, ok);
        BindComponent(target, cancelButton_, cancel);
    };
    QObject* parent = parentWidget();
    if (bindCommands_) {
        // A parent bound earlier is not unbound when the bar moves on.
        if (CanBindCommands(parent) && parent != boundParent_) {
            boundParent_ = parent;
            bind(parent, OkCommandName(), CancelCommandName());
        }
    } else if (boundParent_) {
        // Both buttons go to the parent again with empty command names. Forgetting the parent
        // afterwards lets a later switch-on bind it anew. As a QPointer, boundParent_ is null once
        // the parent is destroyed, so this branch is then skipped.
        bind(boundParent_, QString(), QString());
        boundParent_ = nullptr;
    }
}

void CommandBottomBar::SetDoubleBuffered(bool value) {
    // Qt widgets are always double buffered; only the switch is remembered.
    if (value)
        doubleBuffered_ = true;
}

}  // namespace karvolin::windows::forms
