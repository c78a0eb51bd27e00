#include "qt/make_control_view.h"

#include "qt/check_box_view.h"
#include "qt/combo_box_view.h"
#include "qt/command_button_view.h"
#include "qt/dir_list_view.h"
#include "qt/drive_list_view.h"
#include "qt/file_list_view.h"
#include "qt/frame_view.h"
#include "qt/label_view.h"
#include "qt/option_button_view.h"
#include "qt/progress_bar_view.h"
#include "qt/shape_view.h"
#include "qt/slider_view.h"
#include "qt/text_box_view.h"
#include "qt/timer_view.h"

namespace zentrova::qt {

namespace {

template <class View, class Model>
std::unique_ptr<ControlView> viewOf(toolkit::Control& control, FormView& view) {
    return std::make_unique<View>(static_cast<Model&>(control), view);
}

} // namespace

std::unique_ptr<ControlView> makeControlView(toolkit::Control& control, FormView& view) {
    using toolkit::ControlKind;
    switch (control.kind()) {
    case ControlKind::Label:
        return viewOf<LabelView, toolkit::Label>(control, view);
    case ControlKind::CheckBox:
        return viewOf<CheckBoxView, toolkit::CheckBox>(control, view);
    case ControlKind::OptionButton:
        return viewOf<OptionButtonView, toolkit::OptionButton>(control, view);
    case ControlKind::CommandButton:
        return viewOf<CommandButtonView, toolkit::CommandButton>(control, view);
    case ControlKind::TextBox:
        return viewOf<TextBoxView, toolkit::TextBox>(control, view);
    case ControlKind::ComboBox:
        return viewOf<ComboBoxView, toolkit::ComboBox>(control, view);
    case ControlKind::DriveList:
        return viewOf<DriveListView, toolkit::DriveList>(control, view);
    case ControlKind::DirList:
        return viewOf<DirListView, toolkit::DirList>(control, view);
    case ControlKind::FileList:
        return viewOf<FileListView, toolkit::FileList>(control, view);
    case ControlKind::Shape:
        return viewOf<ShapeView, toolkit::Shape>(control, view);
    case ControlKind::Frame:
        return viewOf<FrameView, toolkit::Frame>(control, view);
    case ControlKind::Slider:
        return viewOf<SliderView, toolkit::Slider>(control, view);
    case ControlKind::ProgressBar:
        return viewOf<ProgressBarView, toolkit::ProgressBar>(control, view);
    case ControlKind::Timer:
        return viewOf<TimerView, toolkit::Timer>(control, view);
    }
    return nullptr;
}

} // namespace zentrova::qt
