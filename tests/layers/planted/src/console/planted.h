// A console header that reaches up into the dialogue: the layer check must refuse it.
#pragma once
#include "console/console.h"
#include "dialogue/flow.h"
