#pragma once
// The transport's small text and stream utilities in one include: the
// header-word rule and dot-stuffing.
#include "transport/core/header_words.h"
#include "transport/core/stuff_dots.h"
