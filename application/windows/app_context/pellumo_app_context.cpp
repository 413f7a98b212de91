#include "application/windows/app_context/pellumo_app_context.h"

namespace karvolin::pellumo {

PellumoAppContext::PellumoAppContext() = default;

}  // namespace karvolin::pellumo
