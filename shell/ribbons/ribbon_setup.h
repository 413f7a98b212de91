// One-time set-up of the dialog frames. Safe to call any number of times.
#pragma once

namespace karvolin::windows::forms::ribbons {

class RibbonSetup {
public:
    static void Setup();
    static bool IsSetUp();
};

}  // namespace karvolin::windows::forms::ribbons
