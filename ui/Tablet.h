#pragma once

#include "platform/core/DeviceInfo.h"

namespace quillora {

// The tablets that get a few sizes of their own, known by the model the device
// reports; a desktop window of any shape reports "Desktop" and is none of them.
enum class Tablet { None, IPad, GalaxyTab };

inline Tablet tabletOf(const DeviceInfo& device)
{
    if (device.modelName == "iPad")
        return Tablet::IPad;
    if (device.modelName == "Galaxy Tab")
        return Tablet::GalaxyTab;
    return Tablet::None;
}

inline bool isTablet(const DeviceInfo& device)
{
    return tabletOf(device) != Tablet::None;
}

}
