#pragma once
// Small helpers that lay out the windows' controls: a place with caption and tooltip,
// a rounded frame, a coloured (graphical) button.

#include <string>

#include "toolkit/form.h"

namespace zentrova::core {

template <class T> T& place(T& c, toolkit::Rect r, std::string caption, std::string tip = {}) {
    c.setRect(r);
    c.setCaption(std::move(caption));
    c.setToolTip(std::move(tip));
    return c;
}

// A rounded rectangle with a border two pixels wide and no fill.
inline toolkit::Shape& roundedFrame(toolkit::Form& f, const char* name, toolkit::Rect r,
                                    toolkit::Color border) {
    auto& s = f.add<toolkit::Shape>(name);
    s.setRect(r);
    s.setShape(toolkit::ShapeKind::RoundedRectangle);
    s.setBorderColor(border);
    s.setBorderWidth(2);
    return s;
}

// A command button in the graphical style, showing its back colour.
inline toolkit::CommandButton& colouredButton(toolkit::Form& f, const char* name, toolkit::Rect r,
                                              std::string caption, std::string tip,
                                              toolkit::Color back, int index = -1) {
    auto& b =
        place(f.add<toolkit::CommandButton>(name, index), r, std::move(caption), std::move(tip));
    b.setGraphical(true);
    b.setBackColor(back);
    return b;
}

} // namespace zentrova::core
