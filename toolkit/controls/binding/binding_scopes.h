#pragma once
// Groups of bindings that keep or drop edits together.
//
//   BindingListScope scope;          // edits stay in the controls ...
//   scope.AddTree(dialog);
//   scope.Save();                    // ... until saved (or Cancel() restores them)
//
//   BindingEditBuffer buffer;        // edits reach the data at once ...
//   buffer.AddTree(dialog);
//   buffer.Cancel();                 // ... and Cancel puts the first values back
#include "foundation/viewmodel/binding.h"
#include "foundation/viewmodel/view_contracts.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QVariant>

namespace karvolin::windows::forms {

class BindingScope : public ISaveCancel {
public:
    ~BindingScope() override = default;
    // The control and, depth first, every descendant.
    void AddTree(QObject* control);
    void Add(QObject* control);
    void Add(const QList<Binding*>& bindings);
    virtual void Add(Binding* binding);
    void Cancel() override { Cancel(true); }
    virtual void Cancel(bool updateUI) { (void)updateUI; }
    void Save() override {}

protected:
    virtual void Register(Binding* binding) = 0;
};

// Edits stay in the controls (update mode Never) until Save writes them.
class BindingListScope : public BindingScope {
public:
    using BindingScope::Cancel;
    void Save() override;
    // With updateUI the controls read their data again.
    void Cancel(bool updateUI) override;
    const QList<QPointer<Binding>>& Bindings() const { return bindings_; }

protected:
    void Register(Binding* binding) override;

private:
    QList<QPointer<Binding>> bindings_;
};

// Edits reach the data at once; Cancel writes back to each member the value
// its binding showed first since the last Save.
class BindingEditBuffer : public BindingScope {
public:
    ~BindingEditBuffer() override;
    using BindingScope::Cancel;
    // The values kept now become the ones Cancel restores.
    void Save() override;
    // Does not forget the records: a second Cancel restores them again.
    void Cancel(bool updateUI) override;
    QHash<Binding*, QVariant> Values;

protected:
    void Register(Binding* binding) override;

private:
    void Record(Binding* binding);
    QList<QPointer<Binding>> bindings_;
    QList<framework::Event<Binding*, ConvertEventArgs&>::Token> tokens_;
};

}  // namespace karvolin::windows::forms
