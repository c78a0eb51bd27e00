#include "link/batch_saving.h"

#include "toolkit/failure.h"

namespace zentrova::link {

namespace tk = toolkit;

namespace {

// The explanation of a save whose name is taken; the error window has none of its own
// for that code.
constexpr const char* kNameTakenText =
    "A recording of this name is there already. It has been kept, and this batch has not "
    "been saved: tick Save Next Batch again to save the next one.";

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
        if (failure.code() == tk::failure_codes::FileAlreadyExists) {
            c.m.SystemErrorText = kNameTakenText;
        }
        if (c.call.waitresponse) {
            c.call.waitresponse(failure.code(), failure.description());
        }
        return;
    }
    showSaved(c);
}

} // namespace zentrova::link
