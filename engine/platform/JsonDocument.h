#pragma once
// The capped JSON reader lives in engine/core so that the field reader there shares it.
#include "engine/core/JsonDocument.h"
