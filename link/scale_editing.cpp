#include "link/scale_editing.h"

#include "platform/atomic_file.h"
#include "state/support_files.h"
#include "toolkit/failure.h"

namespace zentrova::link {

namespace tk = toolkit;

namespace {

tk::TextBox& caption(state::Context& c, const char* name, int k) {
    return c.main.get<tk::TextBox>(name, k);
}

// Text1(0..4), then Text2(0..4).
template <class F> void forEachCaption(state::Context& c, F f) {
    for (const char* name : {"Text1", "Text2"}) {
        for (int k = 0; k < state::kScaleCaptions; ++k) {
            f(caption(c, name, k));
        }
    }
}

state::ScaleCaptions captionsNow(state::Context& c) {
    state::ScaleCaptions s;
    for (int k = 0; k < state::kScaleCaptions; ++k) {
        s.text1[static_cast<std::size_t>(k)] = caption(c, "Text1", k).text();
        s.text2[static_cast<std::size_t>(k)] = caption(c, "Text2", k).text();
    }
    return s;
}

bool writeScales(state::Context& c) {
    try {
        c.writer.replace(c.supportFile(state::kScalesFile), state::formatScales(captionsNow(c)));
        return true;
    } catch (const tk::Failure& failure) {
        c.m.ErrorContext = state::kScalesFile;
        if (c.call.waitresponse) {
            c.call.waitresponse(failure.code(), failure.description());
        }
        return false;
    }
}

} // namespace

void Command2_Click(state::Context& c) {
    c.main.get<tk::CommandButton>("Command1").show();
    c.main.get<tk::CommandButton>("Command2").hide();
    c.main.get<tk::CheckBox>("ContinuousButton0").untick();
    c.main.get<tk::CheckBox>("ContinuousButton1").untick();
    forEachCaption(c, [](tk::TextBox& t) {
        t.setBackColor(tk::colors::White);
        t.setLocked(false);
        t.setBorder(true);
    });
}

void Command1_Click(state::Context& c) {
    if (!writeScales(c)) {
        return;
    }
    forEachCaption(c, [](tk::TextBox& t) {
        t.setLocked(true);
        t.setBackColor(tk::colors::ButtonFace);
        t.setBorder(false);
    });
    state::Context::run(c.call.closeAllFiles);
    c.m.FilePosition = 0;
    c.platform.beep();
    c.main.get<tk::CommandButton>("Command2").show();
    c.main.get<tk::CommandButton>("Command1").hide();
    c.platform.messageBox(kScalesSaved, tk::MsgIcon::Exclamation);
}

void Text_Click(state::Context& c) {
    auto& edit = c.main.get<tk::CommandButton>("Command2");
    if (edit.visible()) {
        edit.setFocus();
    }
}

void wireScaleEditing(state::Context& c) {
    c.main.get<tk::CommandButton>("Command2").onClick([&c] { Command2_Click(c); });
    c.main.get<tk::CommandButton>("Command1").onClick([&c] { Command1_Click(c); });
    forEachCaption(c, [&c](tk::TextBox& t) { t.onClick([&c] { Text_Click(c); }); });
}

} // namespace zentrova::link
