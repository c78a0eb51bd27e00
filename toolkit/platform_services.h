#pragma once
// What the handlers need of the desktop besides controls: message boxes, the
// beep, the clock, waits, the text viewer, repainting and the end of the program.
// The Qt view implements it for the real program; tests use a fake.

#include <string>

#include "toolkit/font.h"

namespace zentrova::toolkit {

class Control;
class Form;

enum class MsgIcon { None, Information, Exclamation, Critical };
enum class MsgButtons { Ok, RetryCancel };
enum class MsgAnswer { Ok, Retry, Cancel };

struct DateTime {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// "mm-dd-yyyy" and "hh:mm:ss" (24-hour clock).
std::string dateText(const DateTime& t);
std::string timeText(const DateTime& t);

inline constexpr const char* kMessageTitle = "Zentrova";

class PlatformServices {
public:
    virtual ~PlatformServices() = default;

    // A modal message box titled "Zentrova"; a carriage return in the text breaks the
    // line. Returns the button the user chose.
    virtual MsgAnswer messageBox(const std::string& text, MsgIcon icon,
                                 MsgButtons buttons = MsgButtons::Ok) = 0;
    virtual void beep() = 0;

    virtual DateTime now() const = 0;            // local date and time of day
    virtual double monotonicSeconds() const = 0; // for timeouts and waits
    // Waits, keeping the windows painted but handling no input and no timer tick.
    virtual void wait(double seconds) = 0;

    // Starts the system text viewer on a file without waiting for it. Throws Failure
    // when it cannot be started.
    virtual void startTextViewer(const std::string& hostPath) = 0;

    // Shows a change of one control, or of a whole window, while a handler still runs.
    virtual void repaint(const Control& control) = 0;
    virtual void repaint(const Form& form) = 0;

    // The height in twips that a text takes in a font, broken into lines at the words
    // to fit a width in twips, as a word-wrapped label shows it. This estimate takes
    // an average character width and line height from the font's size; the desktop
    // measures with the font itself.
    virtual int textHeight(const std::string& text, const Font& font, int widthTwips) const;

    // Ends the program at once: every window closes, open files close, nothing is
    // saved. Never returns (throws ProgramEnd).
    [[noreturn]] virtual void endProgram(int exitCode = 0) = 0;
};

}  // namespace zentrova::toolkit
