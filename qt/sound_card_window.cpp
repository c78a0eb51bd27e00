#include "qt/sound_card_window.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "qt/entry_guard.h"

namespace zentrova::qt {

namespace {
// A run shows a batch when the stream says one is there; it also looks this often, for
// a batch whose news came while another handler ran.
constexpr int kRunTickMs = 50;
} // namespace

SoundCardWindow::SoundCardWindow(QWidget* owner, audio::SoundCard& card, toolkit::EventGate& gate)
    : QWidget(owner, Qt::Window), card_(card), gate_(gate), inputs_(new QComboBox(this)),
      rates_(new QComboBox(this)), channels_(new QComboBox(this)),
      refresh_(new QPushButton(QStringLiteral("Refresh"), this)),
      single_(new QPushButton(QStringLiteral("Single Plot"), this)),
      run_(new QCheckBox(QStringLiteral("Run"), this)),
      save_(new QCheckBox(QStringLiteral("Save Next Batch"), this)), status_(new QLabel(this)) {
    setWindowTitle(QStringLiteral("Sound Card"));
    setObjectName(QStringLiteral("SoundCardWindow"));
    inputs_->setToolTip(QStringLiteral("The sound server's inputs; the default is first"));
    rates_->setToolTip(QStringLiteral("The rate the input is recorded at"));
    channels_->setToolTip(QStringLiteral("The channel of the input that is analysed"));
    refresh_->setToolTip(QStringLiteral("Asks the sound server for its inputs again"));
    single_->setToolTip(QStringLiteral(
        "Causes analysis and plotting of a single sample section from the sound card"));
    single_->setStyleSheet(QStringLiteral("background-color: #00FFFF"));
    run_->setToolTip(QStringLiteral("Turns continuous sampling and plotting of the sound card on "
                                    "and off"));
    save_->setToolTip(QStringLiteral("Causes the next batch to be saved to disk as a WAV file with "
                                     "coded Date/Time name"));
    status_->setWordWrap(true);
    status_->setMinimumWidth(420);
    // Room for its four lines, however long the input's name.
    status_->setMinimumHeight(5 * status_->fontMetrics().lineSpacing());

    auto* inputRow = new QHBoxLayout;
    inputRow->addWidget(inputs_, 1);
    inputRow->addWidget(refresh_);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Input"), inputRow);
    form->addRow(QStringLiteral("Rate"), rates_);
    form->addRow(QStringLiteral("Channel"), channels_);
    auto* takeRow = new QHBoxLayout;
    takeRow->addWidget(single_);
    takeRow->addWidget(run_);
    takeRow->addWidget(save_);
    takeRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(takeRow);
    layout->addWidget(status_);
    layout->addStretch();

    connect(refresh_, &QPushButton::clicked, this, guardedSlot([this] { refreshInputs(); }));
    connect(single_, &QPushButton::clicked, this, guardedSlot([this] { singlePlot(); }));
    connect(run_, &QCheckBox::toggled, this,
            guardedSlot([this] { setRunning(run_->isChecked()); }));
    connect(save_, &QCheckBox::toggled, this, guardedSlot([this] {
                if (save_->isChecked()) {
                    card_.saveNextBatch();
                }
            }));
    const auto chosen = [this] {
        if (!filling_) {
            gate_.run([this] { takeChoice(); });
        }
    };
    connect(inputs_, &QComboBox::activated, this, guardedSlot([this, chosen] {
                fillRatesAndChannels();
                chosen();
            }));
    connect(rates_, &QComboBox::activated, this, guardedSlot([chosen] { chosen(); }));
    connect(channels_, &QComboBox::activated, this, guardedSlot([chosen] { chosen(); }));
    tick_.setInterval(kRunTickMs);
    connect(&tick_, &QTimer::timeout, this, guardedSlot([this] { runTick(); }));
    card_.listen([this] { showState(); });
    // From the client library's thread: the tick runs on this window's.
    card_.setWaker([this] {
        QMetaObject::invokeMethod(this, guardedSlot([this] { runTick(); }), Qt::QueuedConnection);
    });
    showState();
}

SoundCardWindow::~SoundCardWindow() {
    card_.setWaker({});
    card_.listen({});
}

void SoundCardWindow::runTick() {
    if (!gate_.busy()) {
        gate_.run([this] { card_.tick(); });
    }
}

void SoundCardWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    guarded([this] {
        if (known_.empty()) {
            refreshInputs();
        }
    });
}

void SoundCardWindow::refreshInputs() {
    const QString before = inputs_->currentData().toString();
    gate_.run([this] { known_ = card_.inputs(); });
    filling_ = true;
    inputs_->clear();
    for (const audio::AudioInput& in : known_) {
        QString text = QString::fromStdString(in.description);
        if (in.isDefault) {
            text += QStringLiteral(" (default)");
        }
        inputs_->addItem(text, QString::fromStdString(in.name));
    }
    const int keep =
        inputs_->findData(before.isEmpty() ? QString::fromStdString(card_.choice().input) : before);
    inputs_->setCurrentIndex(keep >= 0 ? keep : 0);
    filling_ = false;
    fillRatesAndChannels();
    gate_.run([this] { takeChoice(); });
}

bool SoundCardWindow::chooseInput(const std::string& name) {
    const int at = name.empty() ? 0 : inputs_->findData(QString::fromStdString(name));
    if (at < 0 || inputs_->count() == 0) {
        return false;
    }
    inputs_->setCurrentIndex(at);
    fillRatesAndChannels();
    gate_.run([this] { takeChoice(); });
    return true;
}

const audio::AudioInput* SoundCardWindow::chosenInput() const {
    const int at = inputs_->currentIndex();
    return at >= 0 && at < static_cast<int>(known_.size()) ? &known_[static_cast<std::size_t>(at)]
                                                           : nullptr;
}

void SoundCardWindow::fillRatesAndChannels() {
    const audio::AudioInput* in = chosenInput();
    filling_ = true;
    const int rateBefore = rates_->currentData().toInt();
    const int channelBefore = channels_->currentIndex();
    rates_->clear();
    channels_->clear();
    if (in != nullptr) {
        for (const std::uint32_t r : audio::offeredRates(*in)) {
            QString text = QString::number(r) + QStringLiteral(" Hz");
            if (r == in->rate) {
                text += QStringLiteral(" (the input's own)");
            }
            rates_->addItem(text, static_cast<int>(r));
        }
        for (int k = 1; k <= in->channels; ++k) {
            channels_->addItem(QString::number(k));
        }
        const int rate = rates_->findData(rateBefore > 0 ? rateBefore : static_cast<int>(in->rate));
        rates_->setCurrentIndex(rate >= 0 ? rate : rates_->findData(static_cast<int>(in->rate)));
        channels_->setCurrentIndex(
            channelBefore >= 0 && channelBefore < in->channels ? channelBefore : 0);
    }
    filling_ = false;
}

void SoundCardWindow::takeChoice() {
    const audio::AudioInput* in = chosenInput();
    if (in == nullptr) {
        return;
    }
    audio::SoundCardChoice choice;
    choice.input = in->name;
    choice.rate = static_cast<std::uint32_t>(rates_->currentData().toInt());
    choice.channel = std::max(0, channels_->currentIndex());
    const audio::SoundCardChoice& now = card_.choice();
    if (choice.input != now.input || choice.rate != now.rate || choice.channel != now.channel) {
        card_.choose(choice);
    }
}

void SoundCardWindow::singlePlot() {
    run_->setChecked(false);
    gate_.run([this] {
        takeChoice();
        card_.singlePlot();
    });
}

void SoundCardWindow::setRunning(bool on) {
    gate_.run([this, on] {
        if (on) {
            takeChoice();
        }
        card_.setRunning(on);
    });
    showState();
}

void SoundCardWindow::showState() {
    const bool running = card_.running();
    if (running) {
        tick_.start();
    } else {
        tick_.stop();
    }
    if (run_->isChecked() != running) {
        const QSignalBlocker quiet(run_);
        run_->setChecked(running);
    }
    if (save_->isChecked() && !card_.savePending()) {
        const QSignalBlocker quiet(save_);
        save_->setChecked(false);
    }
    QStringList lines;
    if (!card_.describe().empty()) {
        lines << QStringLiteral("Last batch: ") + QString::fromStdString(card_.describe());
    } else {
        lines << QStringLiteral("No batch taken from the sound card yet");
    }
    lines << QStringLiteral("Batches dropped at gaps in the stream: ") +
                 QString::number(card_.dropped());
    if (!card_.lastSaved().empty()) {
        lines << QStringLiteral("Last saved: ") + QString::fromStdString(card_.lastSaved());
    }
    status_->setText(lines.join(QLatin1Char('\n')));
}

} // namespace zentrova::qt
