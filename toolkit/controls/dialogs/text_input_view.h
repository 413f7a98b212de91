// A small window that asks for one line of text: a text box bound to the
// view model's Text, the caption bound to its Title, and the dialog button
// bar with OK and Cancel bound to the view model's commands.
#pragma once

#include <QLineEdit>

#include "toolkit/controls/buttons/command_bottom_bar.h"
#include "toolkit/controls/dialogs/message_dialog_view_model.h"
#include "toolkit/controls/views/view_model_window.h"

namespace karvolin::windows::forms {

class TextInputView : public ViewModelWindow {
    Q_OBJECT
public:
    TextInputView();
    explicit TextInputView(MessageDialogViewModel* viewModel);

    MessageDialogViewModel* ViewModel() { return qobject_cast<MessageDialogViewModel*>(ViewModelObject()); }
    QLineEdit* TextBox() const { return textBox; }
    CommandBottomBar* ButtonBar() const { return dialogButtonBar; }

private:
    void InitializeComponent();

    QLineEdit* textBox = nullptr;
    CommandBottomBar* dialogButtonBar = nullptr;
};

}  // namespace karvolin::windows::forms
