#include "toolkit/recording_canvas.h"

namespace zentrova::toolkit {

void RecordingCanvas::line(double x1, double y1, double x2, double y2, Color color) {
    primitives_.push_back({Kind::Line, x1, y1, x2, y2, color});
}

void RecordingCanvas::box(double x1, double y1, double x2, double y2, Color color) {
    primitives_.push_back({Kind::Box, x1, y1, x2, y2, color});
}

std::vector<RecordingCanvas::Primitive> RecordingCanvas::withColor(Color color) const {
    std::vector<Primitive> out;
    for (const auto& p : primitives_) {
        if (p.color == color) {
            out.push_back(p);
        }
    }
    return out;
}

}  // namespace zentrova::toolkit
