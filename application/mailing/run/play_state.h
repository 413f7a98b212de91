#pragma once

namespace karvolin::pellumo {

// State of the sending run, for the availability of Start, Pause and Stop.
enum class PlayState : int { Stop = 0, Start = 1, Pause = 2 };

}  // namespace karvolin::pellumo
