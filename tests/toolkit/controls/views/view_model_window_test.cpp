// A view-model window's life against a fake view model: creation through the
// manager, binding, load, shown, closing, closed, disposal; modal results;
// the view binders and the window factory.
#include <gmock/gmock.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "foundation/framework/trace_log.h"
#include "foundation/viewmodel/binding.h"
#include "foundation/viewmodel/view_model_manager.h"
#include "toolkit/controls/services/toolkit_startup.h"
#include "toolkit/controls/views/dialog_results.h"
#include "toolkit/controls/views/view_binders.h"
#include "toolkit/controls/views/view_model_window.h"
#include "toolkit/controls/views/view_window_factory.h"

using namespace karvolin::windows::forms;
namespace kw = karvolin::windows;
using karvolin::framework::ScopedTraceCapture;
using ::testing::ElementsAre;

namespace {

// Where Log writes, or null when no test is recording. A test that records points it at a list of
// its own and sets it back to null before that list goes out of scope, because view models and
// windows built by later tests still call Log.
QStringList* g_log = nullptr;
void Log(const QString& s) {
    if (g_log != nullptr)
        g_log->append(s);
}

// Records its life as log entries, so a test can compare the order of the view's callbacks with
// one expected list. The properties notify through the signal shared by the base class, which is
// what lets the bindings follow them.
class FakeViewModel : public kw::CommandViewModelBase {
    Q_OBJECT
    Q_PROPERTY(QString Subject READ Subject WRITE SetSubject NOTIFY AnyPropertyChanged)
    Q_PROPERTY(bool Extra READ Extra WRITE SetExtra NOTIFY AnyPropertyChanged)
    Q_PROPERTY(karvolin::windows::ViewModelCommand* CommandSave READ CommandSave CONSTANT)
public:
    Q_INVOKABLE FakeViewModel() { Log("vm constructed"); }
    QString Subject() const { return subject_; }
    void SetSubject(const QString& v) { SetProperty("Subject", subject_, v); }
    bool Extra() const { return extra_; }
    void SetExtra(bool v) { SetProperty("Extra", extra_, v); }
    // The command is made on the first read and kept. The property is declared CONSTANT, so later
    // reads must give the same pointer. Each run adds one to saves, whether it came from the
    // button or from Ctrl+S.
    kw::ViewModelCommand* CommandSave() {
        if (save_ == nullptr)
            save_ = CreateCommand("Save", [this] { ++saves; }, QKeyCombination(Qt::ControlModifier, Qt::Key_S));
        return save_;
    }
    // Invokable, so it can be called by name through the meta-object. It gives a text for Subject
    // while that is empty, and a null string for other members or once Subject has content.
    Q_INVOKABLE QString ErrorFor(const QString& member) const {
        return member == QLatin1String("Subject") && subject_.isEmpty() ? QStringLiteral("Subject missing") : QString();
    }
    int saves = 0;
    bool refuseClose = false;

    // The comparison is logged as a number, so "loaded by 1" in an expected log also proves that
    // the sender was the view model's own view.
    void OnViewLoaded(QObject* sender) override { Log(QString("loaded by %1").arg(sender == View())); }
    void OnViewShown(QObject*) override { Log("shown"); }
    // The entry is written before the answer is given, so a refused close still leaves "closing"
    // in the log, with no "closed" after it.
    void OnViewClosing(QObject*, bool& cancel) override {
        Log("closing");
        cancel = refuseClose;
    }
    void OnViewClosed(QObject*) override { Log("closed"); }
    // Unlike the other view callbacks here, this one goes on to the base class, after its entry is
    // logged.
    void OnViewDisposed(QObject* sender) override {
        Log("disposed");
        kw::CommandViewModelBase::OnViewDisposed(sender);
    }

private:
    QString subject_;
    bool extra_ = false;
    kw::ViewModelCommand* save_ = nullptr;
};

class OtherViewModel : public kw::ViewModelBase {
    Q_OBJECT
public:
    Q_INVOKABLE OtherViewModel() = default;
};

// A window as an application writes one: designer set-up against the
// binding source's type, a bound text box and a bound command.
class FakeWindow : public ViewModelForm<FakeViewModel> {
public:
    // The view model may be null: the bindings below are made against the source's type and start
    // to carry values once a view model is set. Both BeginInit calls come before the controls are
    // bound and both EndInit calls after.
    explicit FakeWindow(FakeViewModel* vm = nullptr) : ViewModelForm<FakeViewModel>(vm) {
        Log("window constructed");
        viewModelBindingSource->BeginInit();
        commandManager->BeginInit();
        subject = new QLineEdit(this);
        extra = new QCheckBox(this);
        save = new QPushButton("Save", this);
        // OnPropertyChanged writes to Subject at each change of the text, so the tests can read
        // the view model straight after setText without moving the focus.
        kw::DataBindings::Add(subject, "text", viewModelBindingSource, "Subject", true,
                              kw::DataSourceUpdateMode::OnPropertyChanged);
        // The same command is bound twice: to the button's click here, and to its key combination
        // by the input binding below.
        SetCommandBinding(save, "CommandSave");
        AddInputBinding("CommandSave");
        commandManager->EndInit();
        viewModelBindingSource->EndInit();
        connect(this, &Form::Load, this, [this] { Log("Load event"); });
    }
    QLineEdit* subject;
    QCheckBox* extra;
    QPushButton* save;

protected:
    // Logs before handing over to the base class, so this entry stands ahead of whatever the base
    // logs through the view model.
    void OnSetViewModel() override {
        Log("view model set");
        ViewModelForm<FakeViewModel>::OnSetViewModel();
    }
};

class Environment : public ::testing::Environment {
public:
    // Runs once, before the first test of the program, so the toolkit is started when a test
    // builds its first window.
    void SetUp() override { ToolkitStartup::Startup(false); }
};
// The initialiser of this constant registers the environment before main runs. The test framework
// takes ownership of the object, so nothing here deletes it.
const auto* const g_env = ::testing::AddGlobalTestEnvironment(new Environment);

// Several passes, so that events posted while one pass runs get their turn in the next.
void Spin() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

}  // namespace

TEST(ViewModelWindowLife, OrderFromConstructionToDisposal) {
    QStringList log;
    g_log = &log;
    // On the heap, because the test deletes the window itself while the log is still attached; the
    // "disposed" entry comes from that deletion.
    auto* window = new FakeWindow();
    EXPECT_FALSE(window->HasViewModel());
    EXPECT_EQ(window->ViewModelBindingSource()->DataSourceType(), &FakeViewModel::staticMetaObject);
    // Showing is what creates the view model here: HasViewModel was false just before, and the log
    // has "vm constructed" after "window constructed".
    window->Show();
    FakeViewModel* vm = window->ViewModel();
    ASSERT_NE(vm, nullptr);
    EXPECT_EQ(vm->View(), window);
    EXPECT_EQ(vm->parent(), window);
    EXPECT_EQ(window->ViewModelBindingSource()->DataSource(), vm);
    EXPECT_TRUE(window->IsLoaded());
    // Queued events get their turn before the first close, since the expected log has "shown"
    // ahead of "closing".
    Spin();
    // A refused close and then an accepted one: together they account for the two "closing"
    // entries and the single "closed" in the expected log.
    vm->refuseClose = true;
    EXPECT_FALSE(window->Close());
    vm->refuseClose = false;
    EXPECT_TRUE(window->Close());
    // A QPointer turns null when its object is destroyed. The view model the window made for
    // itself is the window's child, so it must go with the window.
    QPointer<FakeViewModel> watch(vm);
    delete window;
    EXPECT_TRUE(watch.isNull());
    g_log = nullptr;
    // The window subscribed to Load before the binder did, so it runs first.
    EXPECT_THAT(log, ElementsAre("window constructed", "vm constructed", "view model set", "Load event",
                                 "loaded by 1", "shown", "closing", "closing", "closed", "disposed"));
}

TEST(ViewModelWindowLife, BindingsAndCommandsFollowTheViewModel) {
    FakeWindow window;
    window.Show();
    FakeViewModel* vm = window.ViewModel();
    ASSERT_NE(vm, nullptr);
    // Checked in both directions: a change in the view model reaches the text box, then a change
    // in the text box reaches the view model.
    vm->SetSubject("Hello");
    EXPECT_EQ(window.subject->text(), "Hello");
    window.subject->setText("Typed");
    EXPECT_EQ(vm->Subject(), "Typed");
    window.save->click();
    EXPECT_EQ(vm->saves, 1);
    // A key that no control takes reaches the command's shortcut.
    QTest::keyClick(window.subject, Qt::Key_S, Qt::ControlModifier);
    // Two in total: one from the click above and one from the key.
    EXPECT_EQ(vm->saves, 2);
    window.Close();
}

TEST(ViewModelWindowLife, ErrorProviderMarksControlsBoundToTheBindingSource) {
    FakeWindow window;
    EXPECT_FALSE(window.ErrorProviderEnabled());
    window.Show();
    FakeViewModel* vm = window.ViewModel();
    ASSERT_NE(vm, nullptr);
    // Subject gets a value before the provider is switched on, so the text box starts without a
    // mark and the mark seen later can come only from emptying it.
    vm->SetSubject("Hello");
    window.SetErrorProviderEnabled(true);
    ErrorProvider* errors = window.GetErrorProvider();
    ASSERT_NE(errors, nullptr);
    EXPECT_EQ(errors->MarkOf(window.subject), nullptr);
    // The empty text travels through the binding to Subject, and ErrorFor then answers for that
    // member with the text expected here.
    window.subject->setText("");
    EXPECT_EQ(errors->GetError(window.subject), "Subject missing");
    window.SetErrorProviderEnabled(false);
    EXPECT_FALSE(window.ErrorProviderEnabled());
}

TEST(ViewModelWindowLife, AssignedViewModelsAndTraces) {
    // A view model handed to the window stays the test's own, unlike one the window creates: this
    // one and the two made below are deleted at the end of the test.
    auto* first = new FakeViewModel();
    FakeWindow window(first);
    // Bound at once when constructed with a view model.
    EXPECT_EQ(window.ViewModelBindingSource()->DataSource(), first);
    // Its viewer is made with it and reads the window's binding data source.
    ASSERT_NE(window.viewer, nullptr);
    EXPECT_EQ(window.viewer->View(), &window);
    EXPECT_EQ(window.viewer->DataSource(), first);
    {
        ScopedTraceCapture trace;
        // Setting the view model that is already there must leave no trace line; the next block
        // sets a different one and expects exactly one.
        window.SetViewModel(first);
        EXPECT_TRUE(trace.Lines().isEmpty());
    }
    auto* second = new FakeViewModel();
    {
        ScopedTraceCapture trace;
        window.SetViewModel(second);
        EXPECT_EQ(trace.Lines().size(), 1);
        EXPECT_TRUE(trace.Contains("re-set in view"));
    }
    // Not a FakeViewModel: an empty view model, the source back to the type.
    OtherViewModel other;
    window.SetDataContext(&other);
    EXPECT_EQ(window.ViewModelBindingSource()->DataSource(), nullptr);
    EXPECT_EQ(window.ViewModelBindingSource()->DataSourceType(), &FakeViewModel::staticMetaObject);
    // A view model assigned after load is told at once.
    window.Show();
    QStringList log;
    // Attached only after Show, so the log starts with the late view model. It also receives the
    // "vm constructed" and "view model set" entries, which is why the check filters for "loaded
    // by".
    g_log = &log;
    auto* late = new FakeViewModel();
    window.SetViewModel(late);
    g_log = nullptr;
    EXPECT_EQ(log.filter("loaded by").size(), 1);
    window.Close();
    delete first;
    delete second;
    delete late;
}

TEST(ViewModelWindowLife, ReadingBeforeCreationTraces) {
    FakeWindow window;
    ScopedTraceCapture trace;
    // Reading the property before the window is shown does not give null: a view model is there,
    // and the early access leaves a trace.
    EXPECT_NE(window.ViewModel(), nullptr);
    EXPECT_TRUE(trace.Contains("Access ViewModel property before creation"));
}

TEST(ViewModelWindowModal, ViewModelClosesWithItsResult) {
    // One row for each answer a view model can close with: true gives OK, false gives Cancel, and
    // no value gives Ignore, while ShowDialog returns the optional unchanged.
    struct Case {
        std::optional<bool> closeWith;
        std::optional<bool> expected;
        ::pellumo::platform::DialogResult form;
    };
    for (const Case& c : {Case{true, true, ::pellumo::platform::DialogResult::OK},
                          Case{false, false, ::pellumo::platform::DialogResult::Cancel},
                          Case{std::nullopt, std::nullopt, ::pellumo::platform::DialogResult::Ignore}}) {
        FakeWindow window;
        int closed = 0;
        window.Closed().Add([&](QObject*) { ++closed; });
        // The close has to come from within the modal loop, as ShowDialog does not return until
        // the window is closed. Shown is raised inside that loop.
        QObject::connect(&window, &Form::Shown, &window, [&] { window.ViewModel()->Close(c.closeWith); });
        kw::IDialog& dialog = window;
        EXPECT_EQ(dialog.ShowDialog(&window), c.expected);  // itself as owner: no owner
        EXPECT_EQ(window.GetDialogResult(), c.form);
        EXPECT_EQ(closed, 1);
        // A modal close leaves the window undisposed, so its result can still be read after
        // ShowDialog has returned.
        EXPECT_FALSE(window.IsDisposed());
    }
}

TEST(ViewBinders, CloseRequestOfAViewThatIsNoFormIsTracedAndIgnored) {
    FakeViewModel vm;
    ::pellumo::platform::Form form;
    FormViewBinder binder;
    binder.Bind(&vm, &form);
    QObject notAForm;
    // The view is replaced after a valid Bind, so the close request below finds a view that is no
    // form. The form bound first must stay untouched.
    vm.SetView(&notAForm);
    ScopedTraceCapture trace;
    EXPECT_NO_THROW(vm.Close());
    EXPECT_TRUE(trace.Contains("not a form"));
    EXPECT_FALSE(form.IsDisposed());
    // Binding an object that is no form is refused at once with an exception, whereas the close
    // request above was only traced.
    EXPECT_THROW(binder.Bind(&vm, &notAForm), std::invalid_argument);
    // notAForm is declared after vm and so is destroyed first; the view model must not keep it as
    // its view until then.
    vm.SetView(nullptr);
}

TEST(ViewBinders, ControlViewLoadsOnShowAndIgnoresCloseRequests) {
    QStringList log;
    g_log = &log;
    ::pellumo::platform::Form host;
    // A plain widget as the view, not a form. Its loading hangs on the host being shown, and its
    // closing on its own deletion.
    auto* control = new QWidget(&host);
    auto* vm = new FakeViewModel();
    vm->SetView(control);
    host.Show();
    vm->Close();
    EXPECT_TRUE(control->isVisible());
    EXPECT_FALSE(host.IsDisposed());
    // Deleting the control is what yields "closed" and "disposed". There is no "closing" in the
    // log, even though Close was called above.
    delete control;
    g_log = nullptr;
    EXPECT_THAT(log, ElementsAre("vm constructed", "loaded by 1", "closed", "disposed"));
    // The view model is not a child of the control. It outlives its view, has let go of it, and is
    // deleted by the test.
    EXPECT_EQ(vm->View(), nullptr);
    delete vm;
    host.Close();
}

TEST(ViewWindowFactory, WindowsForViewsAndClosing) {
    ViewWindowFactory factory;
    // A control on no form: a dialog form sized to it.
    auto* loose = new QWidget();
    loose->resize(300, 120);
    loose->setWindowTitle("Loose view");
    kw::IWindow* made = factory.CreateWindowByView(loose);
    auto* dialog = dynamic_cast<ViewDialogForm*>(made);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->size(), QSize(300, 120));
    EXPECT_EQ(dialog->Text(), "Loose view");
    // The loose control becomes a child of the dialog made for it, and after showing it fills the
    // dialog's whole client area.
    EXPECT_EQ(loose->parentWidget(), dialog);
    dialog->Show();
    EXPECT_EQ(loose->geometry(), dialog->rect());
    EXPECT_TRUE(factory.Close(loose, true));
    EXPECT_TRUE(dialog->IsDisposed());

    // A control on a form: the window contract over that form.
    ::pellumo::platform::Form form;
    auto* placed = new QWidget(&form);
    auto* window = dynamic_cast<FormWindow*>(factory.CreateWindowByView(placed));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetForm(), &form);
    // Being the child of a form is not enough: for a plain object the factory reports false. The
    // object is parented to the form so that it is freed with it.
    EXPECT_FALSE(factory.Close(new QObject(&form), true));

    // Modal: the result alone ends the loop, without an extra close.
    int closings = 0;
    QObject::connect(&form, &::pellumo::platform::Form::FormClosing, &form, [&] { ++closings; });
    // Closing from Shown runs inside the modal loop. Passing no value must come back as no value
    // from ShowDialog and as Ignore on the form.
    QObject::connect(&form, &::pellumo::platform::Form::Shown, &form, [&] { factory.Close(placed, std::nullopt); });
    EXPECT_EQ(window->ShowDialog(nullptr), std::nullopt);
    EXPECT_EQ(form.GetDialogResult(), ::pellumo::platform::DialogResult::Ignore);
    EXPECT_EQ(closings, 1);
}

TEST(ViewModelWindow, VisibleBindingsAreDetachedUntilLoad) {
    FakeWindow window;
    window.SetVisiblePropertyFixEnabled(true);
    // With the update mode Never the check box's own visibility is not written back to Extra, so
    // the binding works in one direction only.
    kw::DataBindings::Add(window.extra, "visible", window.ViewModelBindingSource(), "Extra", true,
                          kw::DataSourceUpdateMode::Never);
    // Starts as true, so the test also fails if the Load handler does not run at all.
    bool boundDuringLoad = true;
    QObject::connect(&window, &Form::Load, &window, [&] {
        boundDuringLoad = kw::BindingUtility::FindBinding(window.extra, "visible") != nullptr;
    });
    window.Show();
    EXPECT_FALSE(boundDuringLoad);
    // The binding was absent during Load and is back by the time Show returns. Extra starts as
    // false, so setting it to true then proves that the restored binding works.
    EXPECT_NE(kw::BindingUtility::FindBinding(window.extra, "visible"), nullptr);
    window.ViewModel()->SetExtra(true);
    EXPECT_TRUE(window.extra->isVisible());
    window.Close();
}

#include "view_model_window_test.moc"
