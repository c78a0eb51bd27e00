#pragma once
// Small helpers that lay out the windows' controls: a place with caption and tooltip,
// a rounded frame, a coloured (graphical) button.

#include <string>

#include "toolkit/form.h"

namespace zentrova::toolkit {

template <class T> T& place(T& c, Rect r, std::string caption, std::string tip = {}) {
    c.setRect(r);
    c.setCaption(std::move(caption));
    c.setToolTip(std::move(tip));
    return c;
}

// A rounded rectangle with a border two pixels wide and no fill.
inline Shape& roundedFrame(Form& f, const char* name, Rect r, Color border) {
    auto& s = f.add<Shape>(name);
    s.setRect(r);
    s.setShape(ShapeKind::RoundedRectangle);
    s.setBorderColor(border);
    s.setBorderWidth(2);
    return s;
}

// A command button in the graphical style, showing its back colour.
inline CommandButton& colouredButton(Form& f, const char* name, Rect r, std::string caption,
                                     std::string tip, Color back, int index = -1) {
    auto& b = place(f.add<CommandButton>(name, index), r, std::move(caption), std::move(tip));
    b.setGraphical(true);
    b.setBackColor(back);
    return b;
}

} // namespace zentrova::toolkit
