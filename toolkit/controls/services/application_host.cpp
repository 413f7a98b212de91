/*
 * Turns the Qt application's signals into the events of the application contract, and starts,
 * pumps and quits its loop. Exit, idle and error forwarding is set up in the constructor, while
 * startup and activation are watched only once somebody subscribes, through count observers on
 * those events. The Qt application must exist before the host is built, or Exit and Idle are never
 * connected.
 */
#include "toolkit/controls/services/application_host.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QThread>
#include <QTimer>
#include <stdexcept>

#include "platform/widgets/forms/application.h"
#include "platform/widgets/forms/form.h"

namespace karvolin::windows::forms {

using ::pellumo::platform::Application;
using ::pellumo::platform::Form;

QtApplicationHost::QtApplicationHost() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (app != nullptr) {
        // These lambdas capture the host but are connected without a receiver object, so Qt does
        // not drop them with the host; the destructor does, through connections_.
        connections_ << QObject::connect(app, &QCoreApplication::aboutToQuit, [this] { exit_.Raise(this); });
        if (auto* dispatcher = QAbstractEventDispatcher::instance(app->thread()))
            connections_ << QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock,
                                             [this] { idle_.Raise(this); });
    }
    startup_.SetCountObserver([this](std::size_t count) { StartupSubscribers(count); });
    auto watch = [this](std::size_t count) {
        if (count > 0)
            WatchActivation();
    };
    activated_.SetCountObserver(watch);
    deactivated_.SetCountObserver(watch);
    errorObserver_ = Application::AddErrorObserver([this](std::exception_ptr e) { threadException_.Raise(this, e); });
}

void QtApplicationHost::StartupSubscribers(std::size_t count) {
    if (startupRaised_ || QCoreApplication::instance() == nullptr)
        return;
    // Resetting the pointer lets a later subscriber start a new wait.
    if (count == 0) {
        delete startupWait_;
        startupWait_ = nullptr;
        return;
    }
    if (startupWait_ != nullptr)
        return;
    // The next turn of the loop is the first idle.
    startupWait_ = new QTimer(this);
    startupWait_->setSingleShot(true);
    startupWait_->setInterval(0);
    QObject::connect(startupWait_, &QTimer::timeout, this, [this] {
        // The timer is still emitting here, so it must not be deleted directly. The pointer and
        // flag are settled before the event is raised, so a handler that unsubscribes makes
        // StartupSubscribers return at once.
        startupWait_->deleteLater();
        startupWait_ = nullptr;
        startupRaised_ = true;
        startup_.Raise(this);
    });
    startupWait_->start();
}

void QtApplicationHost::WatchActivation() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (watchingActivation_ || app == nullptr)
        return;
    // Activated and Deactivated share one connection; without the flag a second subscriber would
    // cause double events.
    watchingActivation_ = true;
    connections_ << QObject::connect(app, &QGuiApplication::applicationStateChanged, this,
                                     [this](Qt::ApplicationState state) {
                                         // The hidden and suspended states raise neither event.
                                         if (state == Qt::ApplicationActive)
                                             activated_.Raise(this);
                                         else if (state == Qt::ApplicationInactive)
                                             deactivated_.Raise(this);
                                     });
}

QtApplicationHost::~QtApplicationHost() {
    for (const auto& c : connections_)
        QObject::disconnect(c);
    // The observer captures this, so it must not outlive the host.
    Application::RemoveErrorObserver(errorObserver_);
}

void QtApplicationHost::Run() { QApplication::exec(); }

void QtApplicationHost::Run(QObject* view) {
    auto* form = qobject_cast<Form*>(view);
    // A null view ends here too, since the cast gives null for it.
    if (form == nullptr)
        throw std::logic_error("Only a form can be the main window of the application loop");
    Application::RunWithMainForm(form);
}

void QtApplicationHost::Shutdown() {
    try {
        QCoreApplication::quit();
    } catch (...) {
    }
}

void QtApplicationHost::DoEvents() { QCoreApplication::processEvents(); }

QString QtApplicationHost::StartupPath() const { return QCoreApplication::applicationDirPath(); }

QObject* QtApplicationHost::MainView() const {
    // The first open form counts as the main view, whichever form Run was given.
    const QList<Form*> open = Form::OpenForms();
    return open.isEmpty() ? nullptr : open.first();
}

QObject* QtApplicationHost::ActiveView() const { return Form::ActiveForm(); }

// False on the GUI thread until its loop starts, and true on a worker thread that runs a loop of
// its own.
bool QtApplicationHost::IsUIThread() const { return QThread::currentThread()->loopLevel() > 0; }

}  // namespace karvolin::windows::forms
