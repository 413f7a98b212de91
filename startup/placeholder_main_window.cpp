#include "startup/placeholder_main_window.h"

#include <QLabel>
#include <QVBoxLayout>

#include "application/windows/app_context/pellumo_app_context.h"

namespace pellumo {

PlaceholderMainWindow::PlaceholderMainWindow() {
    SetText(QStringLiteral("Pellumo"));
    setWindowIcon(karvolin::pellumo::PellumoAppContext::Default().AppIcon());
    SetStartPosition(::pellumo::platform::FormStartPosition::CenterScreen);
    resize(568, 470);
    auto* layout = new QVBoxLayout(this);
    auto* note = new QLabel(QStringLiteral("The campaign window is not built yet."), this);
    note->setAlignment(Qt::AlignCenter);
    layout->addWidget(note);
}

}  // namespace pellumo
