#pragma once
// Which relay server takes the next recipient. Limits move the rotation on;
// they never stop sending while some server can be used.
#include "application/mailing/campaign/class_settings.h"

#include <optional>

namespace karvolin::pellumo {

class RelayRotation {
public:
    // Position of the server for the next recipient, or none when no server
    // of the list can be used.
    std::optional<std::size_t> Choose(const ClassSettings& settings);
    // Called after a recipient was handed to the chosen server.
    void CountSent() { ++sentThroughCurrent_; }

    std::size_t current() const { return current_; }
    int sentThroughCurrent() const { return sentThroughCurrent_; }

private:
    std::size_t current_ = 0;
    int sentThroughCurrent_ = 0;
};

}  // namespace karvolin::pellumo
