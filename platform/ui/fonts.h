// Moved to platform/paint (the Qt drawing targets without widgets, which the batch commands
// link too); this name stays for the code that includes it from here.
#pragma once

#include "platform/paint/fonts.h"
