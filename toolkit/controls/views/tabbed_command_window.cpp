#include "toolkit/controls/views/tabbed_command_window.h"

#include <QVBoxLayout>

#include "foundation/viewmodel/view_model_manager.h"
#include "platform/widgets/forms/dock_layout.h"

namespace karvolin::windows::forms {

KARVOLIN_VIEW_MODEL_TYPE(TabbedCommandWindow, karvolin::windows::CommandViewModelBase)

TabbedCommandWindow::TabbedCommandWindow() : ViewModelWindow() { InitializeComponent(); }

TabbedCommandWindow::TabbedCommandWindow(karvolin::windows::CommandViewModelBase* viewModel)
    : ViewModelWindow(viewModel) {
    InitializeComponent();
}

void TabbedCommandWindow::InitializeComponent() {
    viewModelBindingSource->BeginInit();
    commandManager->BeginInit();
    if (!viewModelBindingSource->DataSource())
        viewModelBindingSource->SetDataSourceType(&karvolin::windows::CommandViewModelBase::staticMetaObject);

    resize(520, 380);
    tabControl = new BindableTabControl(this);
    tabControl->setObjectName(QStringLiteral("tabControl"));
    tabControl->SetDataViewProvider(viewModelBindingSource);
    const QString titles[] = {tr("General"), tr("Details")};
    for (int i = 0; i < 2; ++i) {
        pages[i] = new QWidget;
        pages[i]->setObjectName(QStringLiteral("tabPage%1").arg(i + 1));
        new QVBoxLayout(pages[i]);
        tabControl->addTab(pages[i], titles[i]);
    }

    buttonBar = new CommandBottomBar(this);
    buttonBar->setObjectName(QStringLiteral("buttonBar"));
    buttonBar->resize(520, 49);
    KFlowLayoutPanel* left = buttonBar->LeftPanel();
    left->resize(270, left->height());
    for (int i = 0; i < CommandButtonCount; ++i) {
        auto* button = new KButton(left);
        button->setObjectName(QStringLiteral("commandButton%1").arg(i + 1));
        button->resize(75, 25);
        button->setText(tr("Command %1").arg(i + 1));
        commandButtons[i] = button;
    }
    left->PerformLayout();

    auto* layout = new ::pellumo::platform::DockAnchorLayout(this);
    layout->AddDocked(buttonBar, ::pellumo::platform::DockStyle::Bottom);
    layout->AddDocked(tabControl, ::pellumo::platform::DockStyle::Fill);

    commandManager->EndInit();
    viewModelBindingSource->EndInit();
}

QWidget* TabbedCommandWindow::Page(int index) const {
    return index >= 0 && index < int(pages.size()) ? pages[index] : nullptr;
}

KButton* TabbedCommandWindow::CommandButton(int index) const {
    return index >= 0 && index < CommandButtonCount ? commandButtons[index] : nullptr;
}

QString TabbedCommandWindow::CommandName(int index) const {
    return index >= 0 && index < CommandButtonCount ? commandNames[index] : QString();
}

void TabbedCommandWindow::SetCommandName(int index, const QString& member) {
    if (index < 0 || index >= CommandButtonCount || commandNames[index] == member)
        return;
    commandNames[index] = member;
    // An empty member takes the button's binding away.
    SetCommandBinding(commandButtons[index], member);
}

}  // namespace karvolin::windows::forms
