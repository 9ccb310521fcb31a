// Sound output: playing RIFF/WAVE sounds from files, from module resources of type "WAVE" and
// from memory, and stopping them.
#pragma once

#include <cstdint>

#include "vcl/Modules.h"

namespace vcl {

constexpr uint32_t SND_SYNC = 0x0000;
constexpr uint32_t SND_ASYNC = 0x0001;
constexpr uint32_t SND_NODEFAULT = 0x0002;
constexpr uint32_t SND_MEMORY = 0x0004;  // the name points at a whole RIFF/WAVE image
constexpr uint32_t SND_PURGE = 0x0040;
constexpr uint32_t SND_FILENAME = 0x00020000;
constexpr uint32_t SND_RESOURCE = 0x00040004;  // a "WAVE" resource of the module

// A null name or SND_PURGE stops the sound playing and returns true. Otherwise the sound (a file
// name, or with SND_RESOURCE a resource of the module, null being the main program) replaces the
// one playing and true is returned. The desktop always plays without waiting, SND_SYNC included;
// there is no default sound to fall back on, so SND_NODEFAULT changes nothing. A missing file or
// resource, or a stream that is no playable PCM wave, plays nothing, stops nothing and gives false.
bool PlaySound(const char* name, HMODULE module, uint32_t flags);
// PlaySound of a file name (or with SND_MEMORY, an image in memory).
bool sndPlaySound(const char* fileName, uint32_t flags);

}  // namespace vcl
