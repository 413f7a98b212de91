#include "foundation/framework/trace_log.h"
#include "foundation/viewmodel/view_model_manager.h"

#include <QThread>
#include <gtest/gtest.h>

#include <thread>

using namespace karvolin::windows;

namespace {

class PlainViewModel : public CommandViewModelBase {
    Q_OBJECT
public:
    bool busy = false;
    void SetBusy(bool v) { SetProperty("Busy", busy, v); }
};

class SampleView : public QObject {
    Q_OBJECT
};
class DerivedView : public SampleView {
    Q_OBJECT
};

struct RecordingBinder : IViewBinder {
    QStringList log;
    bool Support(QObject* view) override { return qobject_cast<SampleView*>(view) != nullptr; }
    void Bind(ViewModelBase*, QObject* view) override { log << "bind " + view->objectName(); }
    void Unbind(ViewModelBase*, QObject* view) override { log << "unbind " + view->objectName(); }
};

struct RecordingFactory : IWindowFactory {
    QObject* closedView = nullptr;
    std::optional<bool> closedWith;
    bool answer = true;
    IWindow* CreateWindowByView(QObject*) override { return nullptr; }
    bool Close(QObject* view, std::optional<bool> result) override {
        closedView = view;
        closedWith = result;
        return answer;
    }
    QObject* CreateDefaultView() override { return nullptr; }
    IViewModelView* CreateDefaultEditView() override { return nullptr; }
    bool DisposeView(QObject*) override { return false; }
    bool EnsureVisible(QObject*) override { return false; }
    QObject* GetWindowOwner(QObject*) override { return nullptr; }
};

KARVOLIN_VIEW_MODEL_TYPE(SampleView, PlainViewModel)

struct BinderScope {
    std::shared_ptr<RecordingBinder> binder = std::make_shared<RecordingBinder>();
    BinderScope() {
        ViewModelManager::Default().ClearBindersForTests();
        ViewModelManager::Default().AddBinder(binder);
    }
    ~BinderScope() { ViewModelManager::Default().ClearBindersForTests(); }
};

}  // namespace

TEST(ViewModelManager, CreatesTheDeclaredTypeAndBindsItsView) {
    BinderScope scope;
    DerivedView view;
    view.setObjectName(QStringLiteral("v1"));
    const QMetaObject* type = ViewModelTypeAttribute::Of(view.metaObject());
    ASSERT_EQ(type, &PlainViewModel::staticMetaObject) << "declared on the base class";
    EXPECT_EQ(ViewModelTypeAttribute::Of(&QObject::staticMetaObject), nullptr);

    std::unique_ptr<ViewModelBase> vm(ViewModelManager::Default().CreateViewModel(type, &view));
    ASSERT_NE(qobject_cast<PlainViewModel*>(vm.get()), nullptr);
    EXPECT_EQ(vm->View(), &view);
    EXPECT_EQ(ViewModelBase::FromView(&view), vm.get());
    EXPECT_EQ(scope.binder->log, QStringList{"bind v1"});

    SampleView other;
    other.setObjectName(QStringLiteral("v2"));
    vm->SetView(&other);
    EXPECT_EQ(scope.binder->log, (QStringList{"bind v1", "unbind v1", "bind v2"}));
    EXPECT_EQ(ViewModelBase::FromView(&view), nullptr);
    vm.reset();
    EXPECT_EQ(scope.binder->log.last(), QStringLiteral("unbind v2"));
    EXPECT_EQ(ViewModelBase::FromView(&other), nullptr);
}

TEST(ViewModelManager, UnknownTypesGiveNothing) {
    karvolin::framework::ScopedTraceCapture trace;
    EXPECT_EQ(ViewModelManager::Default().CreateViewModel(&QObject::staticMetaObject, nullptr), nullptr);
    EXPECT_EQ(ViewModelManager::Default().CreateViewModel(nullptr, nullptr), nullptr);
    EXPECT_TRUE(trace.Contains(QStringLiteral("QObject")));
}

TEST(ViewModelBase, DestroyedViewIsForgotten) {
    PlainViewModel vm;
    auto* view = new SampleView;
    vm.SetView(view);
    delete view;
    EXPECT_EQ(vm.View(), nullptr);
}

TEST(ViewModelBase, CloseGoesThroughTheWindowFactoryOrTheCloseRequest) {
    auto factory = std::make_shared<RecordingFactory>();
    ViewModelManager::Default().SetService(factory);
    PlainViewModel vm;
    SampleView view;
    vm.SetView(&view);
    int requests = 0;
    QObject::connect(&vm, &ViewModelBase::CloseRequested, [&] { ++requests; });

    vm.Close(true);
    EXPECT_EQ(factory->closedView, &view);
    EXPECT_EQ(factory->closedWith, std::optional<bool>(true));
    EXPECT_EQ(requests, 0);

    factory->answer = false;  // the factory found no window: the view is asked
    vm.Close(std::nullopt);
    EXPECT_EQ(requests, 1);
    vm.Close();
    EXPECT_EQ(requests, 2);
    ViewModelManager::Default().SetService(nullptr);
}

TEST(ViewModelCommand, ExecuteRunsAtOnceOnTheCallingThreadAndAvailabilityFollowsChanges) {
    struct Vm : PlainViewModel {
        QThread* ranOn = nullptr;
        ViewModelCommand* run = CreateCommand(
            QStringLiteral("Run"), [this] { ranOn = QThread::currentThread(); }, [this] { return !busy; });
    } vm;
    QThread* worker = nullptr;
    std::thread([&] {
        worker = QThread::currentThread();
        vm.run->Execute();
    }).join();
    EXPECT_EQ(vm.ranOn, worker);

    int changes = 0;
    QObject::connect(vm.run, &ViewModelCommand::CanExecuteChanged, [&] { ++changes; });
    vm.SetBusy(true);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(vm.run->CanExecute());
    vm.SetBusy(true);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(vm.Commands(), QList<ViewModelCommand*>{vm.run});
}

#include "view_model_test.moc"
