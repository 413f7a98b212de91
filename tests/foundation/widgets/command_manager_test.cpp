#include "foundation/framework/trace_log.h"
#include "foundation/viewmodel/binding.h"
#include "foundation/viewmodel/component_command_manager.h"
#include "tests/foundation/widgets/sample_view_model.h"

#include <QAction>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace karvolin::windows;
using sample::JobViewModel;

namespace {

struct KeySource : IInputKeySource {
    karvolin::framework::Event<QObject*, InputKeyEventArgs&> pressed;
    karvolin::framework::Event<QObject*, InputKeyEventArgs&>& InputKeyPressed() override { return pressed; }
    bool IsDesignMode() const override { return false; }
    bool Press(int key) {
        InputKeyEventArgs args{key, false};
        pressed.Raise(nullptr, args);
        return args.Handled;
    }
};

}  // namespace

TEST(ComponentCommandManager, FindsCommandsByMemberName) {
    JobViewModel vm;
    struct Case {
        const char* member;
        ViewModelCommand* expected;
    };
    const Case cases[] = {{"CommandStart", vm.CommandStart()},
                          {"CommandFromMethod", vm.CommandFromMethod()},
                          {"Subject", nullptr},
                          {"NoSuchMember", nullptr}};
    for (const Case& c : cases)
        EXPECT_EQ(ComponentCommandManager::ResolveCommand(MemberBinding{&vm, c.member}), c.expected) << c.member;
}

TEST(ComponentCommandManager, ClickExecutesThroughBindingSourceSetLater) {
    BindingSource source;
    source.SetDataSourceType(&JobViewModel::staticMetaObject);
    ComponentCommandManager manager;
    manager.BeginInit();
    manager.SetCommandSource(&source);
    QPushButton button;
    QAction action;
    QToolButton tool;
    manager.SetCommandBinding(&button, QStringLiteral("CommandStart"));
    manager.SetCommandBinding(&action, QStringLiteral("CommandStart"));
    manager.SetCommandBinding(&tool, QStringLiteral("CommandFromMethod"));
    manager.EndInit();
    EXPECT_EQ(manager.CommandOf(&button), nullptr) << "no view model yet";
    button.click();  // nothing to run, nothing breaks

    JobViewModel vm;
    source.SetDataSource(&vm);
    EXPECT_EQ(manager.CommandOf(&button), vm.CommandStart());
    button.click();
    action.trigger();
    EXPECT_EQ(vm.starts, 2);

    tool.setProperty("commandParameter", QStringLiteral("{Name}"));
    tool.click();
    EXPECT_EQ(vm.lastParameter.toString(), QStringLiteral("{Name}"));

    // The availability test enables and disables the components and gates a click.
    vm.SetRunning(true);
    EXPECT_FALSE(button.isEnabled());
    EXPECT_FALSE(action.isEnabled());
    EXPECT_FALSE(manager.ExecuteComponent(&button));
    vm.SetRunning(false);
    EXPECT_TRUE(button.isEnabled());
    button.click();
    EXPECT_EQ(vm.starts, 3);
}

TEST(ComponentCommandManager, KeysRunTheCommandWithThatShortcut) {
    JobViewModel vm;
    ComponentCommandManager manager;
    manager.SetCommandSource(&vm);
    KeySource keys;
    manager.SetInputKeySource(&keys);
    manager.AddInputBinding(QStringLiteral("CommandSave"));
    EXPECT_TRUE(keys.Press(QKeyCombination(Qt::CTRL | Qt::Key_S).toCombined()));
    EXPECT_FALSE(keys.Press(QKeyCombination(Qt::CTRL | Qt::Key_X).toCombined()));
    EXPECT_FALSE(keys.Press(Qt::Key_S));
    EXPECT_EQ(vm.saves, 1);
    manager.SetInputKeySource(nullptr);
    EXPECT_TRUE(keys.pressed.Empty());
}

TEST(ComponentCommandManager, ExceptionOfACommandIsReportedNotThrown) {
    struct Thrower : CommandViewModelBase {
        ViewModelCommand* c = CreateCommand(QStringLiteral("Boom"), [] { throw std::runtime_error("boom"); });
    } vm;
    vm.setProperty("CommandBoom", QVariant::fromValue<QObject*>(vm.c));  // a dynamic member
    ComponentCommandManager manager;
    manager.SetCommandSource(&vm);
    QPushButton button;
    manager.SetCommandBinding(&button, QStringLiteral("CommandBoom"));
    QString reported;
    auto old = karvolin::framework::ExceptionReporter::SetSink(
        [&](std::exception_ptr, const QString& message) { reported = message; });
    EXPECT_NO_THROW(button.click());
    karvolin::framework::ExceptionReporter::SetSink(old);
    EXPECT_EQ(reported, QStringLiteral("boom"));
}
