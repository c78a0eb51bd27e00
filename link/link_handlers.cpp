#include "link/link_handlers.h"

#include "link/port_selection.h"
#include "link/run_controls.h"
#include "link/scale_editing.h"
#include "link/unit_choice.h"

namespace zentrova::link {

void wireLink(state::Context& c) {
    wireRunControls(c);
    wireUnitChoice(c);
    wireScaleEditing(c);
    wirePortSelection(c);
}

} // namespace zentrova::link
