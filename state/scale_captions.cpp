#include "state/scale_captions.h"

namespace zentrova::state {

void showScalePair(Context& c, int k) {
    for (int i = 0; i < 5; ++i) {
        c.main.get<toolkit::TextBox>("Text1", i).hide();
        c.main.get<toolkit::TextBox>("Text2", i).hide();
    }
    if (k >= 0 && k < 5) {
        c.main.get<toolkit::TextBox>("Text1", k).show();
        c.main.get<toolkit::TextBox>("Text2", k).show();
    }
}

} // namespace zentrova::state
