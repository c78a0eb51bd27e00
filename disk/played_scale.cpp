#include "disk/played_scale.h"

#include "disk/batch_layout.h"
#include "disk/file_kind.h"

namespace zentrova::disk {

PlayedScale playedScale(std::string_view name, const FileDescription& activation, int slot) {
    PlayedScale s;
    if (activation.scaleAction == ScaleAction::ShowPair && activation.namesRate) {
        s.pair = activation.pair;
    }
    if (recogniseKind(name) == FileKind::Own && layoutForSlot(slot) == BatchLayout::TwoByte) {
        s.stride = 2;
    }
    return s;
}

} // namespace zentrova::disk
