/*
 * Fits one property grid edge to edge; the panel stores no content pointer of its own and asks the
 * grid instead.
 */
#include "toolkit/controls/dialogs/property_grid_panel.h"

#include <QVBoxLayout>

namespace karvolin::windows::forms {

PropertyGridPanel::PropertyGridPanel(QWidget* parent) : QWidget(parent), grid_(new PropertyGrid(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_);
    resize(300, 400);
}

}  // namespace karvolin::windows::forms
