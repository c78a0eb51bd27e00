#pragma once
// The step the error window names for a failure of the sound card (ErrorContext). A
// report under it keeps the explanation its caller gives (SystemErrorText): the window's
// own explanations speak of drives and disks, which a sound server's fault is not.

namespace zentrova::state {

inline constexpr const char* kSoundCardStep = "Sound card";

} // namespace zentrova::state
