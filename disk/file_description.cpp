#include "disk/file_description.h"

#include "disk/file_kind.h"
#include "disk/marvix_stamp.h"
#include "disk/rate_name.h"
#include "disk/tza_stamp.h"

namespace zentrova::disk {

namespace {

constexpr const char* kNotQuantifyable = "Frequency Scale Not Quantifyable";

std::string notQuantifyable(const std::string& source) {
    return source + " - " + kNotQuantifyable;
}

FileDescription unknownSource(DescriptionForm form, const std::string& listed) {
    if (form == DescriptionForm::Activation) {
        return {notQuantifyable("Source unknown"), ScaleAction::HideAll};
    }
    return {listed, ScaleAction::Leave};
}

FileDescription marvix(std::string_view name, DescriptionForm form, const MonthNameTable& months) {
    const std::string text = "Source = Marvix or P-Marvix " + marvixStamp(name, months);
    switch (form) {
    case DescriptionForm::Details:
        return {text, ScaleAction::Leave};
    case DescriptionForm::Selection:
        return {notQuantifyable(text), ScaleAction::HideAll};
    case DescriptionForm::Activation:
        break;
    }
    return {text + "   " + kNotQuantifyable, ScaleAction::HideAll};
}

FileDescription simulation(DescriptionForm form) {
    const std::string text = "Source = Marvix Simulation";
    if (form == DescriptionForm::Details) {
        return {text, ScaleAction::Leave};
    }
    return {notQuantifyable(text), ScaleAction::HideAll};
}

FileDescription own(std::string_view name, std::string_view header, DescriptionForm form,
                    const MonthNameTable& months) {
    const auto stamp = tzaStamp(name, months);
    if (!stamp) {
        return unknownSource(form, "Source unknown");
    }
    if (form == DescriptionForm::Activation) {
        const FullRateName full = fullRateName(header);
        return {full.source + *stamp + full.rate.text, ScaleAction::ShowPair, full.rate.pair, true,
                !full.rate.text.empty()};
    }
    const RateName rate = shortRateName(header);
    const std::string text = "Source = P-Zentrova  " + *stamp + rate.text;
    if (form == DescriptionForm::Details) {
        return {text, ScaleAction::Leave};
    }
    return {text, ScaleAction::ShowPair, rate.pair, false, !rate.text.empty()};
}

} // namespace

FileDescription describeFile(std::string_view name, std::string_view header, DescriptionForm form,
                             const MonthNameTable& months) {
    switch (recogniseKind(name)) {
    case FileKind::Marvix:
        return marvix(name, form, months);
    case FileKind::Simulation:
        return simulation(form);
    case FileKind::Own:
        return own(name, header, form, months);
    case FileKind::Unknown:
        break;
    }
    return unknownSource(form, "Last selected file source unknown");
}

} // namespace zentrova::disk
