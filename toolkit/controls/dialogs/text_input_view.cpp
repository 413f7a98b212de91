/*
 * Builds the window and binds its text box and caption to the view model's properties. Both
 * constructors finish with InitializeComponent, which works with or without a view model. The
 * bindings are added between the BeginInit and EndInit calls of the binding source and command
 * manager.
 */
#include "toolkit/controls/dialogs/text_input_view.h"

#include "foundation/viewmodel/binding.h"
#include "foundation/viewmodel/view_model_manager.h"
#include "platform/widgets/forms/dock_layout.h"

namespace karvolin::windows::forms {

KARVOLIN_VIEW_MODEL_TYPE(TextInputView, MessageDialogViewModel)

TextInputView::TextInputView() : ViewModelWindow() { InitializeComponent(); }

TextInputView::TextInputView(MessageDialogViewModel* viewModel) : ViewModelWindow(viewModel) {
    InitializeComponent();
}

void TextInputView::InitializeComponent() {
    viewModelBindingSource->BeginInit();
    commandManager->BeginInit();
    // Without a view model the source gets just the type, which tells it about the Text and Title
    // properties that the bindings below name.
    if (!viewModelBindingSource->DataSource())
        viewModelBindingSource->SetDataSourceType(&MessageDialogViewModel::staticMetaObject);

    resize(384, 92);
    SetStartPosition(::pellumo::platform::FormStartPosition::CenterParent);
    textBox = new QLineEdit(this);
    textBox->setObjectName(QStringLiteral("textBox"));
    textBox->setGeometry(13, 13, 362, 21);
    dialogButtonBar = new CommandBottomBar(this);
    dialogButtonBar->resize(384, 52);
    auto* layout = new ::pellumo::platform::DockAnchorLayout(this);
    // The rectangle belongs to the 384 wide window set above: 13 free on the left and 384 - 13 -
    // 362 = 9 on the right. Change both sizes together.
    layout->AddAnchored(textBox, textBox->geometry(),
                        ::pellumo::platform::AnchorTop | ::pellumo::platform::AnchorLeft | ::pellumo::platform::AnchorRight);
    layout->AddDocked(dialogButtonBar, ::pellumo::platform::DockStyle::Bottom);

    // The text is written back at every change; the caption only reads.
    DataBindings::Add(textBox, QStringLiteral("text"), viewModelBindingSource, QStringLiteral("Text"), true,
                      DataSourceUpdateMode::OnPropertyChanged);
    DataBindings::Add(this, QStringLiteral("windowTitle"), viewModelBindingSource, QStringLiteral("Title"), true,
                      DataSourceUpdateMode::Never);
    dialogButtonBar->SetBindCommands(true);

    // Ended in the reverse order of the BeginInit calls, once the bindings are in place.
    commandManager->EndInit();
    viewModelBindingSource->EndInit();
}

}  // namespace karvolin::windows::forms
