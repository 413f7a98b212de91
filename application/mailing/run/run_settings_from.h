#pragma once
// The run's copy of the program settings.
#include "application/mailing/campaign/class_settings.h"
#include "application/mailing/run/run_settings.h"

namespace karvolin::pellumo {

RunSettings RunSettingsFrom(const ClassSettings& settings);

}  // namespace karvolin::pellumo
