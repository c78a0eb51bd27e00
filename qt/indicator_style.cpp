#include "qt/indicator_style.h"

#include <QApplication>
#include <QPointer>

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
    case PM_ExclusiveIndicatorHeight:
        return kIndicatorPixels;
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
