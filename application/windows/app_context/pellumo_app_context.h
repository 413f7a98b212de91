#pragma once
// The application's context: its Default instance carries the application
// icon, set at start-up before the main window is made and read by the
// window as its own icon.
#include "shell/appframework/app_context_common.h"

namespace karvolin::pellumo {

class PellumoAppContext : public karvolin::appframework::AppContextCommonGeneric<PellumoAppContext> {
public:
    PellumoAppContext();
};

}  // namespace karvolin::pellumo
