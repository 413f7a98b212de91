#include "shell/ribbons/ribbon_setup.h"

#include <atomic>

namespace karvolin::windows::forms::ribbons {

namespace {
std::atomic<bool> setUp{false};
}

// The frames need nothing prepared today; the call marks the process as set up.
void RibbonSetup::Setup() { setUp = true; }
bool RibbonSetup::IsSetUp() { return setUp; }

}  // namespace karvolin::windows::forms::ribbons
