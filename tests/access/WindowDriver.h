// The shared widget driver and scripted boxes, under this folder's namespace.
#pragma once

#include "ModalBoxes.h"
#include "ScriptedBoxes.h"
#include "WidgetDriver.h"

namespace accesstest {
using testsupport::click;
using testsupport::control;
using testsupport::focusName;
using testsupport::ModalBoxes;
using testsupport::press;
using testsupport::ScriptedBoxes;
using testsupport::settle;
using testsupport::shoot;
using testsupport::showActive;
using testsupport::type;
} // namespace accesstest
