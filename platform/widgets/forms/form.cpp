#include "platform/widgets/forms/form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <stdexcept>

namespace pellumo::platform {

namespace {

QList<Form*>& Registry() {
    static QList<Form*> forms;
    return forms;
}

const char kButtonResult[] = "pellumoDialogResult";

CloseReason g_ambientReason = CloseReason::None;

}  // namespace

// Sees every key press once, before the receiving control, and lets the
// form holding the receiver take it first (command keys, key preview).
class FormKeyRouter : public QObject {
public:
    using QObject::QObject;
    static void Install() {
        static FormKeyRouter* router = nullptr;
        if (router == nullptr && qApp != nullptr) {
            // Goes with the application object.
            router = new FormKeyRouter(qApp);
            qApp->installEventFilter(router);
            QObject::connect(qApp, &QObject::destroyed, [] { router = nullptr; });
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        // The application filter runs again for every parent the key
        // propagates to; only the first receiver counts.
        auto* widget = static_cast<QWidget*>(watched);
        if (event == last_ && lastReceiver_ && lastReceiver_ != widget && widget->isAncestorOf(lastReceiver_))
            return false;
        last_ = event;
        lastReceiver_ = widget;
        Form* form = Form::FormOf(widget);
        if (form == nullptr || form->IsDisposed())
            return false;
        return form->RouteKey(static_cast<QKeyEvent*>(event));
    }

private:
    const QEvent* last_ = nullptr;
    QPointer<QWidget> lastReceiver_;
};

Form::Form() : QWidget(nullptr, Qt::Window) {
    FormKeyRouter::Install();
}

Form::~Form() {
    if (modalLoop_ != nullptr)
        modalLoop_->quit();
    // The derived parts are gone: the form's own handlers must not run now.
    QObject::disconnect(this, nullptr, this, nullptr);
    if (!disposed_) {
        disposed_ = true;
        disposing_ = true;
        Form::Dispose(true);
        disposing_ = false;
        Registry().removeAll(this);
    }
}

void Form::Show() {
    if (disposed_)
        throw std::logic_error("Cannot show a form that has been disposed");
    SetVisibleCore(true);
}

void Form::Show(QWidget* owner) {
    if (owner == this)
        throw std::invalid_argument("A form cannot own itself");
    SetOwner(owner);
    Show();
}

DialogResult Form::ShowDialog(QWidget* owner) {
    if (disposed_)
        throw std::logic_error("Cannot show a form that has been disposed");
    if (isVisible())
        throw std::logic_error("A visible form cannot be shown as a modal dialog");
    if (owner != nullptr && owner->window() == this)
        owner = nullptr;
    QPointer<QWidget> previousOwner = owner_;
    if (owner != nullptr)
        SetOwner(owner);

    QPointer<Form> self(this);
    QEventLoop loop;
    dialogResult_ = DialogResult::None;
    modal_ = true;
    modalLoop_ = &loop;
    setWindowModality(Qt::ApplicationModal);
    SetVisibleCore(true);
    // A form closed while loading has already left the modal state.
    if (self && modal_ && isVisible() && !disposed_)
        loop.exec(QEventLoop::DialogExec);
    if (!self)
        return DialogResult::Cancel;
    modalLoop_ = nullptr;
    modal_ = false;
    endCheckQueued_ = false;
    if (isVisible())
        QWidget::setVisible(false);
    setWindowModality(Qt::NonModal);
    if (owner != nullptr)
        SetOwner(previousOwner);
    if (dialogResult_ == DialogResult::None)
        dialogResult_ = DialogResult::Cancel;
    return dialogResult_;
}

bool Form::Close() {
    if (disposed_)
        return true;
    if (!handleCreated_) {
        Dispose();
        return true;
    }
    pendingReason_ = CloseReason::UserClosing;
    return QWidget::close();
}

void Form::Activate() {
    if (isVisible()) {
        raise();
        activateWindow();
    }
}

void Form::SetDialogResult(DialogResult result) {
    dialogResult_ = result;
    if (modal_ && result != DialogResult::None && !endCheckQueued_) {
        endCheckQueued_ = true;
        QTimer::singleShot(0, this, [this] { EndModalCheck(); });
    }
}

void Form::EndModalCheck() {
    endCheckQueued_ = false;
    if (!modal_ || dialogResult_ == DialogResult::None)
        return;
    pendingReason_ = CloseReason::UserClosing;
    QWidget::close();
}

void Form::SetOwner(QWidget* owner) {
    QWidget* window = owner != nullptr ? owner->window() : nullptr;
    if (window == this)
        window = nullptr;
    owner_ = window;
    if (handleCreated_)
        ApplyOwner();
}

void Form::ApplyOwner() {
    QWindow* own = windowHandle();
    if (own == nullptr)
        return;
    QWindow* parentWindow = nullptr;
    if (owner_ != nullptr) {
        owner_->winId();
        parentWindow = owner_->windowHandle();
    }
    own->setTransientParent(parentWindow);
}

void Form::SetAcceptButton(QAbstractButton* button) { acceptButton_ = button; }

void Form::SetCancelButton(QAbstractButton* button) {
    cancelButton_ = button;
    if (button != nullptr && ButtonDialogResult(button) == DialogResult::None)
        SetButtonDialogResult(button, DialogResult::Cancel);
}

FormWindowState Form::WindowState() const {
    const Qt::WindowStates s = windowState();
    if (s & Qt::WindowMinimized)
        return FormWindowState::Minimized;
    if (s & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return FormWindowState::Maximized;
    return FormWindowState::Normal;
}

void Form::SetWindowState(FormWindowState state) {
    Qt::WindowStates s = windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
    if (state == FormWindowState::Minimized)
        s |= Qt::WindowMinimized;
    else if (state == FormWindowState::Maximized)
        s |= Qt::WindowMaximized;
    setWindowState(s);
}

void Form::SetTopMost(bool value) {
    if (topMost_ == value)
        return;
    topMost_ = value;
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, value);
    // Changing a window flag hides a shown window.
    if (wasVisible)
        QWidget::setVisible(true);
}

void Form::SetFormBorderStyle(FormBorderStyle style) {
    if (borderStyle_ == style)
        return;
    borderStyle_ = style;
    ApplyFrameFlags();
    emit StyleChanged();
}

void Form::SetMaximizeBox(bool value) {
    if (maximizeBox_ == value)
        return;
    maximizeBox_ = value;
    ApplyFrameFlags();
    emit StyleChanged();
}

void Form::SetMinimizeBox(bool value) {
    if (minimizeBox_ == value)
        return;
    minimizeBox_ = value;
    ApplyFrameFlags();
    emit StyleChanged();
}

void Form::SetCustomFrame(bool value) {
    if (customFrame_ == value)
        return;
    customFrame_ = value;
    ApplyFrameFlags();
    emit StyleChanged();
}

void Form::ApplyFrameFlags() {
    constexpr Qt::WindowFlags managed = Qt::FramelessWindowHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                        Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
    const Qt::WindowFlags current = windowFlags();
    const bool tool = IsToolWindowStyle(borderStyle_) || (GetCreateParams().ExStyle & CreateParams::WS_EX_TOOLWINDOW);
    Qt::WindowFlags type = current & Qt::WindowType_Mask;
    if (tool)
        type = Qt::Tool;
    else if (type == Qt::Tool)
        type = Qt::Window;
    Qt::WindowFlags hints;
    if (customFrame_ || borderStyle_ == FormBorderStyle::None) {
        hints = Qt::FramelessWindowHint;
    } else if (tool) {
        hints = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    } else if (!maximizeBox_ || !minimizeBox_) {
        // The default frame is the window manager's own; only a missing box
        // needs the caption spelled out.
        hints = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (maximizeBox_)
            hints |= Qt::WindowMaximizeButtonHint;
        if (minimizeBox_)
            hints |= Qt::WindowMinimizeButtonHint;
    }
    const Qt::WindowFlags wanted = ((current & ~managed) & ~Qt::WindowType_Mask) | type | hints;
    if (wanted == current)
        return;
    const bool wasVisible = isVisible();
    setWindowFlags(wanted);
    // Changing the flags hides a shown window.
    if (wasVisible)
        QWidget::setVisible(true);
}

void Form::SetText(const QString& text) {
    if (text == windowTitle())
        return;
    setWindowTitle(text);
}

void Form::Dispose() {
    if (disposed_)
        return;
    disposing_ = true;
    if (modalLoop_ != nullptr)
        modalLoop_->quit();
    if (isVisible())
        QWidget::setVisible(false);
    Dispose(true);
    disposed_ = true;
    disposing_ = false;
    if (deleteOnDispose_)
        deleteLater();
}

void Form::Dispose(bool disposing) {
    Registry().removeAll(this);
    if (handleCreated_) {
        handleCreated_ = false;
        emit HandleDestroyed();
    }
    emit Disposed();
}

QList<Form*> Form::OpenForms() { return Registry(); }

Form::CloseReasonScope::CloseReasonScope(CloseReason reason) : previous_(g_ambientReason) {
    g_ambientReason = reason;
}

Form::CloseReasonScope::~CloseReasonScope() { g_ambientReason = previous_; }

CloseReason Form::AmbientCloseReason() { return g_ambientReason; }

Form* Form::ActiveForm() {
    return FormOf(QApplication::activeWindow());
}

Form* Form::FormOf(QWidget* widget) {
    if (widget == nullptr)
        return nullptr;
    return qobject_cast<Form*>(widget->window());
}

void Form::SetButtonDialogResult(QAbstractButton* button, DialogResult result) {
    if (button == nullptr)
        return;
    const bool hadResult = button->property(kButtonResult).isValid();
    if (result == DialogResult::None)
        button->setProperty(kButtonResult, QVariant());
    else
        button->setProperty(kButtonResult, static_cast<int>(result));
    if (!hadResult && result != DialogResult::None) {
        QObject::connect(button, &QAbstractButton::clicked, button, [button] {
            const DialogResult r = ButtonDialogResult(button);
            Form* form = FormOf(button);
            if (r == DialogResult::None || form == nullptr)
                return;
            form->SetDialogResult(r);
            // A modeless form closes at once; a modal one ends its loop.
            if (!form->Modal())
                form->Close();
        });
    }
}

DialogResult Form::ButtonDialogResult(const QAbstractButton* button) {
    if (button == nullptr)
        return DialogResult::None;
    const QVariant v = button->property(kButtonResult);
    return v.isValid() ? static_cast<DialogResult>(v.toInt()) : DialogResult::None;
}

void Form::setVisible(bool visible) { SetVisibleCore(visible); }

void Form::SetVisibleCore(bool value) {
    if (!value) {
        QWidget::setVisible(false);
        return;
    }
    if (disposed_)
        return;
    QPointer<Form> self(this);
    EnsureHandle();
    if (!self || disposed_)
        return;
    if (!loaded_) {
        loaded_ = true;
        ApplyStartPosition();
        const int closes = closeCount_;
        OnLoad();
        // Load may close or delete the form.
        if (!self || disposed_ || closeCount_ != closes)
            return;
    }
    QWidget::setVisible(true);
    if (!shownRaised_) {
        shownRaised_ = true;
        QTimer::singleShot(0, this, [this] {
            if (!disposed_)
                OnShown();
        });
    }
}

void Form::EnsureHandle() {
    if (handleCreated_)
        return;
    ApplyCreateParams();
    create();
    handleCreated_ = true;
    Registry().append(this);
    ApplyOwner();
    OnHandleCreated();
}

void Form::ApplyCreateParams() {
    const CreateParams cp = GetCreateParams();
    if (cp.ExStyle & CreateParams::WS_EX_NOACTIVATE) {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    }
    if (cp.ExStyle & CreateParams::WS_EX_TOOLWINDOW)
        setWindowFlag(Qt::Tool);
    if (cp.ExStyle & CreateParams::WS_EX_TRANSPARENT) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setWindowFlag(Qt::WindowTransparentForInput);
    }
    if (cp.ExStyle & CreateParams::WS_EX_LAYERED)
        setAttribute(Qt::WA_TranslucentBackground);
    if (cp.ClassStyle & CreateParams::CS_DROPSHADOW)
        setWindowFlag(Qt::NoDropShadowWindowHint, false);
}

void Form::ApplyStartPosition() {
    QWidget* owner = owner_.data();
    FormStartPosition position = startPosition_;
    if (position == FormStartPosition::CenterParent && (owner == nullptr || !owner->isVisible()))
        position = FormStartPosition::CenterScreen;
    const QSize frame = size();
    if (position == FormStartPosition::CenterParent) {
        const QRect r = owner->frameGeometry();
        move(r.x() + (r.width() - frame.width()) / 2, r.y() + (r.height() - frame.height()) / 2);
    } else if (position == FormStartPosition::CenterScreen) {
        QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
        if (screen == nullptr)
            return;
        const QRect area = screen->availableGeometry();
        move(area.x() + (area.width() - frame.width()) / 2, area.y() + (area.height() - frame.height()) / 2);
    }
}

void Form::OnHandleCreated() { emit HandleCreated(); }
void Form::OnLoad() { emit Load(); }
void Form::OnShown() { emit Shown(); }
void Form::OnFormClosing(FormClosingEventArgs& e) { emit FormClosing(&e); }
void Form::OnFormClosed(FormClosedEventArgs& e) { emit FormClosed(&e); }

void Form::closeEvent(QCloseEvent* e) {
    if (disposed_ || !handleCreated_) {
        e->accept();
        return;
    }
    CloseReason reason = pendingReason_ == CloseReason::None ? CloseReason::UserClosing : pendingReason_;
    if (g_ambientReason != CloseReason::None)
        reason = g_ambientReason;
    pendingReason_ = CloseReason::UserClosing;
    if (modal_ && dialogResult_ == DialogResult::None)
        dialogResult_ = DialogResult::Cancel;
    FormClosingEventArgs closing{reason, false};
    QPointer<Form> self(this);
    OnFormClosing(closing);
    if (!self)
        return;
    if (closing.Cancel) {
        if (modal_)
            dialogResult_ = DialogResult::None;
        e->ignore();
        return;
    }
    FormClosedEventArgs closed{closing.closeReason};
    OnFormClosed(closed);
    if (!self)
        return;
    e->accept();
    ++closeCount_;
    QWidget::setVisible(false);
    if (modal_) {
        if (modalLoop_ != nullptr)
            modalLoop_->quit();
    } else {
        Dispose();
    }
}

bool Form::RouteKey(QKeyEvent* e) {
    if (ProcessCmdKey(e))
        return true;
    if (keyPreview_) {
        bool handled = false;
        emit KeyDown(e, &handled);
        if (handled)
            return true;
    }
    return false;
}

bool Form::ProcessCmdKey(QKeyEvent*) { return false; }

bool Form::ProcessDialogKey(QKeyEvent* e) {
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    QAbstractButton* button = nullptr;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        button = acceptButton_.data();
    else if (e->key() == Qt::Key_Escape)
        button = cancelButton_.data();
    if (button == nullptr || !button->isEnabled() || !button->isVisible())
        return false;
    button->click();
    return true;
}

void Form::keyPressEvent(QKeyEvent* e) {
    // Keys that no control took arrive here.
    if (ProcessDialogKey(e)) {
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

void Form::changeEvent(QEvent* e) {
    if (e->type() == QEvent::WindowTitleChange)
        emit TextChanged();
    QWidget::changeEvent(e);
}

}  // namespace pellumo::platform
