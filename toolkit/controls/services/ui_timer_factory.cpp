#include "toolkit/controls/services/ui_timer_factory.h"

#include "toolkit/controls/utilities/forms_timer.h"

namespace karvolin::windows::forms {

std::unique_ptr<karvolin::framework::ITimer> UITimerFactory::UITimer() { return std::make_unique<FormsTimer>(); }

karvolin::framework::ITimer* UITimerFactory::UITimer(QObject* container) { return new FormsTimer(container); }

}  // namespace karvolin::windows::forms
