#include "disk/disk_path.h"

#include "disk/directory_window.h"
#include "disk/file_selection.h"
#include "disk/playback.h"
#include "state/scale_captions.h"

namespace zentrova::disk {

namespace tk = toolkit;

const char* slotPattern(int slot) {
    static const char* const patterns[] = {"*.W??", "*.QDK", "*.TZA", "*.???"};
    return patterns[slot];
}

void showDiskMode(state::Context& c) {
    state::Context::run(c.call.otherSourceTaken);
    c.m.DataSource = 1;
    c.main.get<tk::Label>("Active1").show();
    c.main.get<tk::Label>("Active0").hide();
}

void applyDescription(state::Context& c, const FileDescription& d) {
    if (d.scaleAction == ScaleAction::HideAll) {
        state::showScalePair(c, -1);
    } else if (d.scaleAction == ScaleAction::ShowPair) {
        state::showScalePair(c, d.pair);
    }
    if (d.storesDiskScale) {
        c.m.DiskScale = static_cast<state::Int16>(d.pair);
    }
}

void replot(state::Context& c) {
    state::Context::run(c.call.showinput);
    state::Context::run(c.call.Analysis);
}

void report(state::Context& c, const tk::Failure& failure) {
    if (!c.call.waitresponse || c.m.Loading == 1) {
        throw failure; // during start-up a failure ends the start with its fatal message
    }
    c.call.waitresponse(failure.code(), failure.description());
}

void wireDiskPath(DiskPath& d) {
    state::Context& c = d.c;
    c.call.PlotDisk = [&d] { PlotDisk(d); };
    c.call.closeAllFiles = [&d] { d.playback.close(); };
    wirePlayback(d);
    wireDirectoryWindow(d);
    wireFileSelection(d);
}

} // namespace zentrova::disk
