#pragma once
// The control kinds the four windows use. Setting a value from code runs the
// control's Click or Change handler before the setter returns, whenever the value
// changes; a user's action goes through the same setter.

#include <string>
#include <vector>

#include "toolkit/control.h"
#include "toolkit/failure.h"
#include "toolkit/file_system.h"

namespace zentrova::toolkit {

class Label : public Control {
public:
    explicit Label(std::string name, int index = -1) : Control(ControlKind::Label, name, index) {}
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool w) { wordWrap_ = w; }
    // A transparent label shows the window behind it instead of its back colour.
    bool transparent() const { return transparent_; }
    void setTransparent(bool t) { transparent_ = t; }

private:
    bool wordWrap_ = false;
    bool transparent_ = false;
};

// Values: 0 unticked, 1 ticked, 2 greyed.
class CheckBox : public Control {
public:
    explicit CheckBox(std::string name, int index = -1)
        : Control(ControlKind::CheckBox, name, index) {}
    int value() const { return value_; }
    bool ticked() const { return value_ == 1; }
    void setValue(int v);
    void tick() { setValue(1); }
    void untick() { setValue(0); }
    void userClick() override; // toggles, then the Click handler runs
    bool captionLeft() const { return captionLeft_; }
    void setCaptionLeft(bool l) { captionLeft_ = l; }

private:
    int value_ = 0;
    bool captionLeft_ = false;
};

// Option buttons in the same container of a form form one group.
class OptionButton : public Control {
public:
    explicit OptionButton(std::string name, int index = -1)
        : Control(ControlKind::OptionButton, name, index) {}
    bool value() const { return value_; }
    // Selecting deselects the others of the group and runs Click when the button
    // was not selected; deselecting runs nothing.
    void setValue(bool selected);
    void select() { setValue(true); }
    void userClick() override;

private:
    bool value_ = false;
};

class CommandButton : public Control {
public:
    explicit CommandButton(std::string name, int index = -1)
        : Control(ControlKind::CommandButton, name, index) {}
    // Graphical style shows the back colour.
    bool graphical() const { return graphical_; }
    void setGraphical(bool g) { graphical_ = g; }

private:
    bool graphical_ = false;
};

class TextBox : public Control {
public:
    explicit TextBox(std::string name, int index = -1)
        : Control(ControlKind::TextBox, name, index) {}
    const std::string& text() const { return caption(); }
    void setText(std::string t); // runs Change when the text changes
    bool locked() const { return locked_; }
    void setLocked(bool l);
    bool border() const { return border_; }
    void setBorder(bool b);

private:
    bool locked_ = false;
    bool border_ = true;
};

// An editable text over a list that the box keeps in sorted order.
class ComboBox : public Control {
public:
    explicit ComboBox(std::string name, int index = -1)
        : Control(ControlKind::ComboBox, name, index) {}
    const std::string& text() const { return caption(); }
    void setText(std::string t); // runs Change when the text changes
    const std::vector<std::string>& items() const { return items_; }
    int listCount() const { return static_cast<int>(items_.size()); }
    void addItem(const std::string& item);
    void clear();
    bool sorted() const { return sorted_; }
    void setSorted(bool s) { sorted_ = s; }
    // The user picks an entry of the list: it becomes the text, then Click runs.
    void userPick(int listIndex);

private:
    std::vector<std::string> items_;
    bool sorted_ = true;
};

class DriveList : public Control {
public:
    DriveList(std::string name, const FileSystem& fs, int index = -1)
        : Control(ControlKind::DriveList, name, index), fs_(&fs) {}
    std::vector<std::string> drives() const { return fs_->drives(); }
    // Designation of the selected drive ("c: [/]").
    const std::string& drive() const { return drive_; }
    // Selects the drive named by the first letter of the text. Throws Failure 68 when
    // there is no such drive; runs Change when the selection changes.
    void setDrive(const std::string& text);
    void userSelect(int listIndex);

private:
    const FileSystem* fs_;
    std::string drive_;
};

class DirList : public Control {
public:
    DirList(std::string name, const FileSystem& fs, int index = -1)
        : Control(ControlKind::DirList, name, index), fs_(&fs) {}
    const std::string& path() const { return path_; }
    // Goes to a folder; throws Failure when it cannot be reached or its sub-folders
    // cannot be read (the list then stays where it was), runs Change when the folder
    // changes.
    void setPath(const std::string& path);
    // The user opens a folder of the list: as setPath, but a failure goes to the
    // failure handler when there is one, and the list stays where it was.
    void userOpen(const std::string& path);
    void onFailure(std::function<void(const Failure&)> h) { failure_ = std::move(h); }
    // The folders shown: the chain from the root down to the current folder, then its
    // sub-folders as read when the list went there, each as a full program path.
    std::vector<std::string> entries() const;

private:
    const FileSystem* fs_;
    std::string path_;
    std::vector<std::string> subfolders_;
    std::function<void(const Failure&)> failure_;
};

class FileList : public Control {
public:
    FileList(std::string name, const FileSystem& fs, int index = -1)
        : Control(ControlKind::FileList, name, index), fs_(&fs) {}
    const std::string& path() const { return path_; }
    void setPath(const std::string& path); // reads the folder again
    const std::string& pattern() const { return pattern_; }
    // A pattern with a folder part moves the list to that folder; the list reads its
    // folder again even when the pattern is unchanged. Throws Failure 76 for a missing
    // folder; the list keeps what it showed.
    void setPattern(const std::string& pattern);
    const std::vector<std::string>& files() const { return files_; }
    int listIndex() const { return listIndex_; }
    std::string fileName() const;     // the selected file, empty when none
    void userSelect(int listIndex);   // then Click runs
    void userActivate(int listIndex); // a double-click: select, then DblClick runs
    void refresh();

private:
    bool select(int listIndex); // false for a row the list does not have

    const FileSystem* fs_;
    std::string path_;
    std::string pattern_ = "*.*";
    std::vector<std::string> files_;
    int listIndex_ = -1;
};

enum class ShapeKind { Rectangle, RoundedRectangle };

class Shape : public Control {
public:
    explicit Shape(std::string name, int index = -1) : Control(ControlKind::Shape, name, index) {}
    ShapeKind shape() const { return shape_; }
    void setShape(ShapeKind s) { shape_ = s; }
    Color borderColor() const { return borderColor_; }
    void setBorderColor(Color c);
    int borderWidth() const { return borderWidth_; } // pixels
    void setBorderWidth(int w) { borderWidth_ = w; }
    bool filled() const { return filled_; } // filled in the back colour
    void setFilled(bool f);

private:
    ShapeKind shape_ = ShapeKind::Rectangle;
    Color borderColor_ = colors::Black;
    int borderWidth_ = 1;
    bool filled_ = false;
};

class Frame : public Control {
public:
    explicit Frame(std::string name, int index = -1) : Control(ControlKind::Frame, name, index) {}
    bool border() const { return border_; }
    void setBorder(bool b) { border_ = b; }

private:
    bool border_ = true;
};

class Slider : public Control {
public:
    explicit Slider(std::string name, int index = -1) : Control(ControlKind::Slider, name, index) {}
    int min() const { return min_; }
    int max() const { return max_; }
    void setRange(int min, int max);
    int smallChange() const { return smallChange_; }
    int largeChange() const { return largeChange_; }
    void setSteps(int small, int large);
    int value() const { return value_; }
    void setValue(int v); // runs Change when the value changes

private:
    int min_ = 0;
    int max_ = 32767;
    int smallChange_ = 1;
    int largeChange_ = 1;
    int value_ = 0;
};

class ProgressBar : public Control {
public:
    explicit ProgressBar(std::string name, int index = -1)
        : Control(ControlKind::ProgressBar, name, index) {}
    double min() const { return min_; }
    double max() const { return max_; }
    void setRange(double min, double max);
    double value() const { return value_; }
    // Throws Failure 380 for a value outside Min..Max (or not a number), as the
    // common-controls bar does.
    void setValue(double v);

private:
    double min_ = 0;
    double max_ = 100;
    double value_ = 0;
};

class Timer : public Control {
public:
    explicit Timer(std::string name, int index = -1) : Control(ControlKind::Timer, name, index) {
        hide();
    }
    int interval() const { return interval_; } // milliseconds
    void setInterval(int ms);
    // Enabled is Control::enabled(); a view runs tick() at the interval while it is.
    void onTick(Handler h) { tick_ = std::move(h); }
    void tick() const {
        if (tick_) {
            tick_();
        }
    }
    // Whether a tick now would find nothing to do. A view may then tick less often,
    // and ticks at the interval again from the first tick that finds work.
    void idleWhile(std::function<bool()> idle) { idle_ = std::move(idle); }
    bool idle() const { return idle_ && idle_(); }
    // Whether a tick now only feeds the screen: each tick draws a new picture and
    // nothing else waits on it. A view then ticks no faster than the screen shows
    // pictures, and at the interval again once the tick does more.
    void displayPacedWhile(std::function<bool()> paced) { displayPaced_ = std::move(paced); }
    bool displayPaced() const { return displayPaced_ && displayPaced_(); }

private:
    int interval_ = 0;
    Handler tick_;
    std::function<bool()> idle_;
    std::function<bool()> displayPaced_;
};

} // namespace zentrova::toolkit
