#pragma once
#include "platform/core/Component.hpp"

// The ears of the scene; the audio system places the device's listener at the first enabled one.
class AudioListener : public Component {};
