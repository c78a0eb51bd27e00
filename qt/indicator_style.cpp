#include "qt/indicator_style.h"

#include <QApplication>
#include <QPointer>
#include <cmath>

#include "qt/form_view.h"

namespace zentrova::qt {

namespace {
constexpr int kIndicatorPixels = 13;
} // namespace

int IndicatorStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                const QWidget* widget) const {
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight: {
        // As large as the window holding the box is scaled.
        const auto* view =
            widget != nullptr ? dynamic_cast<const FormView*>(widget->window()) : nullptr;
        const double scale = view != nullptr ? view->scale() : 1.0;
        return static_cast<int>(std::lround(kIndicatorPixels * scale));
    }
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QStyle* indicatorStyle() {
    static QPointer<IndicatorStyle> style;
    if (style.isNull()) {
        style = new IndicatorStyle();
        style->setParent(qApp);
    }
    return style;
}

} // namespace zentrova::qt
