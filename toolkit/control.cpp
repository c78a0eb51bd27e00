#include "toolkit/control.h"

#include <algorithm>

namespace zentrova::toolkit {

Control::Control(ControlKind kind, std::string name, int index)
    : kind_(kind), name_(std::move(name)), index_(index) {}

std::string Control::qualifiedName() const {
    if (index_ < 0) {
        return name_;
    }
    return name_ + "(" + std::to_string(index_) + ")";
}

void Control::setRect(Rect r) {
    assign(rect_, r, Property::Geometry);
}

void Control::setCaption(std::string caption) {
    assign(caption_, std::move(caption), Property::Caption);
}

void Control::setToolTip(std::string tip) {
    assign(toolTip_, std::move(tip), Property::ToolTip);
}

void Control::setForeColor(Color c) {
    assign(foreColor_, c, Property::Colors);
}

void Control::setBackColor(Color c) {
    assign(backColor_, c, Property::Colors);
}

void Control::setFont(Font f) {
    assign(font_, std::move(f), Property::Font);
}

void Control::setAlignment(Alignment a) {
    assign(alignment_, a, Property::Style);
}

void Control::setVisible(bool v) {
    assign(visible_, v, Property::Visible);
}

void Control::setEnabled(bool e) {
    assign(enabled_, e, Property::Enabled);
}

void Control::setFocus() { changed(Property::Focus); }

int Control::observe(Observer o) {
    const int id = nextObserverId_++;
    observers_.emplace_back(id, std::move(o));
    return id;
}

void Control::unobserve(int id) {
    std::erase_if(observers_, [id](const auto& entry) { return entry.first == id; });
}

void Control::changed(Property p) const {
    // By index and on a copy: an observer may start another while it is told (a
    // control's widget made when the control first shows), which is told this change
    // as well.
    for (std::size_t i = 0; i < observers_.size(); ++i) {
        const Observer observer = observers_[i].second;
        observer(*this, p);
    }
}

void Control::fireClick() const {
    if (click_) {
        click_();
    }
}

void Control::fireDblClick() const {
    if (dblClick_) {
        dblClick_();
    }
}

void Control::fireChange() const {
    if (change_) {
        change_();
    }
}

}  // namespace zentrova::toolkit
