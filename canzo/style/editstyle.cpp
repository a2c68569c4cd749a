// The style dialog's frame: the table of style rows and its binding to the
// widgets, showing and hiding, OK and Cancel, the parts and the language.
// The values move between widgets and style in editstylevalues.cpp; the
// pages' own behaviour lives in a source per group of pages.

#include "style/editstyle.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalMapper>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTextEdit>
#include <QToolButton>

#include "cantovia.h"
#include "signatures/clef.h"
#include "controls/alignselect.h"
#include "model/excerpt.h"
#include "icons.h"
#include "inspector/offsetselect.h"
#include "model/masterscore.h"
#include "model/score.h"
#include "style/style.h"
#include "symbols/sym.h"
#include "undo/undocommands.h"
#include "widgets/comboboxdirection.h"
#include "windows/windowgeometry.h"

namespace Cv {

// Builds a dialog in which each row of _styleWidgets ties a style id to a widget and, on some
// rows, a reset button. The constructor prepares the pages, builds the rows and connects them to
// two signal mappers, so a changed widget arrives at valueChanged and a clicked reset button at
// resetStyleValue, both with the style id as an int. Showing the dialog loads the values and opens
// a command on the score; OK and Cancel end that command, differing in the flag they pass. The
// main window reuses one dialog and gives it the current score before each showing.
QIcon EditStyle::tableIcon(Icons i)
{
    // The index is not checked against the table; a slot holding null gives an empty icon.
    QIcon* icon = icons[int(i)];
    return icon ? *icon : QIcon();
}

// The order matters: the rows copy widget pointers, so the button groups must exist before
// buildStyleWidgets, and the mappers before bindStyleWidgets.
EditStyle::EditStyle(Score* s, QWidget* parent) : AbstractDialog(parent), _score(s)
{
    setObjectName("EditStyle");
    setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    // A button added by text and role is not one of the standard buttons, so the pointer is kept
    // for buttonClicked and for setting its text again in retranslate.
    _buttonApplyToAllParts = buttonBox->addButton(tr("Apply to all Parts"), QDialogButtonBox::ApplyRole);
    buttonTogglePagelist->setIcon(tableIcon(Icons::goNext));

    prepareScorePages();
    prepareHeaderPages();
    // the radio buttons of a value: a group whose ids are the values
    _tabClefGroup = new QButtonGroup(this);
    // The table takes the group as one widget for both buttons, and the id of the checked button
    // is the clef type itself.
    _tabClefGroup->addButton(clefTab1, int(ClefType::TAB));
    _tabClefGroup->addButton(clefTab2, int(ClefType::TAB2));
    _keySigNaturalsGroup = new QButtonGroup(this);
    _keySigNaturalsGroup->addButton(radioKeySigNatNone, 0);
    _keySigNaturalsGroup->addButton(radioKeySigNatBefore, 1);
    _keySigNaturalsGroup->addButton(radioKeySigNatAfter, 2);
    accidentalsGroup->hide();
    // the divider symbols: their user names, their names as values
    for (SymId id : { SymId::systemDivider, SymId::systemDividerLong, SymId::systemDividerExtraLong }) {
        for (QComboBox* list : { dividerLeftSym, dividerRightSym }) {
            // The stored name travels as item data, so the value does not depend on the label the
            // user reads.
            list->addItem(Sym::id2userName(id), QString::fromLatin1(Sym::id2name(id)));
        }
    }
    prepareMarkPages();
    prepareChordPages();
    buildStyleWidgets();

    pageList->setCurrentRow(0);

    connect(buttonBox, &QDialogButtonBox::clicked, this, &EditStyle::buttonClicked);
    // page slots come before the table's connections, so they run first
    for (QRadioButton* b : { swingOff, swingEighth, swingSixteenth }) {
        // toggled fires for a button going off as well as for one going on, so the slot can run
        // more than once for one choice.
        connect(b, &QRadioButton::toggled, this, &EditStyle::setSwingParams);
    }
    connect(concertPitch, &QCheckBox::toggled, this, &EditStyle::concertPitchToggled);
    connect(enableVerticalSpread, &QGroupBox::toggled, this, &EditStyle::enableVerticalSpreadClicked);
    connect(disableVerticalSpread, &QGroupBox::toggled, this, &EditStyle::disableVerticalSpreadClicked);
    connect(minSystemDistance, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &EditStyle::systemMinDistanceValueChanged);
    connect(maxSystemDistance, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &EditStyle::systemMaxDistanceValueChanged);

    _resetMapper = new QSignalMapper(this);
    _valueMapper = new QSignalMapper(this);
    bindStyleWidgets();
    // Connected only after the binding, so nothing a widget emits while the rows are being bound
    // reaches these two slots.
    connect(_resetMapper, &QSignalMapper::mappedInt, this, &EditStyle::resetStyleValue);
    connect(_valueMapper, &QSignalMapper::mappedInt, this, &EditStyle::valueChanged);
    adjustCapitalizationMargins();
    prepareTextStylesPage();

    // a screen too small for the dialog: the pages scroll
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        // The larger of the two sizes is taken for width and height separately, since before the
        // first showing the frame may not be known yet.
        const QSize frame = frameGeometry().size().expandedTo(size());
        // One direction is enough: a dialog of 1000 x 800 on 1366 x 728 of free screen is too big
        // by its height, and the minimum size becomes 683 x 364.
        _isTooBig = available.width() < frame.width() || available.height() < frame.height();
        if (_isTooBig) {
            setMinimumSize(available.width() / 2, available.height() / 2);
        }
    }
    // The scroll area itself is made by the first showEvent; this flag keeps later ones from
    // making another.
    _hasPageScrollArea = false;

    adjustPagesStackSize(0);
    // Comes after the minimum size is set; hideEvent saves what is restored here.
    WindowGeometry::restore(this);
}

// The rows of the table, page by page.
void EditStyle::buildStyleWidgets()
{
    // A row holds the style id, a flag, the widget and the reset button, or null where there is
    // none. In these rows the flag is set only for lastSystemFillLimit and the four size factors.
    // Widget names do not always follow the id: the widget minMeasureWidth edits minMMRestWidth,
    // while Sid::minMeasureWidth belongs to minMeasureWidth_2.
    _styleWidgets = {
        // Score
        { Sid::MusicalSymbolFont, false, musicalSymbolFont, nullptr },
        { Sid::MusicalTextFont, false, musicalTextFont, nullptr },
        { Sid::concertPitch, false, concertPitch, nullptr },
        { Sid::createMultiMeasureRests, false, multiMeasureRests, nullptr },
        { Sid::minEmptyMeasures, false, minEmptyMeasures, nullptr },
        { Sid::minMMRestWidth, false, minMeasureWidth, resetMinMMRestWidth },
        { Sid::mmRestNumberPos, false, mmRestNumberPos, resetMMRestNumberPos },
        { Sid::enableIndentationOnFirstSystem, false, enableIndentationOnFirstSystem, nullptr },
        { Sid::firstSystemIndentationValue, false, indentationValue, resetFirstSystemIndentation },
        { Sid::hideEmptyStaves, false, hideEmptyStaves, nullptr },
        { Sid::dontHideStavesInFirstSystem, false, dontHideStavesInFirstSystem, nullptr },
        { Sid::alwaysShowBracketsWhenEmptyStavesAreHidden, false, alwaysShowBrackets, nullptr },
        { Sid::crossMeasureValues, false, crossMeasureValues, nullptr },
        { Sid::hideInstrumentNameIfOneInstrument, false, hideInstrumentNameIfOneInstrument, nullptr },
        { Sid::swingRatio, false, swingBox, nullptr },
        { Sid::autoplaceVerticalAlignRange, false, autoplaceVerticalAlignRange, resetAutoplaceVerticalAlignRange },
        { Sid::minVerticalDistance, false, minVerticalDistance, resetMinVerticalDistance },
        // Page
        { Sid::staffUpperBorder, false, staffUpperBorder, resetStaffUpperBorder },
        { Sid::staffLowerBorder, false, staffLowerBorder, resetStaffLowerBorder },
        { Sid::enableVerticalSpread, false, enableVerticalSpread, nullptr },
        { Sid::spreadSystem, false, spreadSystem, resetSpreadSystem },
        { Sid::spreadSquareBracket, false, spreadSquareBracket, resetSpreadSquareBracket },
        { Sid::spreadCurlyBracket, false, spreadCurlyBracket, resetSpreadCurlyBracket },
        { Sid::minSystemSpread, false, minSystemSpread, resetMinSystemSpread },
        { Sid::maxSystemSpread, false, maxSystemSpread, resetMaxSystemSpread },
        { Sid::minStaffSpread, false, minStaffSpread, resetMinStaffSpread },
        { Sid::maxStaffSpread, false, maxStaffSpread, resetMaxStaffSpread },
        { Sid::maxAkkoladeDistance, false, maxAkkoladeDistance, resetMaxAkkoladeDistance },
        { Sid::maxPageFillSpread, false, maxPageFillSpread, resetMaxPageFillSpread },
        { Sid::staffDistance, false, staffDistance, resetStaffDistance },
        { Sid::akkoladeDistance, false, akkoladeDistance, resetAkkoladeDistance },
        { Sid::minSystemDistance, false, minSystemDistance, resetMinSystemDistance },
        { Sid::maxSystemDistance, false, maxSystemDistance, resetMaxSystemDistance },
        { Sid::systemFrameDistance, false, systemFrameDistance, resetSystemFrameDistance },
        { Sid::frameSystemDistance, false, frameSystemDistance, resetFrameSystemDistance },
        { Sid::lastSystemFillLimit, true, lastSystemFillThreshold, resetLastSystemFillThreshold },
        { Sid::genClef, false, genClef, nullptr },
        { Sid::genKeysig, false, genKeysig, nullptr },
        { Sid::genCourtesyClef, false, genCourtesyClef, nullptr },
        { Sid::genCourtesyTimesig, false, genCourtesyTimesig, nullptr },
        { Sid::genCourtesyKeysig, false, genCourtesyKeysig, nullptr },
        // Sizes
        { Sid::smallStaffMag, true, smallStaffSize, resetSmallStaffSize },
        { Sid::smallNoteMag, true, smallNoteSize, resetSmallNoteSize },
        { Sid::graceNoteMag, true, graceNoteSize, resetGraceNoteSize },
        { Sid::smallClefMag, true, smallClefSize, resetSmallClefSize },
        // System
        { Sid::bracketWidth, false, bracketWidth, nullptr },
        { Sid::bracketDistance, false, bracketDistance, nullptr },
        { Sid::akkoladeWidth, false, akkoladeWidth, nullptr },
        { Sid::akkoladeBarDistance, false, akkoladeBarDistance, nullptr },
        { Sid::dividerLeft, false, dividerLeft, nullptr },
        { Sid::dividerLeftSym, false, dividerLeftSym, nullptr },
        { Sid::dividerLeftX, false, dividerLeftX, nullptr },
        { Sid::dividerLeftY, false, dividerLeftY, nullptr },
        { Sid::dividerRight, false, dividerRight, nullptr },
        { Sid::dividerRightSym, false, dividerRightSym, nullptr },
        { Sid::dividerRightX, false, dividerRightX, nullptr },
        { Sid::dividerRightY, false, dividerRightY, nullptr },
        // Clefs
        { Sid::tabClef, false, _tabClefGroup, nullptr },
        // Accidentals
        { Sid::alignAccidentalsLeft, false, accidentalsOctaveColumnsAlignLeft, resetAccidentalsOctaveColumnsAlignLeft },
        { Sid::bracketedAccidentalPadding, false, accidentalsBracketsBadding, resetAccidentalsBracketPadding },
        { Sid::keySigNaturals, false, _keySigNaturalsGroup, nullptr },
        // Measure
        { Sid::minMeasureWidth, false, minMeasureWidth_2, resetMinMeasureWidth },
        { Sid::measureSpacing, false, measureSpacing, resetMeasureSpacing },
        { Sid::minNoteDistance, false, minNoteDistance, resetMinNoteDistance },
        { Sid::barNoteDistance, false, barNoteDistance, resetBarNoteDistance },
        { Sid::noteBarDistance, false, noteBarDistance, resetNoteBarDistance },
        { Sid::barGraceDistance, false, barGraceDistance, resetBarGraceDistance },
        { Sid::barAccidentalDistance, false, barAccidentalDistance, resetBarAccidentalDistance },
        { Sid::clefLeftMargin, false, clefLeftMargin, resetClefLeftMargin },
        { Sid::clefBarlineDistance, false, clefBarlineDistance, resetClefBarlineDistance },
        { Sid::midClefKeyRightMargin, false, clefKeyRightMargin, resetClefKeyRightMargin },
        { Sid::clefKeyDistance, false, clefKeyDistance, resetClefKeyDistance },
        { Sid::clefTimesigDistance, false, clefTimesigDistance, resetClefTimesigDistance },
        { Sid::keysigLeftMargin, false, keysigLeftMargin, resetKeysigLeftMargin },
        { Sid::keyBarlineDistance, false, keyBarlineDistance, resetKeyBarlineDistance },
        { Sid::keyTimesigDistance, false, keyTimesigDistance, resetKeyTimesigDistance },
        { Sid::timesigLeftMargin, false, timesigLeftMargin, resetTimesigLeftMargin },
        { Sid::timesigBarlineDistance, false, timesigBarlineDistance, resetTimesigBarlineDistance },
        { Sid::systemHeaderDistance, false, systemHeaderDistance, resetSystemHeaderDistance },
        { Sid::systemHeaderTimeSigDistance, false, systemHeaderTimeSigDistance, resetSystemHeaderTimeSigDistance },
        { Sid::multiMeasureRestMargin, false, multiMeasureRestMargin, resetMultiMeasureRestMargin },
        { Sid::staffLineWidth, false, staffLineWidth, resetStaffLineWidth },
        // Barlines
        { Sid::repeatBarTips, false, showRepeatBarTips, resetShowRepeatBarTips },
        { Sid::startBarlineSingle, false, showStartBarlineSingle, resetShowStartBarlineSingle },
        { Sid::startBarlineMultiple, false, showStartBarlineMultiple, resetShowStartBarlineMultiple },
        { Sid::scaleBarlines, false, scaleBarlines, resetScaleBarlines },
        { Sid::barWidth, false, barWidth, resetBarWidth },
        { Sid::endBarWidth, false, endBarWidth, resetEndBarWidth },
        { Sid::endBarDistance, false, endBarDistance, resetEndBarDistance },
        { Sid::doubleBarWidth, false, doubleBarWidth, resetDoubleBarWidth },
        { Sid::doubleBarDistance, false, doubleBarDistance, resetDoubleBarDistance },
        { Sid::repeatBarlineDotSeparation, false, repeatBarlineDotSeparation, resetRepeatBarlineDotSeparation },
    };
    // The assignment above replaces the whole list, so the rows of the other pages can be added
    // only after it.
    addHeaderPageRows();
    appendMarkPageWidgets();
    appendChordPageWidgets();
}

// Connects every row's widget and reset button to the mappers, which hand
// the style id on.
void EditStyle::bindStyleWidgets()
{
    const QIcon resetIcon = tableIcon(Icons::editReset);
    for (const StyleWidget& sw : _styleWidgets) {
        const int id = int(sw.idx);
        // The type is recognised by its name. Such a row must hold a combo box, and it is filled
        // here, before its signal is connected, so filling it does not count as a change by the
        // user.
        if (!strcmp(CvStyle::valueType(sw.idx), "Cv::Direction")) {
            fillComboBoxDirection(qobject_cast<QComboBox*>(sw.widget));
        }
        if (sw.reset) {
            sw.reset->setIcon(resetIcon);
            // map() without an argument looks up the sender, so one slot serves all buttons and
            // setMapping supplies the id for each.
            connect(sw.reset, &QToolButton::clicked, _resetMapper, QOverload<>::of(&QSignalMapper::map));
            _resetMapper->setMapping(sw.reset, id);
        }
        // Held as a QObject because a QButtonGroup is not a widget; the casts below then find the
        // signal that fits the class.
        QObject* w = sw.widget;
        auto map = QOverload<>::of(&QSignalMapper::map);
        if (auto sb = qobject_cast<QSpinBox*>(w)) {
            // QOverload names the signature wanted, which is needed where a signal exists in
            // several forms.
            connect(sb, QOverload<int>::of(&QSpinBox::valueChanged), _valueMapper, map);
        } else if (auto db = qobject_cast<QDoubleSpinBox*>(w)) {
            connect(db, QOverload<double>::of(&QDoubleSpinBox::valueChanged), _valueMapper, map);
        } else if (auto cb = qobject_cast<QComboBox*>(w)) {
            connect(cb, QOverload<int>::of(&QComboBox::currentIndexChanged), _valueMapper, map);
        } else if (auto rb = qobject_cast<QRadioButton*>(w)) {
            connect(rb, &QRadioButton::toggled, _valueMapper, map);
        } else if (auto gb = qobject_cast<QGroupBox*>(w)) {
            // A group box emits toggled only when it is checkable, so a box used as a row's widget
            // has to be.
            connect(gb, &QGroupBox::toggled, _valueMapper, map);
        } else if (auto ch = qobject_cast<QCheckBox*>(w)) {
            connect(ch, &QCheckBox::stateChanged, _valueMapper, map);
        } else if (auto te = qobject_cast<QTextEdit*>(w)) {
            connect(te, &QTextEdit::textChanged, _valueMapper, map);
        } else if (auto bg = qobject_cast<QButtonGroup*>(w)) {
            // idClicked comes from a user's click only; checking a button of the group from code
            // does not send it.
            connect(bg, &QButtonGroup::idClicked, _valueMapper, map);
        } else if (auto as = qobject_cast<AlignSelect*>(w)) {
            connect(as, &AlignSelect::alignChanged, _valueMapper, map);
        } else if (auto os = qobject_cast<OffsetSelect*>(w)) {
            connect(os, &OffsetSelect::offsetChanged, _valueMapper, map);
        } else {
            // qFatal ends the program, so a row with a new kind of widget needs its own branch
            // above before the dialog can open.
            qFatal("unhandled gui widget type %s valueType %s", w->metaObject()->className(),
                   CvStyle::valueName(sw.idx));
        }
        // A sender has one mapping, and a later one replaces it: a widget placed in two rows would
        // report only the last id. For staffDistance, a new number in the spin box calls map(),
        // which hands int(Sid::staffDistance) to valueChanged.
        _valueMapper->setMapping(w, id);
    }
}

// Searches the rows from the start and returns the first match. The reference points into
// _styleWidgets, so it must not be kept across a rebuild of the list. An id without a row ends the
// program instead of returning.
const StyleWidget& EditStyle::styleWidget(Sid idx) const
{
    for (const StyleWidget& sw : _styleWidgets) {
        if (sw.idx == idx) {
            return sw;
        }
    }
    qFatal("no style widget for %s", CvStyle::valueName(idx));
}

void EditStyle::buttonClicked(QAbstractButton* b)
{
    switch (buttonBox->standardButton(b)) {
    case QDialogButtonBox::Ok:
        accept();
        break;
    case QDialogButtonBox::Cancel:
        reject();
        break;
    // standardButton gives NoButton for the button added in the constructor, so it ends up here
    // and is told by its pointer.
    default:
        if (b == _buttonApplyToAllParts) {
            applyToAllParts();
        }
        break;
    }
}

void EditStyle::accept()
{
    // Ends the command that showEvent opened, before the dialog closes.
    _score->endCmd(false);
    QDialog::accept();
}

void EditStyle::reject()
{
    // Escape and the window's close button also come through reject in a QDialog, so the command
    // is ended on those ways out too.
    _score->endCmd(true);
    QDialog::reject();
}

void EditStyle::showEvent(QShowEvent* ev)
{
    // Done once, on the first showing. setWidget moves the page stack out of its old parent into
    // the scroll area, which owns it from then on.
    if (_isTooBig && !_hasPageScrollArea) {
        _pageScrollArea = new QScrollArea(splitter);
        _pageScrollArea->setWidget(pageStack);
        _pageScrollArea->setWidgetResizable(true);
        _hasPageScrollArea = true;
    }
    // The widgets are loaded before startCmd, so the command begins with the dialog already
    // showing the score's values.
    setValues();
    setHeaderFooterToolTip();
    pageList->setFocus();
    _score->startCmd();
    // The style is copied from a part to all the parts, so the button is off when the dialog edits
    // the master score.
    _buttonApplyToAllParts->setEnabled(!_score->isMaster());
    // Counts for one visit only; left set, it would make a later applyToAllParts reset the parts
    // instead of copying the style.
    _resetAllDone = false;
    AbstractDialog::showEvent(ev);
}

void EditStyle::hideEvent(QHideEvent* ev)
{
    // Runs however the dialog was closed, so the size and place are kept after Cancel as well.
    WindowGeometry::save(this);
    AbstractDialog::hideEvent(ev);
}

// retranslateUi covers what the form itself defines; texts set from code have to be given again
// afterwards.
void EditStyle::retranslate()
{
    retranslateUi(this);
    _buttonApplyToAllParts->setText(tr("Apply to all Parts"));
    // Changing the text in place keeps the item's index and the current choice; clearing and
    // refilling the list would emit index changes and so reach valueChanged.
    autoplaceVerticalAlignRange->setItemText(0, tr("Segment"));
    autoplaceVerticalAlignRange->setItemText(1, tr("Measure"));
    autoplaceVerticalAlignRange->setItemText(2, tr("System"));
    retranslateHeaderPages();
    retranslateMarkPages();
    retranslateChordPages();
    retranslateTextStylesPage();
}

// Every part gets the style of this one, or the default style when all
// styles were reset during this visit.
void EditStyle::applyToAllParts()
{
    for (Excerpt* e : _score->masterScore()->excerpts()) {
        Score* p = e->partScore();
        // An excerpt can be without a score of its own and is then passed over.
        if (!p) {
            continue;
        }
        if (_resetAllDone) {
            resetStyle(p);
        } else {
            // Goes through undo instead of writing into the part's style directly, so the change
            // is recorded as a command object.
            p->undo(new ChangeStyle(p, _score->style()));
        }
        p->update(true);
    }
}

// The main window keeps one style dialog and points it at the current
// score each time.
void Cantovia::showStyleDialog(Element* e)
{
    if (!cs) {
        return;
    }
    // Built on the first call only and owned by the main window; later calls have to pass the
    // score on, because cs may have changed since.
    if (!_styleDlg) {
        _styleDlg = new EditStyle(cs, this);
    } else {
        _styleDlg->setScore(cs);
    }
    // The page for the element is chosen before the dialog shows, and also when it is already
    // open.
    if (e) {
        _styleDlg->gotoElement(e);
    }
    // exec() runs its own event loop and returns once the dialog closes, so a dialog that is
    // already visible is only brought to the front.
    if (_styleDlg->isVisible()) {
        _styleDlg->raise();
        _styleDlg->activateWindow();
    } else {
        _styleDlg->exec();
    }
}

}  // namespace Cv
