#include "app/plot_picture.h"

#include <QPainter>

#include "analysis/analysis_plot.h"
#include "analysis/engine.h"
#include "analysis/input_plot.h"
#include "core/main_form.h"
#include "qt/colors.h"
#include "qt/geometry.h"
#include "qt/image_canvas.h"
#include "qt/shape_painter.h"
#include "toolkit/controls.h"

namespace zentrova::app {

namespace {

// The part of the main window that holds both panels, in twips.
constexpr int kWidth = 6270;
constexpr int kHeight = 5805;

// The main window's model, for its panels and its colour; it needs no folders.
class NoFolders : public toolkit::FileSystem {
public:
    std::vector<std::string> drives() const override { return {}; }
    std::string resolveFolder(const std::string& path) const override { return path; }
    std::vector<std::string> subfolders(const std::string&) const override { return {}; }
    std::vector<std::string> files(const std::string&, const std::string&) const override {
        return {};
    }
    std::string hostFile(const std::string& path) const override { return path; }
};

} // namespace

QImage plotPicture(state::ZentrovaModule1& m, bool sync) {
    m.PlotTop = 2040;
    m.InputTop = 240;
    m.InputHeight = 1575;
    m.PlotLeft = 120;
    m.PlotWidth = 6015;
    m.LastBin = m.SampleCount / 2 - 4;
    m.BinStep = 2.0 * m.PlotWidth / m.SampleCount;
    m.InputExpand = 1;

    const NoFolders noFolders;
    const auto window = core::buildMainForm(noFolders);
    const auto& analysisPanel = window->get<toolkit::Shape>("Shape1");
    m.PlotHeight = analysisPanel.height() - 300;
    m.ClipLevel = m.PlotHeight;

    qt::ImageCanvas canvas(kWidth, kHeight, 1.0);
    analysis::drawInputPlot(m, sync, canvas);
    const analysis::Scaling scaling = analysis::runEngine(m);
    analysis::drawAnalysisPlot(m, scaling, canvas);

    // In the window's layers: its colour, the panels, then the drawing.
    QImage picture(canvas.image().size(), QImage::Format_RGB32);
    picture.fill(qt::toQColor(window->backColor()));
    QPainter painter(&picture);
    for (const char* name : {"Shape2", "Shape1"}) {
        const auto& shape = window->get<toolkit::Shape>(name);
        qt::paintShape(painter, shape, qt::toPixels(window->absoluteRect(shape)));
    }
    painter.drawImage(0, 0, canvas.image());
    return picture;
}

} // namespace zentrova::app
