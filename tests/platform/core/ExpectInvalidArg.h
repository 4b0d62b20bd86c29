// True when f throws the layer's CInvalidArgException* (which is then freed).
#pragma once

#include "platform/core/CException.h"

#include <functional>

inline bool ThrowsInvalidArg(const std::function<void()>& f)
{
    try {
        f();
    } catch (CInvalidArgException* e) {
        e->Delete();
        return true;
    }
    return false;
}
