/*
 * Shows the instruments dialog and applies the outcome to the score. InstrumentsDialog frames an
 * InstrumentsWidget, forwards calls to it and loads or saves instrument lists;
 * Cantovia::editInstrList fills the dialog, runs it and turns its rows into undoable changes. Each
 * row carries an op and a pointer to its part or staff, which addPart and keepPart fill in for new
 * ones, so that the later steps can look the staves up. The order is fixed: record the old staves
 * and the keys, change parts and staves, sort, map the excerpts, then trim brackets.
 */
#include "instrumentsdialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "appglobals.h"
#include "marks/bracketitem.h"
#include "cantovia.h"
#include "model/excerpt.h"
#include "instruments/instrument.h"
#include "instruments/instrumenttemplate.h"
#include "instruments/instrumentswidget.h"
#include "instruments/partlistitem.h"
#include "instruments/stafflistitem.h"
#include "core/interval.h"
#include "signatures/key.h"
#include "signatures/keylist.h"
#include "model/masterscore.h"
#include "model/part.h"
#include "model/score.h"
#include "model/scoreorder.h"
#include "scoreview/scoreview.h"
#include "edit/selection.h"
#include "seq.h"
#include "shortcut.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "style/style.h"
#include "undo/partcommands.h"
#include "undo/undocommands.h"
#include "file/xmlwriter.h"
#include "prefs/preferences.h"
#include "file/savefilecommit.h"
#include "windows/windowgeometry.h"

namespace Cv {

InstrumentsDialog::InstrumentsDialog(QWidget* parent)
    : AbstractDialog(parent)
{
    setObjectName("Instruments");
    resize(800, 500);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    _layout = new QVBoxLayout(this);
    _layout->setObjectName("verticalLayout_2");
    _widget = new InstrumentsWidget(this);
    _widget->setObjectName("instrumentsWidget");
    _widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    _layout->addWidget(_widget);

    _buttonRow = new QHBoxLayout;
    _buttonRow->setObjectName("hboxLayout");
    _buttonRow->setSpacing(6);
    _buttonRow->setContentsMargins(0, 0, 0, 0);
    _loadButton = new QPushButton(this);
    _loadButton->setObjectName("loadButton");
    _saveButton = new QPushButton(this);
    _saveButton->setObjectName("saveButton");
    _buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    _buttonBox->setObjectName("buttonBox");
    _buttonRow->addWidget(_loadButton);
    _buttonRow->addWidget(_saveButton);
    _buttonRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    _buttonRow->addWidget(_buttonBox);
    _layout->addLayout(_buttonRow);
    setTabOrder(_loadButton, _saveButton);

    // Connected to clicked instead of accepted and rejected, so buttonBoxClicked decides by the
    // button's role.
    connect(_buttonBox, &QDialogButtonBox::clicked, this, &InstrumentsDialog::buttonBoxClicked);
    // Finds on_loadButton_clicked and on_saveButton_clicked through the object names given above.
    // Renaming a button, or calling this before the names are set, would leave its slot
    // unconnected.
    QMetaObject::connectSlotsByName(this);
    // With the action added here too, its shortcut also works while this window is the active one.
    if (QAction* a = getAction("instruments")) {
        addAction(a);
    }
    _loadButton->setVisible(false);
    _saveButton->setVisible(false);
    retranslate();
    readSettings();
}

void InstrumentsDialog::retranslate()
{
    setWindowTitle(tr("Instruments"));
    _loadButton->setText(tr("Load…"));
    _saveButton->setText(tr("Save As…"));
}

void InstrumentsDialog::buttonBoxClicked(QAbstractButton* button)
{
    switch (_buttonBox->buttonRole(button)) {
    case QDialogButtonBox::AcceptRole:
        // accept() hides the dialog with result 1. The close() after it then finds the dialog
        // hidden and does not turn the result into a rejection, while a close() alone, as for
        // Cancel, rejects.
        accept();
        close();
        break;
    case QDialogButtonBox::RejectRole:
        close();
        break;
    default:
        break;
    }
}

void InstrumentsDialog::accept()
{
    // exec() returns this 1, which editInstrList takes as the sign to apply the rows; 0 means
    // leave the score alone.
    done(1);
}

void InstrumentsDialog::init()
{
    _widget->init();
}

void InstrumentsDialog::genPartList(Score* score)
{
    _widget->genPartList(score);
}

void InstrumentsDialog::setScoreOrder(ScoreOrder* order)
{
    _widget->setScoreOrder(order);
}

ScoreOrder* InstrumentsDialog::getScoreOrder() const
{
    return _widget->getScoreOrder();
}

void InstrumentsDialog::setBracketsAndBarlines(Score* score)
{
    _widget->setBracketsAndBarlines(score);
}

QTreeWidget* InstrumentsDialog::partiturList() const
{
    return _widget->getPartiturList();
}

void InstrumentsDialog::buildInstrumentsList()
{
    _widget->buildTemplateList();
}

void InstrumentsDialog::on_saveButton_clicked()
{
    QFileDialog::Options options;
    if (!preferences.getBool("ui/application/useNativeDialogs")) {
        options |= QFileDialog::DontUseNativeDialog;
    }
    QString name = QFileDialog::getSaveFileName(this, tr("Save Instrument List"), ".",
                                                tr("Cantovia Instruments") + " (*.xml)", nullptr, options);
    if (name.isEmpty()) {
        return;
    }
    // Only a name without a suffix is completed: "band" becomes "band.xml", but "band.txt" stays.
    if (QFileInfo(name).suffix().isEmpty()) {
        name += ".xml";
    }
    saveInstrumentList(name);
}

bool InstrumentsDialog::saveInstrumentList(const QString& path)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a return
    // before that leaves an existing list as it was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        QMessageBox::critical(canzo, tr("Open Instruments File"),
                              tr("Open Instruments File\n%1\nfailed: %2").arg(path, f.errorString()));
        return false;
    }
    XmlWriter xml(nullptr, &f);
    xml.header();
    // Opens the root element, closed by the etag after the loop; the etag inside the loop closes
    // one group. stag takes the attributes as part of its string, which is why the id and name
    // below are escaped first.
    xml.stag("cantoVia version=\"3.02\"");
    for (const InstrumentGroup* g : instrumentGroups()) {
        // the id keeps the groups apart when the file is read back
        xml.stag(QString("InstrumentGroup id=\"%1\" name=\"%2\" extended=\"%3\"")
                     .arg(XmlWriter::xmlString(g->id), XmlWriter::xmlString(g->name))
                     .arg(g->extended ? 1 : 0));
        for (const InstrumentTemplate* t : g->instrumentTemplates) {
            t->write(xml);
        }
        xml.etag();
    }
    xml.etag();
    // Text still in the buffer could fail later, so it is pushed out before the status is tested.
    // The commit comes last and is skipped after a write error.
    xml.flush();
    if (xml.status() != QTextStream::Ok || !commitSaveFile(f)) {
        QMessageBox::critical(this, tr("Write Instruments File"),
                              tr("Write Instruments File failed: %1").arg(f.errorString()));
        return false;
    }
    return true;
}

void InstrumentsDialog::on_loadButton_clicked()
{
    QFileDialog::Options options;
    if (!preferences.getBool("ui/application/useNativeDialogs")) {
        options |= QFileDialog::DontUseNativeDialog;
    }
    const QString name = QFileDialog::getOpenFileName(this, tr("Load Instrument List"),
                                                      canzoGlobalShare + "/templates",
                                                      tr("Cantovia Instruments") + " (*.xml)", nullptr, options);
    if (name.isEmpty()) {
        return;
    }
    loadInstrumentList(name);
}

bool InstrumentsDialog::loadInstrumentList(const QString& path)
{
    // Opened only to find out whether the file can be read and to report the reason if not;
    // loadInstrumentTemplates then gets the path, not this handle.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        QMessageBox box(QMessageBox::Warning, QWidget::tr("Load Style Failed"), f.errorString(), QMessageBox::Ok);
        box.setEscapeButton(box.addButton(QWidget::tr("Quit"), QMessageBox::RejectRole));
        box.exec();
        return false;
    }
    f.close();
    if (!loadInstrumentTemplates(path)) {
        return false;
    }
    // The tree is rebuilt only after a successful load, so that it shows the templates now in
    // memory.
    _widget->buildTemplateList();
    return true;
}

void InstrumentsDialog::writeSettings()
{
    WindowGeometry::save(this);
}

void InstrumentsDialog::readSettings()
{
    WindowGeometry::restore(this);
}

namespace {

// The keys of the first pitched staff, at concert pitch when the score is
// shown in written pitch; null when every staff is a percussion staff.
Staff* keysForNewStaves(MasterScore* score, KeyList& keys)
{
    // What a staff is at the very start decides: one that begins as percussion is passed over.
    const Fraction zero(0, 1);
    Staff* firstPitched = nullptr;
    for (Staff* s : score->staves()) {
        if (!s->isDrumStaff(zero)) {
            firstPitched = s;
            break;
        }
    }
    // keys is left untouched here; addPart and keepPart test the null pointer and skip the key
    // signatures.
    if (!firstPitched) {
        return nullptr;
    }
    keys = firstPitched->keyList();
    // The key to assume where the staff has none at its start. It must be shifted like the others:
    // with a transposition of -2 semitones a written D major becomes C major, and a missing key,
    // which reads as C, becomes B flat major.
    Key normalizedC = Key::C;
    const int semitones = firstPitched->part()->instrument(Fraction(-1, 1))->transpose().chromatic;
    if (!score->styleB(Sid::concertPitch) && semitones) {
        const Interval v(semitones);
        normalizedC = transposeKey(Key::C, v);
        for (auto& e : keys) {
            e.second.setKey(transposeKey(e.second.key(), v));
        }
    }
    // Makes sure there is an entry at 0, so that new staves get a key from the beginning even if
    // the first change comes later.
    if (keys.empty() || keys.begin()->first != 0) {
        KeySigEvent ke;
        ke.setKey(normalizedC);
        keys[0] = ke;
    }
    return firstPitched;
}

// A new staff of a part takes the bar-line span of the staff above it.
void takeBarLineSpan(MasterScore* score, Staff* staff, int staffIdx)
{
    // The top staff has none above it and keeps its own span.
    if (staffIdx > 0) {
        if (Staff* above = score->staff(staffIdx - 1)) {
            staff->setBarLineSpan(above->barLineSpan());
        }
    }
}

void addPart(MasterScore* score, PartListItem* pli, int& staffIdx, Staff* firstPitched, const KeyList& keys)
{
    Part* part = new Part(score);
    part->initFromInstrTemplate(pli->it);
    part->setSoloist(pli->isSoloist());
    score->undo(new InsertPart(part, staffIdx));
    // Stored in the row because the later passes over the list need to know the part; the same
    // goes for sli->staff below.
    pli->part = part;
    for (int c = 0; c < pli->childCount(); ++c) {
        auto* sli = static_cast<StaffListItem*>(pli->child(c));
        Staff* staff = new Staff(score);
        staff->setPart(part);
        sli->staff = staff;
        staff->init(pli->it, sli->staffType(), c);
        staff->setDefaultClefType(sli->defaultClefType);
        takeBarLineSpan(score, staff, staffIdx);
        score->undoInsertStaff(staff, c, true);
        // Passed by reference through all rows, it counts the staves handled so far and is where
        // the next new part goes in.
        ++staffIdx;
        Staff* first = part->staff(0);
        // The part's first staff has nothing earlier to link to, so it is never cloned from
        // itself.
        if (sli->linked() && first != staff) {
            Excerpt::cloneStaff(first, staff);
        }
    }
    if (firstPitched) {
        // Taken from the score, since staffIdx has already moved past this part. With s = 3 and
        // two staves the range is 3 to 5, the end not included.
        const int s = score->staffIdx(part);
        score->adjustKeySigs(s, s + part->nstaves(), keys);
    }
}

void keepPart(MasterScore* score, PartListItem* pli, int& staffIdx, Staff* firstPitched, const KeyList& keys)
{
    const Fraction zero(0, 1);
    Part* part = pli->part;
    // Compared first, so that an unchanged row adds nothing to the undo stack.
    if (part->soloist() != pli->isSoloist()) {
        score->undo(new ChangePartSoloist(part, pli->isSoloist()));
    }
    if (part->show() != pli->visible()) {
        part->undoChangeProperty(Pid::VISIBLE, pli->visible());
    }
    // Position within the part, counting only staves that stay. For rows deleted, kept, added, the
    // new staff goes in at 1, as the deleted row does not advance it.
    int rstaff = 0;
    for (int c = 0; c < pli->childCount(); ++c) {
        auto* sli = static_cast<StaffListItem*>(pli->child(c));
        switch (sli->op) {
        case ListItemOp::DELETE:
            // The index is asked for at this moment because earlier rows may have shifted the
            // staves.
            score->cmdRemoveStaff(sli->staff->idx());
            break;
        case ListItemOp::ADD: {
            Staff* staff = new Staff(score);
            staff->setPart(part);
            staff->initFromStaffType(sli->staffType());
            staff->setDefaultClefType(sli->defaultClefType);
            sli->staff = staff;
            takeBarLineSpan(score, staff, staffIdx);
            KeySigEvent nKey;
            // Starts with the key of the part's first staff. If the rows before this one removed
            // the last staff, there is none to ask and C is used.
            if (part->nstaves()) {
                nKey = part->staff(0)->keySigEvent(zero);
            } else {
                nKey.setKey(Key::C);
            }
            staff->setKey(zero, nKey);

            Staff* linkTo = nullptr;
            if (sli->linked()) {
                // Once a staff of this part has been passed, the part's first one is the source.
                // Otherwise the new staff comes first itself, and any other staff still in the
                // part will do.
                if (rstaff > 0) {
                    linkTo = part->staff(0);
                } else {
                    for (Staff* st : part->staves()) {
                        if (st != staff) {
                            linkTo = st;
                            break;
                        }
                    }
                }
                // a sibling on its way out cannot lend its content
                for (int i = 0; linkTo && i < pli->childCount(); ++i) {
                    auto* sibling = static_cast<StaffListItem*>(pli->child(i));
                    if (sibling->staff == linkTo && sibling->op == ListItemOp::DELETE) {
                        linkTo = nullptr;
                    }
                }
            }
            // A linked staff gets its content from cloneStaff. One without a source, even if its
            // row asked for a link, is inserted on its own and given the keys of the first pitched
            // staff.
            if (linkTo) {
                score->undoInsertStaff(staff, rstaff, false);
                Excerpt::cloneStaff(linkTo, staff);
            } else {
                score->undoInsertStaff(staff, rstaff, true);
                if (firstPitched) {
                    score->adjustKeySigs(staffIdx, staffIdx + 1, keys);
                }
            }
            ++staffIdx;
            ++rstaff;
            break;
        }
        case ListItemOp::UPDATE: {
            const StaffType* preset = sli->staffType();
            // Types are compared by name, so choosing the same preset again records no change.
            // Without a preset the staff keeps its type.
            if (preset && preset->name() != sli->staff->staffType(zero)->name()) {
                score->undo(new ChangeStaffType(sli->staff, *preset));
            }
            ++staffIdx;
            ++rstaff;
            break;
        }
        case ListItemOp::KEEP:
            ++staffIdx;
            ++rstaff;
            break;
        }
    }
}

}  // namespace

void Cantovia::editInstrList()
{
    if (!cs) {
        return;
    }
    if (!_instrList) {
        // Created on first use and kept for later calls, which is why init() has to run again each
        // time.
        _instrList = new InstrumentsDialog(this);
    } else if (_instrList->isVisible()) {
        // A second call while the dialog is open closes it with 0, so the exec() that is still
        // waiting returns as if cancelled.
        _instrList->done(0);
        return;
    }
    MasterScore* masterScore = cs->masterScore();
    _instrList->init();
    // A copy, since the score's own list changes as the rows are applied; the excerpt mapping
    // later needs the old positions.
    const QList<Staff*> oldStaves = masterScore->staves();
    _instrList->genPartList(masterScore);
    _instrList->setScoreOrder(masterScore->scoreOrder() ? masterScore->scoreOrder() : scoreOrders.customOrder());
    // Opened before the dialog runs, so each way out from here on has to pass through endCmd.
    masterScore->startCmd();
    masterScore->deselectAll();
    if (!_instrList->exec()) {
        masterScore->endCmd(false);
        return;
    }

    // Note entry is left before any staff is changed.
    if (_cv && _cv->noteEntryMode()) {
        _cv->cmd("escape");
        qApp->processEvents();
        updateInputState(_cv->score());
    }
    InputState& is = masterScore->inputState();
    // The current track is remembered before it is cleared with -1; swapping the two calls would
    // store -1 as the previous track.
    is.setPrevTrack(is.track());
    is.setTrack(-1);

    masterScore->undo(new ChangeScoreOrder(masterScore, _instrList->getScoreOrder()));

    KeyList keys;
    // Must come before the rows are applied, since the staff found may belong to a part that is
    // then removed. Afterwards the pointer only serves to tell whether there are keys to hand out.
    Staff* firstPitched = keysForNewStaves(masterScore, keys);

    QTreeWidget* pl = _instrList->partiturList();
    for (int i = 0; i < pl->topLevelItemCount(); ++i) {
        auto* pli = static_cast<PartListItem*>(pl->topLevelItem(i));
        // A part whose staves are all marked for deletion is removed as a whole, not staff by
        // staff. A row without staves counts as well, as the loop then finds nothing to keep. This
        // pass must precede the next one, which acts on pli->op.
        bool allDeleted = true;
        for (int c = 0; c < pli->childCount(); ++c) {
            if (static_cast<StaffListItem*>(pli->child(c))->op != ListItemOp::DELETE) {
                allDeleted = false;
                break;
            }
        }
        if (allDeleted) {
            pli->op = ListItemOp::DELETE;
        }
    }

    int staffIdx = 0;
    for (int i = 0; i < pl->topLevelItemCount(); ++i) {
        auto* pli = static_cast<PartListItem*>(pl->topLevelItem(i));
        if (pli->op == ListItemOp::DELETE) {
            // a new row cleared of its staves has no part yet
            if (pli->part) {
                masterScore->cmdRemovePart(pli->part);
            }
        } else if (pli->op == ListItemOp::ADD) {
            // Advances staffIdx by the number of staves added, and keepPart by those that stay, so
            // rows must be handled from top to bottom.
            addPart(masterScore, pli, staffIdx, firstPitched, keys);
        } else {
            keepPart(masterScore, pli, staffIdx, firstPitched, keys);
        }
    }

    // the new order, and where each staff of the part scores was
    QList<int> trackMap;
    // Holds current staff indexes in the order of the rows. With staves A, B and rows B, A it
    // becomes 1, 0, and sort is set at the first row because 1 is not 0.
    QList<int> order;
    bool sort = false;
    int pos = 0;
    for (int i = 0; i < pl->topLevelItemCount(); ++i) {
        auto* pli = static_cast<PartListItem*>(pl->topLevelItem(i));
        if (pli->op == ListItemOp::DELETE) {
            continue;
        }
        for (int c = 0; c < pli->childCount(); ++c) {
            auto* sli = static_cast<StaffListItem*>(pli->child(c));
            if (sli->op == ListItemOp::DELETE) {
                continue;
            }
            // The entries are staff indexes in the old score, and -1 for a new staff. If A is
            // removed from A, B and a new staff put above B, the map is -1, 1.
            trackMap.append(oldStaves.indexOf(sli->staff));
            const int idx = masterScore->staves().indexOf(sli->staff);
            if (idx >= 0) {
                order.append(idx);
                if (idx != pos) {
                    sort = true;
                }
            } else {
                sort = true;
            }
            ++pos;
        }
    }
    // Skipped when each staff is already in place, so that no needless sort lands on the undo
    // stack.
    if (sort) {
        masterScore->undo(new SortStaves(masterScore, order));
    }
    // Needed even without a sort, as adding or removing staves also moves the others.
    masterScore->undo(new MapExcerptTracks(masterScore, trackMap));

    for (Score* s : masterScore->scoreList()) {
        const int n = s->nstaves();
        for (int i = 0; i < n; ++i) {
            for (BracketItem* bi : s->staff(i)->brackets()) {
                // A bracket starting at staff i can reach at most the last staff: with four staves
                // and i = 2, a span of 3 is cut to 2. The part scores are covered too, as
                // scoreList() is walked.
                if (bi->bracketSpan() > n - i) {
                    bi->undoChangeProperty(Pid::BRACKET_SPAN, n - i);
                }
            }
        }
    }

    // A score without measures gets one, so the staves have something to hold.
    if (!masterScore->measures()->size()) {
        masterScore->insertMeasure(ElementType::MEASURE, nullptr, false, true);
    }

    // Copied, so that removing an excerpt from the score cannot disturb the loop. An excerpt goes
    // when its part score has lost its last staff.
    const QList<Excerpt*> excerpts = masterScore->excerpts();
    for (Excerpt* e : excerpts) {
        if (e->partScore() && e->partScore()->nstaves() == 0) {
            masterScore->undo(new RemoveExcerpt(e));
        }
    }
    // Follows the sort and the trimming, so it works on the final set and order of staves.
    _instrList->setBracketsAndBarlines(masterScore);
    for (Excerpt* e : excerpts) {
        if (e->partScore()) {
            _instrList->setBracketsAndBarlines(e->partScore());
        }
    }

    masterScore->setLayoutAll();
    masterScore->endCmd(false);
    masterScore->rebuildAndUpdateExpressive(synthesizer("Fluid"));
    // There may be no sequencer, in which case only the score is updated.
    if (seq) {
        seq->initInstruments(false);
    }
}

void Cantovia::updateInstrumentDialog()
{
    // Before the first editInstrList there is no dialog and nothing to refresh.
    if (_instrList) {
        _instrList->buildInstrumentsList();
    }
}

}  // namespace Cv
