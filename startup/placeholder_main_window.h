#pragma once
// Stands in for the campaign window until it exists: an empty window that
// says so. CreateMainForm makes this; the campaign window replaces it there.
#include "platform/widgets/forms/form.h"

namespace pellumo {

class PlaceholderMainWindow : public ::pellumo::platform::Form {
    Q_OBJECT
public:
    PlaceholderMainWindow();
};

}  // namespace pellumo
