#pragma once
// The sample view model of the bound tool strip items: a subject, a saved
// flag, a sending mode and a save command available while not saved.
#include "foundation/viewmodel/view_model_base.h"

namespace karvolin::gallery {

class ToolStripItemsViewModel : public windows::CommandViewModelBase {
    Q_OBJECT
    Q_PROPERTY(QString Subject READ Subject WRITE SetSubject NOTIFY AnyPropertyChanged)
    Q_PROPERTY(bool Saved READ Saved WRITE SetSaved NOTIFY AnyPropertyChanged)
    Q_PROPERTY(int Mode READ Mode WRITE SetMode NOTIFY AnyPropertyChanged)
    Q_PROPERTY(karvolin::windows::ViewModelCommand* CommandSave READ CommandSave CONSTANT)
public:
    using CommandViewModelBase::CommandViewModelBase;

    QString Subject() const { return subject_; }
    void SetSubject(const QString& v) { SetProperty("Subject", subject_, v); }
    bool Saved() const { return saved_; }
    void SetSaved(bool v) { SetProperty("Saved", saved_, v); }
    int Mode() const { return mode_; }
    void SetMode(int v) { SetProperty("Mode", mode_, v); }

    windows::ViewModelCommand* CommandSave() {
        if (!save_)
            save_ = CreateCommand(QStringLiteral("Save"), [this] { SetSaved(true); }, [this] { return !saved_; });
        return save_;
    }

private:
    QString subject_ = QStringLiteral("Spring newsletter");
    bool saved_ = false;
    int mode_ = 2;
    windows::ViewModelCommand* save_ = nullptr;
};

}  // namespace karvolin::gallery
