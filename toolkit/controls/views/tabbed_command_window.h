// A window over a command view model: a tab control with two pages above a
// footer holding three buttons bound to commands of the view model, whose
// command member names are set on the window, and OK and Cancel, which
// close the window with their result.
//
//   TabbedCommandWindow window(viewModel);
//   window.SetFirstCommandName("CommandImport");
//   window.CommandButton(0)->setText(tr("Import"));
//   window.Page(0)->layout()->addWidget(...);
#pragma once

#include <array>

#include "foundation/viewmodel/view_model_base.h"
#include "toolkit/controls/buttons/command_bottom_bar.h"
#include "toolkit/controls/lists/bindable_tab_control.h"
#include "toolkit/controls/views/view_model_window.h"

namespace karvolin::windows::forms {

class TabbedCommandWindow : public ViewModelWindow {
    Q_OBJECT
    Q_PROPERTY(QString FirstCommandName READ FirstCommandName WRITE SetFirstCommandName)
    Q_PROPERTY(QString SecondCommandName READ SecondCommandName WRITE SetSecondCommandName)
    Q_PROPERTY(QString ThirdCommandName READ ThirdCommandName WRITE SetThirdCommandName)
public:
    static constexpr int CommandButtonCount = 3;

    TabbedCommandWindow();
    explicit TabbedCommandWindow(karvolin::windows::CommandViewModelBase* viewModel);

    karvolin::windows::CommandViewModelBase* ViewModel() {
        return qobject_cast<karvolin::windows::CommandViewModelBase*>(ViewModelObject());
    }

    BindableTabControl* TabControl() const { return tabControl; }
    // The two pages (0 and 1), each with a vertical layout.
    QWidget* Page(int index) const;
    CommandBottomBar* ButtonBar() const { return buttonBar; }
    // The command buttons 0 to 2 (left to right).
    KButton* CommandButton(int index) const;

    // The member of the view model that button index runs; empty unbinds.
    QString CommandName(int index) const;
    void SetCommandName(int index, const QString& member);
    QString FirstCommandName() const { return CommandName(0); }
    void SetFirstCommandName(const QString& v) { SetCommandName(0, v); }
    QString SecondCommandName() const { return CommandName(1); }
    void SetSecondCommandName(const QString& v) { SetCommandName(1, v); }
    QString ThirdCommandName() const { return CommandName(2); }
    void SetThirdCommandName(const QString& v) { SetCommandName(2, v); }

private:
    void InitializeComponent();

    BindableTabControl* tabControl = nullptr;
    std::array<QWidget*, 2> pages{};
    CommandBottomBar* buttonBar = nullptr;
    std::array<KButton*, CommandButtonCount> commandButtons{};
    std::array<QString, CommandButtonCount> commandNames;
};

}  // namespace karvolin::windows::forms
