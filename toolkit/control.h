#pragma once
// The model of one control of a window: what the user sees (position, caption,
// colours, visibility) and the events the program handles. The Qt view renders it
// and forwards the user's actions; nothing here knows about Qt.

#include <functional>
#include <string>
#include <vector>

#include "toolkit/color.h"
#include "toolkit/font.h"
#include "toolkit/twips.h"

namespace zentrova::toolkit {

class Form;

enum class ControlKind {
    Label,
    CheckBox,
    OptionButton,
    CommandButton,
    TextBox,
    ComboBox,
    DriveList,
    DirList,
    FileList,
    Shape,
    Frame,
    Slider,
    ProgressBar,
    Timer,
};

// What changed, so that a view refreshes only that.
enum class Property {
    Geometry,
    Caption,
    ToolTip,
    Colors,
    Font,
    Visible,
    Enabled,
    Value,
    List,
    Style,
    Focus,
};

enum class Alignment { Left, Right, Center };

using Handler = std::function<void()>;

class Control {
public:
    using Observer = std::function<void(const Control&, Property)>;

    Control(ControlKind kind, std::string name, int index);
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    ControlKind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    int index() const { return index_; }  // -1 when not part of a control array
    std::string qualifiedName() const;     // "Option1(3)" or "Label12"

    Form* form() const { return form_; }
    void attach(Form* form) { form_ = form; }
    // Name of the frame holding the control; empty for the window itself.
    // The position of a control in a frame is relative to the frame.
    const std::string& container() const { return container_; }
    void setContainer(std::string frameName) { container_ = std::move(frameName); }

    const Rect& rect() const { return rect_; }
    void setRect(Rect r);
    int left() const { return rect_.left; }
    int top() const { return rect_.top; }
    int width() const { return rect_.width; }
    int height() const { return rect_.height; }

    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);
    const std::string& toolTip() const { return toolTip_; }
    void setToolTip(std::string tip);

    Color foreColor() const { return foreColor_; }
    void setForeColor(Color c);
    Color backColor() const { return backColor_; }
    void setBackColor(Color c);
    const Font& font() const { return font_; }
    void setFont(Font f);
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment a);

    bool visible() const { return visible_; }
    void setVisible(bool v);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    bool enabled() const { return enabled_; }
    void setEnabled(bool e);

    // Asks the view to give this control the keyboard focus.
    void setFocus();

    // Events. A handler set here runs for the user's action and, where the control
    // kind says so, when code changes the control's value.
    void onClick(Handler h) { click_ = std::move(h); }
    void onDblClick(Handler h) { dblClick_ = std::move(h); }
    void onChange(Handler h) { change_ = std::move(h); }

    // The user's actions, as forwarded by a view.
    virtual void userClick() { fireClick(); }
    void userDblClick() { fireDblClick(); }

    int observe(Observer o);
    void unobserve(int id);

protected:
    void changed(Property p) const;
    // Sets a field and tells the views of the property, when the value differs.
    // Returns whether it did.
    template <class T> bool assign(T& field, T value, Property p) {
        if (field == value) {
            return false;
        }
        field = std::move(value);
        changed(p);
        return true;
    }
    void fireClick() const;
    void fireDblClick() const;
    void fireChange() const;

private:
    ControlKind kind_;
    std::string name_;
    int index_;
    Form* form_ = nullptr;
    std::string container_;
    Rect rect_;
    std::string caption_;
    std::string toolTip_;
    Color foreColor_ = colors::ButtonText;
    Color backColor_ = colors::ButtonFace;
    Font font_;
    Alignment alignment_ = Alignment::Left;
    bool visible_ = true;
    bool enabled_ = true;
    Handler click_;
    Handler dblClick_;
    Handler change_;
    std::vector<std::pair<int, Observer>> observers_;
    int nextObserverId_ = 1;
};

}  // namespace zentrova::toolkit
