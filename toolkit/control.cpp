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
    if (r == rect_) {
        return;
    }
    rect_ = r;
    changed(Property::Geometry);
}

void Control::setCaption(std::string caption) {
    if (caption == caption_) {
        return;
    }
    caption_ = std::move(caption);
    changed(Property::Caption);
}

void Control::setToolTip(std::string tip) {
    if (tip == toolTip_) {
        return;
    }
    toolTip_ = std::move(tip);
    changed(Property::ToolTip);
}

void Control::setForeColor(Color c) {
    if (c == foreColor_) {
        return;
    }
    foreColor_ = c;
    changed(Property::Colors);
}

void Control::setBackColor(Color c) {
    if (c == backColor_) {
        return;
    }
    backColor_ = c;
    changed(Property::Colors);
}

void Control::setFont(Font f) {
    if (f == font_) {
        return;
    }
    font_ = std::move(f);
    changed(Property::Font);
}

void Control::setAlignment(Alignment a) {
    if (a == alignment_) {
        return;
    }
    alignment_ = a;
    changed(Property::Style);
}

void Control::setVisible(bool v) {
    if (v == visible_) {
        return;
    }
    visible_ = v;
    changed(Property::Visible);
}

void Control::setEnabled(bool e) {
    if (e == enabled_) {
        return;
    }
    enabled_ = e;
    changed(Property::Enabled);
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
    for (const auto& [id, observer] : observers_) {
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
