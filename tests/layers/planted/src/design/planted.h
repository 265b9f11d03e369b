// A design header that reaches up into the dialogue: the layer check must refuse it.
#pragma once
#include "design/design_record.h"
#include "dialogue/flow.h"
