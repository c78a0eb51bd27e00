#pragma once
// The desktop style with the check box and option button indicators at the classic
// 13 pixels, so that they fit whole in the 13-pixel rows these windows use (times
// the scale of an enlarged window).

#include <QProxyStyle>

namespace zentrova::qt {

class IndicatorStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override;
};

// One style for every window's check boxes and option buttons; the application
// owns it.
QStyle* indicatorStyle();

} // namespace zentrova::qt
