#pragma once
// A window: its controls laid out in twips, its caption and colour, whether it is
// shown, and its drawing surface. Forms are data; the subsystems wire behaviour to
// the controls' events.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/canvas.h"
#include "toolkit/color.h"
#include "toolkit/controls.h"

namespace zentrova::toolkit {

enum class FormProperty { Caption, Visible, Activate, BackColor, Repaint, Size };

class Form {
public:
    using Observer = std::function<void(const Form&, FormProperty)>;

    Form(std::string name, std::string caption, int clientWidth, int clientHeight);
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& name() const { return name_; }
    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);
    int clientWidth() const { return clientWidth_; }
    int clientHeight() const { return clientHeight_; }
    // A window laid out again for what it shows (the error window for a long message).
    void setClientHeight(int twips);
    Color backColor() const { return backColor_; }
    void setBackColor(Color c);
    bool minMaxButtons() const { return minMaxButtons_; }
    void setMinMaxButtons(bool b) { minMaxButtons_ = b; }

    // The window this one opens centred on when first shown; none: the screen.
    const Form* owner() const { return owner_; }
    void setOwner(const Form* owner) { owner_ = owner; }

    bool visible() const { return visible_; }
    void show();      // shows the window, not modal, and brings it to the front
    void hide();
    void activate();  // brings a shown window to the front

    // A window that stays in front of the program's other windows while this is set
    // (a report waiting for its answer): showing another window does not cover it.
    bool keptInFront() const { return keptInFront_; }
    void setKeptInFront(bool kept) { keptInFront_ = kept; }

    // Close button of the window's frame.
    void onClose(Handler h) { close_ = std::move(h); }
    // Whether closing is handled; a window without a handler simply hides.
    bool handlesClose() const { return static_cast<bool>(close_); }
    void userClose() const {
        if (close_) {
            close_();
        }
    }

    template <class T, class... Args>
    T& add(Args&&... args) {
        auto control = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *control;
        ref.attach(this);
        controls_.push_back(std::move(control));
        return ref;
    }

    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
    Control* find(std::string_view name, int index = -1) const;

    template <class T>
    T& get(std::string_view name, int index = -1) const {
        Control* c = find(name, index);
        auto* typed = dynamic_cast<T*>(c);
        if (typed == nullptr) {
            throw std::logic_error("no control " + std::string(name) + " of that kind on " + name_);
        }
        return *typed;
    }

    std::vector<OptionButton*> optionGroup(const std::string& container) const;
    // The frame holding a control; nullptr for a control placed on the window itself.
    const Control* frameOf(const Control& c) const;
    // The control's rectangle in the window's client area (a frame's controls are
    // placed relative to the frame).
    Rect absoluteRect(const Control& c) const;

    Canvas& canvas() const { return *canvas_; }
    void setCanvas(Canvas* canvas) { canvas_ = canvas != nullptr ? canvas : &nullCanvas_; }
    void line(double x1, double y1, double x2, double y2, Color color) const {
        canvas_->line(x1, y1, x2, y2, color);
    }
    void box(double x1, double y1, double x2, double y2, Color color) const {
        canvas_->box(x1, y1, x2, y2, color);
    }

    // An observer added while the form tells its observers of a change is told that
    // change too. None may be removed then.
    int observe(Observer o);
    void unobserve(int id);
    void notify(FormProperty p) const;

private:
    std::string name_;
    std::string caption_;
    int clientWidth_;
    int clientHeight_;
    Color backColor_ = colors::ButtonFace;
    bool keptInFront_ = false;
    bool minMaxButtons_ = true;
    bool visible_ = false;
    const Form* owner_ = nullptr;
    Handler close_;
    std::vector<std::unique_ptr<Control>> controls_;
    NullCanvas nullCanvas_;
    Canvas* canvas_ = &nullCanvas_;
    std::vector<std::pair<int, Observer>> observers_;
    int nextObserverId_ = 1;
};

}  // namespace zentrova::toolkit
