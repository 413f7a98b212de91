// Shows a control as the drop-down of a tool bar's drop-down button or split
// button (a QToolButton with an instant or a menu-button popup): the control
// sits in a tool-window drop-down menu that opens when the mouse rests on
// the button and closes when it leaves both.
#pragma once

#include <QMenu>
#include <QPointer>
#include <QToolButton>

namespace karvolin::windows::forms {

class NamedControlHost;

// A drop-down menu with the tool-window style.
class ToolWindowDropDown : public QMenu {
    Q_OBJECT
public:
    explicit ToolWindowDropDown(QWidget* parent = nullptr);
};

class DropDownPresenter : public QObject {
    Q_OBJECT
public:
    // A presenter for a drop-down button or a split button, attached;
    // none for other items.
    static DropDownPresenter* Create(QWidget* control, QToolButton* item);

    virtual void Attach(QWidget* control, QToolButton* item);
    virtual void ShowDropDown() = 0;
    // Closes the drop-down unless the mouse is over the item or over it.
    void CloseIfMouseOutside();
    // Called when the mouse leaves the hosted control or the drop-down.
    virtual void OnContentMouseLeave() {}

    ToolWindowDropDown* DropDown() const { return dropDown_.data(); }
    NamedControlHost* Host() const { return host_; }
    QToolButton* OwnerItem() const { return item_.data(); }

protected:
    explicit DropDownPresenter(QObject* parent = nullptr) : QObject(parent) {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<ToolWindowDropDown> dropDown_;
    NamedControlHost* host_ = nullptr;
    QPointer<QToolButton> item_;
    QPointer<QWidget> control_;
};

class DropDownButtonPresenter : public DropDownPresenter {
    Q_OBJECT
public:
    explicit DropDownButtonPresenter(QObject* parent = nullptr) : DropDownPresenter(parent) {}
    void Attach(QWidget* control, QToolButton* item) override;
    // The button's own drop-down.
    void ShowDropDown() override;
};

class SplitButtonPresenter : public DropDownPresenter {
    Q_OBJECT
public:
    explicit SplitButtonPresenter(QObject* parent = nullptr) : DropDownPresenter(parent) {}
    // Opens below the button.
    void ShowDropDown() override;
};

}  // namespace karvolin::windows::forms
