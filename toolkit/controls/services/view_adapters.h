#pragma once
// Uniform handling of a view whatever its kind: ControlViewAdapter for a
// plain widget, FormViewAdapter for a form; ViewAdapterFactory makes them
// (appended to the view-adapter factories at start-up).

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "foundation/viewmodel/view_contracts.h"
#include "platform/widgets/forms/form.h"

namespace karvolin::windows::forms {

class ControlViewAdapter : public QObject, public karvolin::windows::IViewAdapter {
    Q_OBJECT
public:
    explicit ControlViewAdapter(QWidget* view);

    QObject* View() const override { return view_.data(); }
    void Focus() override;
    void BringToFront() override;
    void Update() override;
    void Hide() override;
    // Nothing for a plain control.
    void Activate() override {}
    QRect Bounds() const override;
    void SetBounds(const QRect& bounds) override;
    bool Visible() const override;
    void SetVisible(bool visible) override;
    // Kept in the adapter only.
    std::optional<bool> DialogResult() const override { return dialogResult_; }
    void SetDialogResult(std::optional<bool> result) override { dialogResult_ = result; }
    int Cursor() const override { return cursor_; }
    void SetCursor(int cursorShape) override { cursor_ = cursorShape; }
    QObject* SynchronizeInvoke() const override { return view_.data(); }
    // Never raised for a plain control.
    karvolin::framework::Event<QObject*>& Closed() override { return closed_; }

protected:
    QPointer<QWidget> view_;
    karvolin::framework::Event<QObject*> closed_;

private:
    std::optional<bool> dialogResult_;
    int cursor_ = Qt::ArrowCursor;
};

class FormViewAdapter : public ControlViewAdapter {
    Q_OBJECT
public:
    explicit FormViewAdapter(::pellumo::platform::Form* form);
    void Activate() override;
    // Read from and written to the form's dialog result.
    std::optional<bool> DialogResult() const override;
    void SetDialogResult(std::optional<bool> result) override;
};

class ViewAdapterFactory : public karvolin::windows::IViewAdapterFactory {
public:
    std::unique_ptr<karvolin::windows::IViewAdapter> CreateAdapter(QObject* view) override;
};

}  // namespace karvolin::windows::forms
