// View model of a small text question: a text, a title, and OK and Cancel
// commands that close the view with true or false.
#pragma once

#include <QString>

#include "foundation/viewmodel/view_model_base.h"

namespace karvolin::windows::forms {

class MessageDialogViewModel : public CommandViewModelBase {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText NOTIFY AnyPropertyChanged)
    Q_PROPERTY(QString Title READ Title WRITE SetTitle NOTIFY AnyPropertyChanged)
    Q_PROPERTY(karvolin::windows::ViewModelCommand* CommandOK READ CommandOK CONSTANT)
    Q_PROPERTY(karvolin::windows::ViewModelCommand* CommandCancel READ CommandCancel CONSTANT)
public:
    Q_INVOKABLE explicit MessageDialogViewModel(QObject* parent = nullptr) : CommandViewModelBase(parent) {}

    QString Text() const { return text_; }
    void SetText(const QString& v) { SetProperty("Text", text_, v); }
    QString Title() const { return title_; }
    void SetTitle(const QString& v) { SetProperty("Title", title_, v); }

    ViewModelCommand* CommandOK();
    ViewModelCommand* CommandCancel();

private:
    QString text_;
    QString title_;
    ViewModelCommand* ok_ = nullptr;
    ViewModelCommand* cancel_ = nullptr;
};

}  // namespace karvolin::windows::forms
