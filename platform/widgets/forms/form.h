#pragma once
// Forms-style top-level window over QWidget: a dialog result, a modal show with
// its own event loop, accept and cancel buttons, the Load / Shown / Closing /
// Closed / Disposed life events and an ordered list of open forms.
//
// A form never has a Qt parent: its owner is kept as a transient parent only,
// because a Qt parent would own (and delete) it.

#include <QList>
#include <QPointer>
#include <QWidget>

#include "platform/widgets/forms/form_types.h"

#include <QAbstractButton>
class QEventLoop;
class QKeyEvent;

namespace pellumo::platform {

class Form : public QWidget {
    Q_OBJECT
public:
    Form();
    ~Form() override;

    // --- showing -------------------------------------------------------
    void Show();
    void Show(QWidget* owner);
    // Shows the form modally over owner (none for no owner) and runs its own
    // event loop until the form closes or the application quits. Returns the
    // dialog result; a loop ended without a result answers Cancel.
    DialogResult ShowDialog(QWidget* owner = nullptr);
    // Starts the close protocol; answers whether the form closed.
    bool Close();
    void Activate();

    // --- state ---------------------------------------------------------
    DialogResult GetDialogResult() const { return dialogResult_; }
    // A result other than None ends a running modal loop (after the current
    // event, through the close protocol, which may refuse).
    void SetDialogResult(DialogResult result);
    bool Modal() const { return modal_; }
    bool IsDisposed() const { return disposed_; }
    bool Disposing() const { return disposing_; }
    bool IsHandleCreated() const { return handleCreated_ && !disposed_; }
    bool Loaded() const { return loaded_; }

    QWidget* Owner() const { return owner_.data(); }
    void SetOwner(QWidget* owner);

    QAbstractButton* AcceptButton() const { return acceptButton_.data(); }
    void SetAcceptButton(QAbstractButton* button);
    QAbstractButton* CancelButton() const { return cancelButton_.data(); }
    // A cancel button without a result of its own closes with Cancel.
    void SetCancelButton(QAbstractButton* button);

    FormStartPosition StartPosition() const { return startPosition_; }
    void SetStartPosition(FormStartPosition p) { startPosition_ = p; }
    FormWindowState WindowState() const;
    void SetWindowState(FormWindowState state);
    bool TopMost() const { return topMost_; }
    void SetTopMost(bool value);
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool value) { keyPreview_ = value; }
    // The frame: its style and caption buttons. While the window manager
    // draws the frame they become window flags; a form that draws its own
    // frame (SetCustomFrame) is frameless and reads them itself.
    FormBorderStyle GetFormBorderStyle() const { return borderStyle_; }
    void SetFormBorderStyle(FormBorderStyle style);
    bool MaximizeBox() const { return maximizeBox_; }
    void SetMaximizeBox(bool value);
    bool MinimizeBox() const { return minimizeBox_; }
    void SetMinimizeBox(bool value);
    bool HasCustomFrame() const { return customFrame_; }
    void SetCustomFrame(bool value);
    QString Text() const { return windowTitle(); }
    virtual void SetText(const QString& text);

    // Releases the form: hides it, takes it off the list of open forms and
    // raises HandleDestroyed and Disposed once. The object itself stays until
    // deleted (or, with SetDeleteOnDispose, is deleted later by the loop).
    void Dispose();
    void SetDeleteOnDispose(bool value) { deleteOnDispose_ = value; }

    // Forms in the order their windows were created; disposed ones leave.
    static QList<Form*> OpenForms();
    // The form holding the active window, or none.
    static Form* ActiveForm();
    // The form a widget lies on (the widget's window), or none.
    static Form* FormOf(QWidget* widget);

    // A button that closes its form with result when clicked (a result of None
    // removes the behaviour). Works for buttons on any Form.
    static void SetButtonDialogResult(QAbstractButton* button, DialogResult result);
    static DialogResult ButtonDialogResult(const QAbstractButton* button);

    void setVisible(bool visible) override;

    // While a scope lives, close events carry its reason instead of
    // UserClosing: the application quitting or the session ending.
    class CloseReasonScope {
    public:
        explicit CloseReasonScope(CloseReason reason);
        ~CloseReasonScope();
        CloseReasonScope(const CloseReasonScope&) = delete;
        CloseReasonScope& operator=(const CloseReasonScope&) = delete;

    private:
        CloseReason previous_;
    };
    // The reason of the innermost live scope, or None.
    static CloseReason AmbientCloseReason();

signals:
    void HandleCreated();
    void Load();
    void Shown();
    void FormClosing(::pellumo::platform::FormClosingEventArgs* e);
    void FormClosed(::pellumo::platform::FormClosedEventArgs* e);
    void HandleDestroyed();
    void Disposed();
    void TextChanged();
    // The border style, a caption box or the custom-frame switch changed.
    void StyleChanged();
    // Keys seen before the focused control while KeyPreview is on; a handler
    // that sets *handled stops the key.
    void KeyDown(QKeyEvent* e, bool* handled);

protected:
    virtual void SetVisibleCore(bool value);
    virtual ::pellumo::platform::CreateParams GetCreateParams() const { return {}; }
    virtual void OnHandleCreated();
    virtual void OnLoad();
    virtual void OnShown();
    virtual void OnFormClosing(FormClosingEventArgs& e);
    virtual void OnFormClosed(FormClosedEventArgs& e);
    // Disposal step of the class chain: overrides release their parts and
    // call the base. Derived classes whose override matters call Dispose()
    // from their own destructor.
    virtual void Dispose(bool disposing);
    // Keys before the focused control handles them; true stops the key.
    virtual bool ProcessCmdKey(QKeyEvent* e);
    // Enter and Escape for the accept and cancel buttons.
    virtual bool ProcessDialogKey(QKeyEvent* e);

    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    friend class FormKeyRouter;
    void EnsureHandle();
    void ApplyCreateParams();
    void ApplyOwner();
    void ApplyStartPosition();
    void ApplyFrameFlags();
    void EndModalCheck();
    bool RouteKey(QKeyEvent* e);

    DialogResult dialogResult_ = DialogResult::None;
    bool modal_ = false;
    bool handleCreated_ = false;
    bool loaded_ = false;
    bool shownRaised_ = false;
    bool disposed_ = false;
    bool disposing_ = false;
    bool deleteOnDispose_ = false;
    bool topMost_ = false;
    bool keyPreview_ = false;
    bool maximizeBox_ = true;
    bool minimizeBox_ = true;
    bool customFrame_ = false;
    FormBorderStyle borderStyle_ = FormBorderStyle::Sizable;
    bool endCheckQueued_ = false;
    int closeCount_ = 0;
    CloseReason pendingReason_ = CloseReason::UserClosing;
    FormStartPosition startPosition_ = FormStartPosition::WindowsDefaultLocation;
    QPointer<QWidget> owner_;
    QPointer<QAbstractButton> acceptButton_;
    QPointer<QAbstractButton> cancelButton_;
    QEventLoop* modalLoop_ = nullptr;
};

}  // namespace pellumo::platform
