#include "toolkit/controls.h"

#include <algorithm>
#include <cctype>

#include "toolkit/failure.h"
#include "toolkit/form.h"

namespace zentrova::toolkit {

namespace {

char upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

std::string joinPath(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() == '\\') {
        return folder + name;
    }
    return folder + "\\" + name;
}

bool isAbsolute(const std::string& path) {
    return path.size() >= 2 && path[1] == ':';
}

} // namespace

void CheckBox::setValue(int v) {
    if (assign(value_, v, Property::Value)) {
        fireClick();
    }
}

void CheckBox::userClick() {
    setValue(value_ == 0 ? 1 : 0);
}

void OptionButton::setValue(bool selected) {
    if (selected == value_) {
        return;
    }
    value_ = selected;
    if (selected && form() != nullptr) {
        for (OptionButton* other : form()->optionGroup(container())) {
            if (other != this && other->value_) {
                other->value_ = false;
                other->changed(Property::Value);
            }
        }
    }
    changed(Property::Value);
    if (selected) {
        fireClick();
    }
}

void OptionButton::userClick() {
    if (value_) {
        fireClick();
        return;
    }
    setValue(true);
}

void TextBox::setText(std::string t) {
    if (t == text()) {
        return;
    }
    setCaption(std::move(t));
    fireChange();
}

void TextBox::setLocked(bool l) {
    assign(locked_, l, Property::Style);
}

void TextBox::setBorder(bool b) {
    assign(border_, b, Property::Style);
}

void ComboBox::setText(std::string t) {
    if (t == text()) {
        return;
    }
    setCaption(std::move(t));
    fireChange();
}

void ComboBox::addItem(const std::string& item) {
    if (sorted_) {
        // The box sorts as the list control does: without regard to letter case.
        auto less = [](const std::string& a, const std::string& b) {
            return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                                [](char x, char y) { return upper(x) < upper(y); });
        };
        items_.insert(std::upper_bound(items_.begin(), items_.end(), item, less), item);
    } else {
        items_.push_back(item);
    }
    changed(Property::List);
}

void ComboBox::clear() {
    if (items_.empty()) {
        return;
    }
    items_.clear();
    changed(Property::List);
}

void ComboBox::userPick(int listIndex) {
    if (listIndex < 0 || listIndex >= listCount()) {
        return;
    }
    setText(items_[static_cast<std::size_t>(listIndex)]);
    fireClick();
}

void DriveList::setDrive(const std::string& text) {
    if (text.empty()) {
        throw Failure(failure_codes::DeviceUnavailable, "Device unavailable");
    }
    const char letter = upper(text[0]);
    for (const std::string& d : fs_->drives()) {
        if (!d.empty() && upper(d[0]) == letter) {
            if (d != drive_) {
                drive_ = d;
                changed(Property::Value);
                fireChange();
            }
            return;
        }
    }
    throw Failure(failure_codes::DeviceUnavailable, "Device unavailable");
}

void DriveList::userSelect(int listIndex) {
    const auto all = drives();
    if (listIndex < 0 || listIndex >= static_cast<int>(all.size())) {
        return;
    }
    setDrive(all[static_cast<std::size_t>(listIndex)]);
}

void DirList::setPath(const std::string& path) {
    const std::string resolved = fs_->resolveFolder(path);
    if (resolved == path_) {
        return;
    }
    // Read before the list moves: a folder that cannot be read leaves it where it was.
    subfolders_ = fs_->subfolders(resolved);
    path_ = resolved;
    changed(Property::Value);
    fireChange();
}

void DirList::userOpen(const std::string& path) {
    try {
        setPath(path);
    } catch (const Failure& f) {
        if (!failure_) {
            throw;
        }
        failure_(f);
    }
}

std::vector<std::string> DirList::entries() const {
    std::vector<std::string> out;
    if (path_.size() < 3) {
        return out;
    }
    out.push_back(path_.substr(0, 3));
    for (std::size_t i = 3; i < path_.size(); ++i) {
        if (path_[i] == '\\') {
            out.push_back(path_.substr(0, i));
        }
    }
    if (path_.size() > 3) {
        out.push_back(path_);
    }
    for (const std::string& sub : subfolders_) {
        out.push_back(joinPath(path_, sub));
    }
    return out;
}

void FileList::setPath(const std::string& path) {
    assign(path_, fs_->resolveFolder(path), Property::Value);
    refresh();
}

void FileList::setPattern(const std::string& pattern) {
    // The name part follows the last backslash, or the drive's colon ("D:*.TZA").
    const auto cut = pattern.find_last_of('\\');
    const std::size_t name = cut != std::string::npos ? cut + 1 : isAbsolute(pattern) ? 2 : 0;
    if (name == 0) {
        pattern_ = pattern;
    } else {
        const std::string folder = pattern.substr(0, name);
        std::string resolved =
            fs_->resolveFolder(isAbsolute(folder) ? folder : joinPath(path_, folder));
        pattern_ = pattern.substr(name);
        assign(path_, std::move(resolved), Property::Value);
    }
    refresh();
}

void FileList::refresh() {
    if (path_.empty()) {
        return;
    }
    auto next = fs_->files(path_, pattern_);
    files_ = std::move(next);
    listIndex_ = -1;
    changed(Property::List);
}

std::string FileList::fileName() const {
    if (listIndex_ < 0 || listIndex_ >= static_cast<int>(files_.size())) {
        return {};
    }
    return files_[static_cast<std::size_t>(listIndex_)];
}

bool FileList::select(int listIndex) {
    if (listIndex < 0 || listIndex >= static_cast<int>(files_.size())) {
        return false;
    }
    listIndex_ = listIndex;
    changed(Property::Value);
    return true;
}

void FileList::userSelect(int listIndex) {
    if (select(listIndex)) {
        fireClick();
    }
}

void FileList::userActivate(int listIndex) {
    if (select(listIndex)) {
        fireDblClick();
    }
}

void Shape::setBorderColor(Color c) {
    assign(borderColor_, c, Property::Colors);
}

void Shape::setFilled(bool f) {
    assign(filled_, f, Property::Style);
}

void Slider::setRange(int min, int max) {
    min_ = min;
    max_ = max;
    changed(Property::Style);
}

void Slider::setSteps(int small, int large) {
    smallChange_ = small;
    largeChange_ = large;
}

void Slider::setValue(int v) {
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    if (assign(value_, v, Property::Value)) {
        fireChange();
    }
}

void ProgressBar::setRange(double min, double max) {
    min_ = min;
    max_ = max;
    changed(Property::Style);
}

void ProgressBar::setValue(double v) {
    if (!(v >= min_ && v <= max_)) { // a value that is not a number is outside too
        throw Failure(failure_codes::InvalidPropertyValue, "Invalid property value");
    }
    assign(value_, v, Property::Value);
}

void Timer::setInterval(int ms) {
    assign(interval_, ms, Property::Value);
}

} // namespace zentrova::toolkit
