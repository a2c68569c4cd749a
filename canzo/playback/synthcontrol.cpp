/*
 * Runs the synthesizer window over the global synti. An edit travels from a widget's signal to a
 * slot that writes it to synti, and to setDirty, which enables the four transfer buttons. The
 * opposite path is updateGui, which reads synti back into the widgets after a whole state has been
 * replaced. Because filling widgets can emit the same signals, the constructor connects its own
 * controls after filling them, and the load and recall handlers set the button states after
 * updateGui. The window can exist without a synthesizer, so synti is tested before use.
 */
#include "synthcontrol.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTabWidget>

#include "appglobals.h"
#include "mainwindow.h"
#include "committedvalues.h"
#include "effects/effect.h"
#include "effects/effectgui.h"
#include "enableplayforwidget.h"
#include "instruments/instrument.h"
#include "model/masterscore.h"
#include "mastersynthesizer.h"
#include "meterslider.h"
#include "mixer.h"
#include "model/part.h"
#include "model/score.h"
#include "playback/synthesizer.h"
#include "synthesizergui.h"
#include "undo/partcommands.h"
#include "undo/propertycommands.h"
#include "undo/undo.h"
#include "file/xmlreader.h"
#include "windows/windowgeometry.h"

namespace Cv {

SynthControl::SynthControl(QWidget* parent) : QWidget(parent, Qt::Dialog)
{
    setObjectName("SynthControl");
    setupUi(this);
    setWindowFlags(Qt::Tool);

    int tabIdx = 0;
    if (synti) {
        for (Synthesizer* s : synti->synthesizers()) {
            SynthesizerGui* gui = s->gui();
            if (!gui) {
                continue;
            }
            // Panels go in front of the form's own tabs: two panels take indexes 0 and 1, and the
            // Master Effects tab moves from 0 to 2. The tab index kept in the settings counts
            // them, so readSettings has to run after this loop.
            tabWidget->insertTab(tabIdx++, gui, QCoreApplication::translate("synthesizer", s->name()));
            gui->synthesizerChanged();
            connect(gui, &SynthesizerGui::valueChanged, this, &SynthControl::setDirty);
        }
        const std::pair<QComboBox*, QStackedWidget*> effectSlots[] = { { effectA, effectStackA }, { effectB, effectStackB } };
        for (int slot = 0; slot < 2; ++slot) {
            QComboBox* box = effectSlots[slot].first;
            // The boxes are still unconnected here. The first addItem on an empty box selects row
            // 0, which would otherwise call setEffect and replace the effect in use.
            box->clear();
            for (Effect* e : synti->effectList(slot)) {
                box->addItem(QCoreApplication::translate("effect", e->name()));
                if (EffectGui* gui = e->gui()) {
                    effectSlots[slot].second->addWidget(gui);
                    connect(gui, QOverload<>::of(&EffectGui::valueChanged), this, &SynthControl::setDirty);
                }
            }
        }
    }
    readSettings();
    updateGui();

    storeButton->setEnabled(false);
    recallButton->setEnabled(false);
    changeTuningButton->setEnabled(false);

    gainSlider->setLog(false);
    // Without a synthesizer the slider still gets a range, -80 to 0 dB with a default of -40.
    const double minDb = synti ? synti->minGainAsDecibels() : -80.0;
    const double maxDb = synti ? synti->maxGainAsDecibels() : 0.0;
    const double defaultDb = synti ? synti->defaultGainAsDecibels() : -40.0;
    gainSlider->setMinValue(minDb);
    gainSlider->setMaxValue(maxDb);
    gainSlider->setDclickValue1(defaultDb);
    gainSlider->setDclickValue2(defaultDb);
    if (synti) {
        gainSlider->setValue(double(synti->gainAsDecibels()));
    }
    _enablePlay = std::make_unique<EnablePlayForWidget>(this);

    // Connected after the fill above, so that showing the current state in these widgets neither
    // writes back to synti nor enables the transfer buttons.
    connect(effectA, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &SynthControl::effectAChanged);
    connect(effectB, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &SynthControl::effectBChanged);
    connect(gainSlider, &Rir::AbstractSlider::valueChanged, this, &SynthControl::gainChanged);
    connect(gainSlider, &Rir::AbstractSlider::valueChanged, this, &SynthControl::setDirty);
    // the effects' values are applied once typed whole; a tuning typed
    // offers its button at once, which applies what the box shows
    applyValuesWhenCommitted(this);
    connect(masterTuning, &QDoubleSpinBox::textChanged, this, [this]() { masterTuningChanged(masterTuning->value()); });
    connect(masterTuning, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &SynthControl::masterTuningChanged);
    connect(changeTuningButton, &QPushButton::clicked, this, &SynthControl::changeMasterTuning);
    connect(loadButton, &QPushButton::clicked, this, &SynthControl::loadButtonClicked);
    connect(saveButton, &QPushButton::clicked, this, &SynthControl::saveButtonClicked);
    connect(storeButton, &QPushButton::clicked, this, &SynthControl::storeButtonClicked);
    connect(recallButton, &QPushButton::clicked, this, &SynthControl::recallButtonClicked);
    connect(dynamicsMethodList, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SynthControl::dynamicsMethodChanged);
    connect(ccToUseList, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &SynthControl::ccToUseChanged);
    connect(switchExpr, &QPushButton::clicked, this, &SynthControl::switchExprButtonClicked);
    connect(switchNonExpr, &QPushButton::clicked, this, &SynthControl::switchNonExprButtonClicked);
    connect(resetExpr, &QPushButton::clicked, this, &SynthControl::resetExprButtonClicked);
}

SynthControl::~SynthControl()
{
    // the synthesizers own their panels
    for (QWidget* page : findChildren<SynthesizerGui*>()) {
        // Clearing the parent takes the panel out of the child list that the QWidget destructor
        // deletes. findChildren returns a separate list, so reparenting inside the loop does not
        // disturb it.
        page->setParent(nullptr);
    }
    for (QWidget* page : findChildren<EffectGui*>()) {
        page->setParent(nullptr);
    }
}

// The score is not owned and may be null; the button handlers that use it return early in that
// case.
void SynthControl::setScore(Score* s)
{
    _score = s;
    loadButton->setEnabled(true);
    saveButton->setEnabled(true);
}

void SynthControl::setMeter(float left, float right, float leftPeak, float rightPeak)
{
    gainSlider->setMeterVal(0, double(left), double(leftPeak));
    gainSlider->setMeterVal(1, double(right), double(rightPeak));
}

void SynthControl::stop()
{
    setMeter(0.0f, 0.0f, 0.0f, 0.0f);
}

// The argument is ignored: the slider works in decibels, so the value is read from synti in that
// unit.
void SynthControl::setGain(float)
{
    if (synti) {
        gainSlider->setValue(double(synti->gainAsDecibels()));
    }
}

void SynthControl::gainChanged(double db, int)
{
    if (synti) {
        synti->setGainAsDecibels(float(db));
    }
}

void SynthControl::masterTuningChanged(double)
{
    changeTuningButton->setEnabled(true);
}

void SynthControl::changeMasterTuning()
{
    // interpretText turns typed but uncommitted text into the box's value; without it value()
    // could still return the old tuning. Typing 442 over 440 and clicking passes 442. The call can
    // emit valueChanged, which enables the button, so the button is disabled afterwards.
    masterTuning->interpretText();
    if (synti) {
        synti->setMasterTuning(masterTuning->value());
    }
    changeTuningButton->setEnabled(false);
    setDirty();
}

// One row number selects both the effect in synti and the page in the stack. Row 2 in box B calls
// setEffect(1, 2) and shows page 2 of effectStackB.
void SynthControl::effectChanged(int slot, int index)
{
    if (synti) {
        synti->setEffect(slot, index);
    }
    (slot == 0 ? effectStackA : effectStackB)->setCurrentIndex(index);
    setDirty();
}

void SynthControl::effectAChanged(int index)
{
    effectChanged(0, index);
}

void SynthControl::effectBChanged(int index)
{
    effectChanged(1, index);
}

void SynthControl::dynamicsMethodChanged(int index)
{
    // Row 0 is the velocity-only method, which uses no controller, so the CC list is disabled for
    // it; rows 1 and 2 enable the list.
    ccToUseList->setEnabled(index != 0);
    if (synti) {
        synti->setDynamicsMethod(index);
    }
    setDirty();
}

void SynthControl::ccToUseChanged(int index)
{
    if (synti) {
        synti->setCcToUseIndex(index);
    }
    setDirty();
}

// After an edit the synthesizer may differ from both the score and the default, so both pairs of
// buttons become available.
void SynthControl::setDirty()
{
    _dirty = true;
    for (QPushButton* b : { loadButton, saveButton, storeButton, recallButton }) {
        b->setEnabled(true);
    }
}

void SynthControl::updateGui()
{
    if (!synti) {
        return;
    }
    // Once the signals are connected, a setter here that changes a value runs the matching slot
    // and may reach setDirty. Callers must therefore set button states after this method returns.
    masterTuning->setValue(synti->masterTuning());
    setGain(synti->gain());
    dynamicsMethodList->setCurrentIndex(synti->dynamicsMethod());
    ccToUseList->setCurrentIndex(synti->ccToUseIndex());
    // Set directly because setCurrentIndex emits nothing when the row is unchanged, and because
    // the constructor calls this method before connecting dynamicsMethodChanged.
    ccToUseList->setEnabled(dynamicsMethodList->currentIndex() != 0);
    const std::pair<QComboBox*, QStackedWidget*> effectSlots[] = { { effectA, effectStackA }, { effectB, effectStackB } };
    for (int slot = 0; slot < 2; ++slot) {
        const int idx = synti->indexOfEffect(slot);
        effectSlots[slot].first->setCurrentIndex(idx);
        effectSlots[slot].second->setCurrentIndex(idx);
        if (Effect* e = synti->effect(slot)) {
            if (EffectGui* gui = e->gui()) {
                gui->updateValues();
            }
        }
    }
    for (Synthesizer* s : synti->synthesizers()) {
        if (SynthesizerGui* gui = s->gui()) {
            gui->synthesizerChanged();
        }
    }
}

void SynthControl::loadButtonClicked()
{
    if (!_score || !synti) {
        return;
    }
    synti->setState(_score->masterScore()->synthesizerState());
    updateGui();
    // These states follow updateGui because its signals can enable the buttons, including
    // changeTuningButton when the tuning changes. The synthesizer has just taken the score's
    // state, so the score pair is off; it may differ from the default, so the other pair is on.
    loadButton->setEnabled(false);
    saveButton->setEnabled(false);
    storeButton->setEnabled(true);
    recallButton->setEnabled(true);
    changeTuningButton->setEnabled(false);
}

void SynthControl::saveButtonClicked()
{
    if (!_score || !synti) {
        return;
    }
    MasterScore* ms = _score->masterScore();
    SynthesizerState state = synti->state();
    // The default flag is cleared after an edit, or when the score already carries a state of its
    // own. Otherwise it stays as synti->state() supplied it.
    if (_dirty || !ms->synthesizerState().isDefault()) {
        state.setIsDefault(false);
    }
    _score->startCmd();
    _score->undo(new ChangeSynthesizerState(ms, state));
    _score->endCmd();
    updateExpressivePatches();
    loadButton->setEnabled(false);
    saveButton->setEnabled(false);
    storeButton->setEnabled(true);
    recallButton->setEnabled(true);
    _dirty = false;
}

void SynthControl::storeButtonClicked()
{
    if (!_score || !synti) {
        return;
    }
    synti->storeState();
    updateExpressivePatches();
    // The load and save buttons keep their state, since storing the default does not change how
    // the synthesizer compares with the score.
    storeButton->setEnabled(false);
    recallButton->setEnabled(false);
    _dirty = false;
}

void SynthControl::recallButtonClicked()
{
    if (!_score || !synti) {
        return;
    }
    QFile f(dataPath + "/synthesizer.xml");
    // A file that cannot be opened ends the recall before synti or a button has been touched.
    if (!f.open(QIODevice::ReadOnly)) {
        return;
    }
    // Filled separately, so synti gets a single setState after parsing. If no Synthesizer element
    // is found, a default-constructed state is applied.
    SynthesizerState state;
    XmlReader e(&f);
    while (e.readNextStartElement()) {
        if (e.name() == "Synthesizer") {
            state.read(e);
        } else {
            e.unknown();
        }
    }
    state.setIsDefault(true);
    synti->setState(state);
    updateGui();
    storeButton->setEnabled(false);
    recallButton->setEnabled(false);
    loadButton->setEnabled(true);
    saveButton->setEnabled(true);
    changeTuningButton->setEnabled(false);
}

// The rebuild needs the Fluid synthesizer, but the mixer is refreshed even when that is not found.
void SynthControl::updateExpressivePatches()
{
    if (!_score || !canzo) {
        return;
    }
    if (Synthesizer* fluid = mainWindowSynthesizer("Fluid")) {
        _score->masterScore()->rebuildAndUpdateExpressive(fluid);
    }
    updateMixer();
}

void SynthControl::updateMixer()
{
    if (mainWindowMixer()) {
        mainWindowMixer()->updateTracks();
    }
}

// The callers must have checked _score. One undo command is pushed per channel, all inside a
// single startCmd and endCmd pair: a part with two instruments of three channels each adds six.
void SynthControl::setAllUserBankController(bool on)
{
    _score->startCmd();
    for (Part* part : _score->parts()) {
        for (const auto& entry : part->instruments()) {
            for (Channel* channel : entry.second->channel()) {
                _score->undo(new SetUserBankController(channel, on));
            }
        }
    }
    _score->endCmd();
}

void SynthControl::switchExprButtonClicked()
{
    if (!_score || !canzo) {
        return;
    }
    // The first flag picks the direction, true here and false in switchNonExprButtonClicked. The
    // channel flags are set after the switch.
    _score->masterScore()->updateExpressive(mainWindowSynthesizer("Fluid"), true, true);
    setAllUserBankController(true);
    updateMixer();
}

void SynthControl::switchNonExprButtonClicked()
{
    if (!_score || !canzo) {
        return;
    }
    _score->masterScore()->updateExpressive(mainWindowSynthesizer("Fluid"), false, true);
    setAllUserBankController(true);
    updateMixer();
}

void SynthControl::resetExprButtonClicked()
{
    if (!_score || !canzo) {
        return;
    }
    // The order is the reverse of the two switch handlers: the channel flags are cleared first, so
    // updateExpressive runs with them already off.
    setAllUserBankController(false);
    _score->masterScore()->updateExpressive(mainWindowSynthesizer("Fluid"));
    updateMixer();
}

void SynthControl::writeSettings()
{
    QSettings settings;
    // The group is the object name set in the constructor; readSettings uses the same group and
    // key, so they must change together.
    settings.beginGroup(objectName());
    settings.setValue("tab", tabWidget->currentIndex());
    settings.endGroup();
    WindowGeometry::save(this);
}

void SynthControl::readSettings()
{
    // Factory settings ignore the stored tab; otherwise a missing entry gives tab 0. The geometry
    // call below is made in both cases.
    if (useFactorySettings) {
        tabWidget->setCurrentIndex(0);
    } else {
        QSettings settings;
        settings.beginGroup(objectName());
        tabWidget->setCurrentIndex(settings.value("tab", 0).toInt());
        settings.endGroup();
    }
    WindowGeometry::restore(this);
}

void SynthControl::closeEvent(QCloseEvent* event)
{
    emit closed(false);
    QWidget::closeEvent(event);
}

void SynthControl::showEvent(QShowEvent* event)
{
    _enablePlay->showEvent(event);
    QWidget::showEvent(event);
    activateWindow();
    setFocus();
}

bool SynthControl::eventFilter(QObject* obj, QEvent* event)
{
    // The constructor creates _enablePlay late, so an event filtered before that finds it null.
    // Returning true stops the event from going further.
    if (_enablePlay && _enablePlay->eventFilter(obj, event)) {
        return true;
    }
    return QWidget::eventFilter(obj, event);
}

void SynthControl::keyPressEvent(QKeyEvent* event)
{
    // Plain Escape goes through close() and so emits closed(false); Escape with a modifier is left
    // to the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SynthControl::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange) {
        return;
    }
    // refilling the lists must not change the sound
    const bool methodBlocked = dynamicsMethodList->blockSignals(true);
    const bool ccBlocked = ccToUseList->blockSignals(true);
    retranslateUi(this);
    if (synti) {
        dynamicsMethodList->setCurrentIndex(synti->dynamicsMethod());
        ccToUseList->setCurrentIndex(synti->ccToUseIndex());
    }
    // Set by hand because the blocked signal cannot do it. Without a synthesizer the method list
    // is left at row 0, so the CC list ends up disabled.
    ccToUseList->setEnabled(dynamicsMethodList->currentIndex() != 0);
    dynamicsMethodList->blockSignals(methodBlocked);
    ccToUseList->blockSignals(ccBlocked);
}

}  // namespace Cv
