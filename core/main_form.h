#pragma once
// The main window ZentrovaMain: every zone and control, laid out in twips with its
// captions, tooltips, colours and start states. Behaviour is wired elsewhere.

#include <memory>

#include "toolkit/file_system.h"
#include "toolkit/form.h"

namespace zentrova::core {

inline constexpr const char* kMainCaption = "Tolvar Zentrova Analyser (TZA) V1.0";
// Added to the caption while the simulated unit answers instead of a real port.
inline constexpr const char* kSimulatedTitle = " - simulated unit";
inline constexpr int kMainClientWidth = 10080;
inline constexpr int kMainClientHeight = 6465;

// Slots 0..3 from the top row of the disk zone: slot 2, 0, 1, 3.
inline constexpr int kSlotRowTop[4] = {4680, 4920, 4440, 5160};

std::unique_ptr<toolkit::Form> buildMainForm(const toolkit::FileSystem& fs);

} // namespace zentrova::core
