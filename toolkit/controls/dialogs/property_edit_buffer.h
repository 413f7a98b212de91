// Remembers, per property, the value it had before its first change in a
// property grid, so that a cancelled edit can put every value back.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <map>

#include "foundation/viewmodel/view_contracts.h"
#include "toolkit/controls/dialogs/property_grid.h"

namespace karvolin::windows::forms {

class PropertyEditBuffer : public QObject, public ISaveCancel {
    Q_OBJECT
public:
    explicit PropertyEditBuffer(PropertyGrid* grid);

    // Forgets every record.
    void Save() override;
    // Writes every recorded old value back to the grid's object; the records stay.
    void Cancel() override;

    int RecordCount() const { return int(oldValues_.size()); }
    bool Records(const QString& name) const { return oldValues_.count(name) > 0; }

private:
    void OnValueChanged(const QString& name, const QVariant& oldValue);

    QPointer<PropertyGrid> grid_;
    std::map<QString, QVariant> oldValues_;
};

}  // namespace karvolin::windows::forms
