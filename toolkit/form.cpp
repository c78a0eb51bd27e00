#include "toolkit/form.h"

#include <algorithm>

namespace zentrova::toolkit {

Form::Form(std::string name, std::string caption, int clientWidth, int clientHeight)
    : name_(std::move(name)),
      caption_(std::move(caption)),
      clientWidth_(clientWidth),
      clientHeight_(clientHeight) {}

void Form::setCaption(std::string caption) {
    if (caption == caption_) {
        return;
    }
    caption_ = std::move(caption);
    notify(FormProperty::Caption);
}

void Form::setClientHeight(int twips) {
    if (twips == clientHeight_) {
        return;
    }
    clientHeight_ = twips;
    notify(FormProperty::Size);
}

void Form::setBackColor(Color c) {
    if (c == backColor_) {
        return;
    }
    backColor_ = c;
    notify(FormProperty::BackColor);
}

void Form::show() {
    if (!visible_) {
        visible_ = true;
        notify(FormProperty::Visible);
    }
    notify(FormProperty::Activate);
}

void Form::hide() {
    if (!visible_) {
        return;
    }
    visible_ = false;
    notify(FormProperty::Visible);
}

void Form::activate() { notify(FormProperty::Activate); }

Control* Form::find(std::string_view name, int index) const {
    for (const auto& c : controls_) {
        if (c->name() == name && c->index() == index) {
            return c.get();
        }
    }
    return nullptr;
}

std::vector<OptionButton*> Form::optionGroup(const std::string& container) const {
    std::vector<OptionButton*> group;
    for (const auto& c : controls_) {
        if (c->kind() == ControlKind::OptionButton && c->container() == container) {
            group.push_back(static_cast<OptionButton*>(c.get()));
        }
    }
    return group;
}

const Control* Form::frameOf(const Control& c) const {
    return c.container().empty() ? nullptr : find(c.container());
}

Rect Form::absoluteRect(const Control& c) const {
    Rect r = c.rect();
    for (const Control* frame = frameOf(c); frame != nullptr; frame = frameOf(*frame)) {
        r.left += frame->left();
        r.top += frame->top();
    }
    return r;
}

int Form::observe(Observer o) {
    const int id = nextObserverId_++;
    observers_.emplace_back(id, std::move(o));
    return id;
}

void Form::unobserve(int id) {
    std::erase_if(observers_, [id](const auto& entry) { return entry.first == id; });
}

void Form::notify(FormProperty p) const {
    // By index and on a copy: an observer may start another while it is told (a
    // window made when its form first shows), which is told this change as well.
    for (std::size_t i = 0; i < observers_.size(); ++i) {
        const Observer observer = observers_[i].second;
        observer(*this, p);
    }
}

}  // namespace zentrova::toolkit
