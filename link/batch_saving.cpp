#include "link/batch_saving.h"

#include "toolkit/failure.h"

namespace zentrova::link {

namespace tk = toolkit;

namespace {

void showSaved(state::Context& c) {
    auto& box = c.main.get<tk::CheckBox>("SaveIt");
    auto& saved = c.main.get<tk::Label>("Saved");
    c.platform.beep();
    box.hide();
    saved.show();
    c.platform.repaint(saved);
    c.platform.wait(kSavedFlashSeconds);
    box.untick();
    saved.hide();
    box.show();
    c.platform.repaint(box);
}

} // namespace

void saveBatchWithFeedback(state::Context& c, int count) {
    try {
        if (!c.call.saveBatch) {
            throw tk::Failure(tk::failure_codes::PathFileAccess, "Batch saving is not available");
        }
        c.call.saveBatch(count);
    } catch (const tk::Failure& failure) {
        c.main.get<tk::CheckBox>("SaveIt").untick();
        if (c.call.waitresponse) {
            c.call.waitresponse(failure.code(), failure.description());
        }
        return;
    }
    showSaved(c);
}

} // namespace zentrova::link
