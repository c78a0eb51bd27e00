#pragma once
// The Sound Card window: the sound card as the main window's third source. It chooses
// the input (from the sound server's list, the default first), the rate and the
// channel, and takes batches as the unit's PIC Path does: Single Plot, Run and Save
// Next Batch. What it says of the source (the input, rate and format of the last
// batch, the batches dropped at gaps in the stream, the last file saved) stands under
// its controls. Every action runs through the main window's event gate; in a run, the
// stream's news of a finished batch brings a tick that shows the newest. Not modal.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "audio/input_list.h"
#include "audio/sound_card.h"
#include "toolkit/event_gate.h"

namespace zentrova::qt {

class SoundCardWindow : public QWidget {
public:
    SoundCardWindow(QWidget* owner, audio::SoundCard& card, toolkit::EventGate& gate);
    ~SoundCardWindow() override;

    // Asks the server for its inputs again, keeping the chosen one where it is still there.
    void refreshInputs();
    // Chooses the input of that name (the default when empty), if the server has it.
    bool chooseInput(const std::string& name);
    void singlePlot();
    void setRunning(bool on);
    QString status() const { return status_->text(); }
    const QComboBox& inputBox() const { return *inputs_; }
    const QComboBox& rateBox() const { return *rates_; }
    const QComboBox& channelBox() const { return *channels_; }
    const QCheckBox& runBox() const { return *run_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void runTick();
    void fillRatesAndChannels();
    void takeChoice();
    void showState();
    const audio::AudioInput* chosenInput() const;

    audio::SoundCard& card_;
    toolkit::EventGate& gate_;
    std::vector<audio::AudioInput> known_;
    QComboBox* inputs_;
    QComboBox* rates_;
    QComboBox* channels_;
    QPushButton* refresh_;
    QPushButton* single_;
    QCheckBox* run_;
    QCheckBox* save_;
    QLabel* status_;
    QTimer tick_;
    bool filling_ = false;
};

} // namespace zentrova::qt
