// The geometry types of the drawing layer are those of the core.
#pragma once

#include "platform/core/CRect.h"
