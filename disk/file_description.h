#pragma once
// The description of a sample file that the windows show: its source, the time
// coded in its name and, for the analyser's own files, the rate from its header,
// with what it does to the ten frequency-scale captions.
//
// Example:
//     auto d = describeFile("12152001143005.TZA", header, DescriptionForm::Activation,
//                           m.MonthNames);
//     // d.text == "Source = P-Zentrova  15DEC2001 14:30:05 Normal", d.pair == 1

#include <string>
#include <string_view>

#include "disk/month_names.h"

namespace zentrova::disk {

enum class DescriptionForm {
    Details,    // the directory window's description of a clicked file
    Selection,  // the main window's description of a file chosen into a slot
    Activation, // the main window's description of a slot made active
};

enum class ScaleAction {
    Leave,    // the captions stay as they are
    HideAll,  // all ten captions hidden
    ShowPair, // all ten hidden, then pair `pair` shown
};

struct FileDescription {
    std::string text;
    ScaleAction scaleAction = ScaleAction::Leave;
    int pair = 0;                 // meaningful with ShowPair
    bool storesDiskScale = false; // activation of a valid own file: DiskScale = pair
    // Whether the description names the rate the file was sampled at; a header without
    // one still shows pair 0, but its rate is unknown.
    bool namesRate = false;
};

// The header is the file's first 20 bytes for details and selection (empty when the
// file holds no more than 20 bytes besides its trailer) and its first 15 for
// activation. Throws toolkit::Failure 9 (subscript out of range) for a Marvix name
// whose month code is below 0 or above 12.
FileDescription describeFile(std::string_view name, std::string_view header, DescriptionForm form,
                             const MonthNameTable& months);

} // namespace zentrova::disk
