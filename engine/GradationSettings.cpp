#include "engine/GradationSettings.h"

namespace tintwave {

// The defaults live in the member initialisers of the record.
void ResetGradationSettings(GradationSettings& settings) { settings = GradationSettings{}; }

}  // namespace tintwave
