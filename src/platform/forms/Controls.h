#pragma once

// The controls of a window, for window classes to include in one line.
#include "platform/forms/Buttons.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Label.h"
#include "platform/forms/Lists.h"
#include "platform/forms/Menu.h"
#include "platform/forms/Pictures.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"
