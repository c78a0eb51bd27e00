#pragma once
#include <vector>

#include "toolkit/canvas.h"

namespace zentrova::toolkit {

// Keeps every primitive drawn on it, in order, with exact coordinates.
class RecordingCanvas final : public Canvas {
public:
    enum class Kind { Line, Box };
    struct Primitive {
        Kind kind;
        double x1, y1, x2, y2;
        Color color;
        bool operator==(const Primitive&) const = default;
    };

    void line(double x1, double y1, double x2, double y2, Color color) override;
    void box(double x1, double y1, double x2, double y2, Color color) override;

    const std::vector<Primitive>& primitives() const { return primitives_; }
    std::vector<Primitive> withColor(Color color) const;
    void clear() { primitives_.clear(); }
    void reserve(std::size_t n) { primitives_.reserve(n); }

private:
    std::vector<Primitive> primitives_;
};

}  // namespace zentrova::toolkit
