#include "toolkit/controls/utilities/design_mode.h"

#include <atomic>

namespace karvolin::windows::forms {

namespace {
std::atomic<bool> designMode{false};
}

bool DesignMode::IsOn() { return designMode.load(); }
void DesignMode::SetOn(bool on) { designMode.store(on); }

}  // namespace karvolin::windows::forms
