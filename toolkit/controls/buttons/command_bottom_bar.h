// The footer strip of the application's dialogs: a left and a right button
// panel, OK and Cancel in the right one (Cancel rightmost). Placed on a form
// it makes OK the form's accept button and Cancel its cancel button.
#pragma once

#include <QPointer>
#include <QWidget>

#include "toolkit/controls/buttons/glossy_button.h"
#include "toolkit/controls/buttons/k_flow_layout_panel.h"

namespace karvolin::windows::forms {

class CommandBottomBar : public QWidget {
    Q_OBJECT
public:
    // Member names of the view-model commands the two buttons bind to.
    static QString OkCommandName() { return QStringLiteral("CommandOK"); }
    static QString CancelCommandName() { return QStringLiteral("CommandCancel"); }

    explicit CommandBottomBar(QWidget* parent = nullptr);

    KFlowLayoutPanel* LeftPanel() const { return leftPanel_; }
    KFlowLayoutPanel* RightPanel() const { return rightPanel_; }
    KButton* OKButton() const { return okButton_; }
    KButton* CancelButton() const { return cancelButton_; }

    bool BindCommands() const { return bindCommands_; }
    void SetBindCommands(bool value);
    void SetDoubleBuffered(bool value);
    bool DoubleBuffered() const { return doubleBuffered_; }

    // Whether a parent can bind buttons to commands: a view-model window, or
    // a control with an invokable SetCommandBinding(QObject*, QString).
    static bool CanBindCommands(QObject* parent);

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void InitializeComponent();
    void OnParentChanged();
    void UpdateCommandBinding();
    void ArrangePanels();

    KFlowLayoutPanel* leftPanel_ = nullptr;
    KFlowLayoutPanel* rightPanel_ = nullptr;
    KButton* okButton_ = nullptr;
    KButton* cancelButton_ = nullptr;
    bool bindCommands_ = false;
    bool doubleBuffered_ = false;
    QPointer<QObject> boundParent_;
};

}  // namespace karvolin::windows::forms
