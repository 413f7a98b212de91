/*
 * Gives tool strip items an object to bind to. Setters pass the property name, the backing field
 * and the new value to the inherited SetProperty, and the notifying properties share one
 * AnyPropertyChanged signal instead of having a signal apiece. The commands are built on first
 * request and then reused. Running the save command goes through SetSaved, so the flag that
 * decides its availability changes by the same path as a write from outside.
 */
#pragma once
// A small view model for the bound items: a title, a saved flag, a mode, a
// save command that is available while not saved, and a node list.
#include <QObject>
#include <QVariant>

#include "foundation/viewmodel/view_model_base.h"

namespace toolstrip_test {

class Node : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString text READ Text CONSTANT)
    Q_PROPERTY(QVariantList children READ Children CONSTANT)
public:
    explicit Node(QString text, QObject* parent = nullptr) : QObject(parent), text_(std::move(text)) {}
    QString Text() const { return text_; }
    QVariantList Children() const { return children_; }
    // The new node becomes a QObject child of this one, so deleting a node deletes its subtree and
    // the caller must not delete the result. It is stored as QObject*, which leaves readers of the
    // list to reach text and children as properties. The returned pointer lets a caller add a
    // deeper level.
    Node* Add(const QString& text) {
        auto* n = new Node(text, this);
        children_ << QVariant::fromValue<QObject*>(n);
        return n;
    }

private:
    QString text_;
    QVariantList children_;
};

class ItemsViewModel : public karvolin::windows::CommandViewModelBase {
    Q_OBJECT
    Q_PROPERTY(QString Title READ Title WRITE SetTitle NOTIFY AnyPropertyChanged)
    Q_PROPERTY(bool Saved READ Saved WRITE SetSaved NOTIFY AnyPropertyChanged)
    Q_PROPERTY(bool CanEdit READ CanEdit WRITE SetCanEdit NOTIFY AnyPropertyChanged)
    Q_PROPERTY(int Mode READ Mode WRITE SetMode NOTIFY AnyPropertyChanged)
    Q_PROPERTY(QVariantList Nodes READ Nodes WRITE SetNodes NOTIFY AnyPropertyChanged)
    Q_PROPERTY(karvolin::windows::ViewModelCommand* CommandSave READ CommandSave CONSTANT)
    Q_PROPERTY(toolstrip_test::ItemsViewModel::Level Priority READ Priority WRITE SetPriority NOTIFY AnyPropertyChanged)
public:
    enum class Level { Low = 0, Normal = 1, High = 2 };
    Q_ENUM(Level)
    Level Priority() const { return priority_; }
    void SetPriority(Level v) { SetProperty("Priority", priority_, v); }
    using CommandViewModelBase::CommandViewModelBase;
    int saves = 0;

    QString Title() const { return title_; }
    void SetTitle(const QString& v) { SetProperty("Title", title_, v); }
    bool Saved() const { return saved_; }
    void SetSaved(bool v) { SetProperty("Saved", saved_, v); }
    bool CanEdit() const { return canEdit_; }
    void SetCanEdit(bool v) { SetProperty("CanEdit", canEdit_, v); }
    int Mode() const { return mode_; }
    void SetMode(int v) { SetProperty("Mode", mode_, v); }
    QVariantList Nodes() const { return nodes_; }
    void SetNodes(const QVariantList& v) { SetProperty("Nodes", nodes_, v); }

    // Invokable rather than a property, so it is reached by a method call through the meta-object.
    // The handler keeps its last parameter in opened.
    Q_INVOKABLE karvolin::windows::ViewModelCommand* CommandOpen() {
        if (!open_)
            open_ = CreateCommand(QStringLiteral("Open"), [this](const QVariant& p) { opened = p; });
        return open_;
    }
    QVariant opened;

    karvolin::windows::ViewModelCommand* CommandSave() {
        // The second lambda reads saved_ when it is called: true at the start, false after one
        // save, true again after SetSaved(false).
        if (!save_)
            save_ = CreateCommand(QStringLiteral("Save"), [this] { ++saves; SetSaved(true); },
                                  [this] { return !saved_; });
        return save_;
    }

private:
    QString title_ = QStringLiteral("Untitled");
    Level priority_ = Level::Normal;
    bool saved_ = false;
    bool canEdit_ = true;
    int mode_ = 1;
    QVariantList nodes_;
    karvolin::windows::ViewModelCommand* save_ = nullptr;
    karvolin::windows::ViewModelCommand* open_ = nullptr;
};

}  // namespace toolstrip_test
