/*
 * Gives tests a small view model whose property writes and command runs leave counts and values
 * behind to check. Property writes go through the base's SetProperty, and commands come from its
 * CreateCommand. Each command is made on first request and its pointer kept, so later requests
 * return the same object.
 */
#pragma once
#include "foundation/viewmodel/view_model_base.h"

#include <QKeySequence>

namespace sample {

using karvolin::windows::CommandViewModelBase;
using karvolin::windows::ViewModelCommand;

class JobViewModel : public CommandViewModelBase {
    Q_OBJECT
    Q_PROPERTY(QString Subject READ Subject WRITE SetSubject NOTIFY AnyPropertyChanged)
    Q_PROPERTY(int Priority READ Priority WRITE SetPriority NOTIFY AnyPropertyChanged)
    Q_PROPERTY(bool Running READ Running WRITE SetRunning NOTIFY AnyPropertyChanged)
    Q_PROPERTY(karvolin::windows::ViewModelCommand* CommandStart READ CommandStart CONSTANT)
    Q_PROPERTY(karvolin::windows::ViewModelCommand* CommandSave READ CommandSave CONSTANT)

public:
    int starts = 0;
    int saves = 0;
    // Counts only the writes for which SetProperty returned true, not every call of SetSubject.
    int subjectWrites = 0;

    QString Subject() const { return subject_; }
    void SetSubject(const QString& v) {
        if (SetProperty("Subject", subject_, v))
            ++subjectWrites;
    }
    int Priority() const { return priority_; }
    void SetPriority(int v) { SetProperty("Priority", priority_, v); }
    bool Running() const { return running_; }
    void SetRunning(bool v) { SetProperty("Running", running_, v); }

    ViewModelCommand* CommandStart() {
        // The second lambda reads running_ each time it is called, so it answers false while
        // Running is true and the command need not be made again.
        if (!start_)
            start_ = CreateCommand(QStringLiteral("Start"), [this] { ++starts; }, [this] { return !running_; });
        return start_;
    }
    ViewModelCommand* CommandSave() {
        if (!save_)
            save_ = CreateCommand(QStringLiteral("Save"), [this] { ++saves; }, QKeyCombination(Qt::CTRL | Qt::Key_S));
        return save_;
    }
    // Reached by name as an invokable method; unlike the other two commands it is not declared as
    // a property.
    Q_INVOKABLE karvolin::windows::ViewModelCommand* CommandFromMethod() {
        if (!method_)
            method_ = CreateCommand(QStringLiteral("Method"), [this](const QVariant& p) { lastParameter = p; });
        return method_;
    }
    QVariant lastParameter;

private:
    QString subject_;
    int priority_ = 1;
    bool running_ = false;
    ViewModelCommand* start_ = nullptr;
    ViewModelCommand* save_ = nullptr;
    ViewModelCommand* method_ = nullptr;
};

}  // namespace sample
