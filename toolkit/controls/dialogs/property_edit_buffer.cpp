/*
 * Collects old values from the grid's change signal and writes them back to the object selected
 * when Cancel runs.
 */
#include "toolkit/controls/dialogs/property_edit_buffer.h"

namespace karvolin::windows::forms {

PropertyEditBuffer::PropertyEditBuffer(PropertyGrid* grid) : QObject(grid), grid_(grid) {
    connect(grid, &PropertyGrid::PropertyValueChanged, this, &PropertyEditBuffer::OnValueChanged);
}

// emplace leaves an existing entry alone: edits from 1 to 2 and then to 3 keep 1, which Cancel
// writes.
void PropertyEditBuffer::OnValueChanged(const QString& name, const QVariant& oldValue) {
    // The first old value wins.
    oldValues_.emplace(name, oldValue);
}

void PropertyEditBuffer::Save() { oldValues_.clear(); }

void PropertyEditBuffer::Cancel() {
    QObject* target = grid_ ? grid_->SelectedObject() : nullptr;
    if (!target)
        return;
    const QMetaObject* m = target->metaObject();
    for (const auto& [name, value] : oldValues_) {
        const int i = m->indexOfProperty(name.toLatin1().constData());
        if (i >= 0)
            m->property(i).write(target, value);
    }
    // The values were written past the grid's model, so the view is repainted here to show them.
    if (grid_)
        grid_->viewport()->update();
}

}  // namespace karvolin::windows::forms
