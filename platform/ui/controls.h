// All controls of the windows in one include: see control_base.h for what they share.
#pragma once

#include "platform/ui/control_array.h"
#include "platform/ui/control_base.h"
#include "platform/ui/control_buttons.h"
#include "platform/ui/control_labels.h"
#include "platform/ui/control_lists.h"
#include "platform/ui/control_text.h"
#include "platform/ui/menus.h"
#include "platform/ui/twips.h"
