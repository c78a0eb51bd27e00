#include "core/error_window.h"

#include "state/error_steps.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "disk/directory_nav.h"
#include "state/text_lines.h"
#include "toolkit/form_layout.h"

namespace zentrova::core {

namespace tk = toolkit;
using tk::colouredButton;
using tk::place;
using tk::roundedFrame;
namespace colors = toolkit::colors;

namespace {

tk::Label& centred(tk::Form& f, const char* name, tk::Rect r, std::string caption) {
    auto& l = place(f.add<tk::Label>(name), r, std::move(caption));
    l.setAlignment(tk::Alignment::Center);
    return l;
}

void redFrame(tk::Form& f, const char* name, tk::Rect r) {
    roundedFrame(f, name, r, colors::Red);
}

tk::Font mediumFont() {
    return tk::Font{"MS Sans Serif", 9.75, false};
}

} // namespace

namespace {

constexpr int kFormHeight = 4260;

// The boxes of the window as built; a long text moves them, a text that fits puts them
// back.
struct Box {
    const char* name;
    tk::Rect rect;
};
constexpr Box kBoxes[] = {
    {"Shape1", {240, 120, 3255, 1455}},  {"Label4", {480, 240, 2775, 255}},
    {"Label2", {480, 480, 2775, 495}},   {"Label3", {480, 960, 2775, 495}},
    {"Shape2", {240, 1680, 3255, 2415}}, {"Label5", {480, 1800, 2775, 255}},
    {"Label7", {360, 2160, 3015, 375}},  {"Label1", {480, 2760, 2775, 1095}},
    {"Exit", {3840, 240, 615, 495}},     {"Label6", {3720, 960, 855, 495}},
    {"Label8", {3600, 2160, 975, 855}},
};

} // namespace

std::unique_ptr<tk::Form> buildErrorForm() {
    auto f = std::make_unique<tk::Form>("ZentrovaShowError", kErrorCaption, 4680, kFormHeight);
    f->setBackColor(colors::LightGrey);
    f->setMinMaxButtons(false);
    redFrame(*f, "Shape1", {240, 120, 3255, 1455});
    centred(*f, "Label4", {480, 240, 2775, 255}, "SYSTEM MESSAGE").setFont(mediumFont());
    centred(*f, "Label2", {480, 480, 2775, 495}, "Label2");
    centred(*f, "Label3", {480, 960, 2775, 495}, "Label3");
    redFrame(*f, "Shape2", {240, 1680, 3255, 2415});
    centred(*f, "Label5", {480, 1800, 2775, 255}, "ZENTROVA MESSAGE").setFont(mediumFont());
    centred(*f, "Label7", {360, 2160, 3015, 375}, "");
    centred(*f, "Label1", {480, 2760, 2775, 1095}, "Label1").setWordWrap(true);
    colouredButton(*f, "Exit", {3840, 240, 615, 495}, "OK", "", colors::Green);
    centred(*f, "Label6", {3720, 960, 855, 495}, "Click OK to continue").setWordWrap(true);
    centred(*f, "Label8", {3600, 2160, 975, 855},
            "If you cannot see a full file name, double click on it")
        .setWordWrap(true);
    for (const auto& control : f->controls()) {
        if (control->kind() == tk::ControlKind::Label) {
            static_cast<tk::Label&>(*control).setTransparent(true);
        }
    }
    return f;
}

std::string explanationFor(int code, const std::string& errorContext, const std::string& kept) {
    std::string text = kept;
    if (code == 6) {
        text = "You appear to have found an excessively large number";
    }
    if (code == 68 || code == 71) {
        text = "Drive not ready";
    }
    if (code == 53) {
        text = "File not found at stated location";
    }
    if (code == 57) {
        text = "There may be something wrong with your disk";
    }
    if (code == 70 || code == 75) {
        text = "Are you trying to write to a Read-Only disk?";
    }
    if (code == 76) {
        text = "File Path not found. If you are in Directory and the filter is On, click it Off";
    }
    if (state::upperCase(errorContext.substr(0, 7)) == "PROBLEM") {
        text = "Drive not ready or your disk is corrupted";
    }
    if (errorContext == state::kSoundCardStep) {
        text = kept; // the sound card says what to do itself
    }
    return text;
}

std::string breakableText(const std::string& text) {
    constexpr std::size_t kLongWord = 30; // longer than a box's line
    constexpr std::size_t kRun = 12;      // characters between breaks where nothing else breaks
    const std::string breakAfter = "-_/\\,.:;{}()[]";
    const char* const zeroWidthSpace = "\xE2\x80\x8B";
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of(" \r\n\t", start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string word = text.substr(start, end - start);
        if (word.size() <= kLongWord) {
            out += word;
        } else {
            std::size_t run = 0;
            for (std::size_t i = 0; i < word.size(); ++i) {
                out += word[i];
                ++run;
                const bool atEnd = i + 1 == word.size();
                // Never inside a character of several bytes.
                const bool nextStarts =
                    atEnd || (static_cast<unsigned char>(word[i + 1]) & 0xC0) != 0x80;
                if (!atEnd && nextStarts &&
                    (breakAfter.find(word[i]) != std::string::npos || run >= kRun)) {
                    out += zeroWidthSpace;
                    run = 0;
                }
            }
        }
        if (end < text.size()) {
            out += text[end];
        }
        start = end + 1;
    }
    return out;
}

void fitErrorMessage(tk::Form& window, const tk::PlatformServices& platform) {
    for (const Box& b : kBoxes) {
        window.find(b.name)->setRect(b.rect);
    }
    // How much taller than its box a label's text is; 0 when it fits.
    const auto overflow = [&window, &platform](const char* name) {
        const auto& label = window.get<tk::Label>(name);
        const tk::Rect r = label.rect();
        return std::max(0, platform.textHeight(label.caption(), label.font(), r.width) - r.height);
    };
    // A label grows by `by`: everything that starts below its top moves down by as much,
    // and the frame that holds it grows.
    const auto grow = [&window](const char* name, int by, const char* frame) {
        const int top = window.find(name)->rect().top;
        for (const auto& control : window.controls()) {
            tk::Rect r = control->rect();
            if (control->name() == name || control->name() == frame) {
                r.height += by;
            } else if (r.top > top) {
                r.top += by;
            } else {
                continue;
            }
            control->setRect(r);
        }
    };
    int grown = 0;
    for (const auto& [label, frame] :
         {std::pair{"Label2", "Shape1"}, std::pair{"Label1", "Shape2"}}) {
        if (const int more = overflow(label); more > 0) {
            grow(label, more, frame);
            grown += more;
        }
    }
    window.setClientHeight(kFormHeight + grown);
}

void waitresponse(state::Context& c, tk::Form& window, int code, const std::string& description) {
    c.platform.beep();
    window.get<tk::Label>("Label2").setCaption(breakableText(description));
    window.get<tk::Label>("Label3").setCaption("Error number " + std::to_string(code));
    c.m.SystemErrorText = explanationFor(code, c.m.ErrorContext, c.m.SystemErrorText);
    window.get<tk::Label>("Label7").setCaption(c.m.ErrorContext);
    window.get<tk::Label>("Label1").setCaption(c.m.SystemErrorText);
    c.m.SystemErrorText.clear();
    fitErrorMessage(window, c.platform);
    c.m.Scratch = c.m.ErrorContext;
    c.m.ErrorContext.clear();
    state::Context::run(c.call.closeAllFiles);
    // The report stays in front of every window shown after it, until OK is clicked.
    window.setKeptInFront(true);
    window.show();
}

void wireErrorWindow(state::Context& c, tk::Form& window) {
    window.get<tk::CommandButton>("Exit").onClick([&c, &window] {
        window.setKeptInFront(false); // answered: it may stay open behind the main window
        c.main.show();
        state::Context::run(c.call.showinput);
        state::Context::run(c.call.Analysis);
    });
    window.get<tk::Label>("Label7").onDblClick([&c] {
        c.platform.beep();
        const auto slot = static_cast<std::size_t>(c.m.CurrentSlot);
        c.platform.messageBox("Full path name = \r\r" + c.m.SlotPath[slot],
                              tk::MsgIcon::Information);
    });
}

} // namespace zentrova::core
