// The default edit view: a view model's properties in a property grid under
// a banner (picture and description), its commands in a tool bar, and OK and
// Cancel below. Cancel puts back every value edited in the grid, unless the
// view model describes the dialog itself (IEditableDialog): then OK calls its
// Save and Cancel, shown only when it supports cancelling, its Cancel.
#pragma once

#include <QLabel>

#include "foundation/viewmodel/view_model_base.h"
#include "toolkit/controls/buttons/glossy_button.h"
#include "toolkit/controls/buttons/k_flow_layout_panel.h"
#include "toolkit/controls/dialogs/command_tool_strip.h"
#include "toolkit/controls/dialogs/property_edit_buffer.h"
#include "toolkit/controls/dialogs/property_grid.h"
#include "toolkit/controls/views/view_model_form.h"

namespace karvolin::windows::forms {

// A command view model without members of its own, the usual edit subject.
class EditViewModel : public CommandViewModelBase {
    Q_OBJECT
public:
    Q_INVOKABLE explicit EditViewModel(QObject* parent = nullptr) : CommandViewModelBase(parent) {}
};

class EditViewModelForm : public ViewModelForm<ViewModelBase> {
    Q_OBJECT
public:
    EditViewModelForm() : ViewModelForm(nullptr) {}
    explicit EditViewModelForm(EditViewModel* viewModel) : ViewModelForm(viewModel) {}
};

class PropertyEditDialog : public EditViewModelForm {
    Q_OBJECT
public:
    // The suffix dropped from a view-model type's name for the caption.
    static QString TypeSuffix() { return QStringLiteral("ViewModel"); }

    PropertyEditDialog();
    explicit PropertyEditDialog(EditViewModel* viewModel);

    // Whether Cancel puts the edited values back (default true).
    bool CancelRestores = true;
    void RestoreEdits();

    PropertyGrid* Grid() const { return propertyGrid; }
    PropertyEditBuffer* EditBuffer() const { return editBuffer; }
    KButton* OkButton() const { return okButton; }
    KButton* CancelButtonControl() const { return cancelButton; }
    QLabel* DescriptionLabel() const { return descriptionLabel; }
    QLabel* PictureBox() const { return pictureBox; }
    CommandToolStrip* ToolStrip() const { return commandToolStrip; }
    // The tool strip container, its top panel (the command strip) and its
    // content panel (the property grid).
    QWidget* ToolStripContainer() const { return toolStripContainer; }
    QWidget* TopToolStripPanel() const { return topToolStripPanel; }
    QWidget* ContentPanel() const { return contentPanel; }

protected:
    void OnSetViewModel() override;

private:
    void InitializeComponent();
    void OnOk();
    void OnCancel();

    PropertyEditBuffer* editBuffer = nullptr;
    QWidget* toolStripContainer = nullptr;
    QWidget* topToolStripPanel = nullptr;
    QWidget* contentPanel = nullptr;
    CommandToolStrip* commandToolStrip = nullptr;
    PropertyGrid* propertyGrid = nullptr;
    QWidget* bottomPanel = nullptr;
    KFlowLayoutPanel* buttonPanel = nullptr;
    KButton* okButton = nullptr;
    KButton* cancelButton = nullptr;
    QWidget* bannerTable = nullptr;
    QLabel* pictureBox = nullptr;
    QLabel* descriptionLabel = nullptr;
};

}  // namespace karvolin::windows::forms
