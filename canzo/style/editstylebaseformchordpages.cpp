// The style dialog's pages for figured bass, chord symbols and fretboard
// diagrams. The figured-bass font list, the chord style choice and the
// voicing lists get their items and behaviour from the dialog.

#include "editstylebaseform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/namedwidget.h"
#include "inspector/voicingselect.h"

namespace Cv {

// Builds three pages in turn, each a group box from pageGroup() filled with labelled controls that
// are stored in members. Local lambdas make the repeated rows and capture by reference, so those
// that use box, g or r act on whatever these hold at the moment of the call. The three variables
// are reused by later pages, which makes the order of the blocks matter: a lambda called after its
// page is done would pick up another page's box or row. The fretboard page also queues accessible
// names in formTexts.
void EditStyleBaseForm::setupChordPages()
{
    int r = 0;

    // Figured Bass: no reset buttons
    QGroupBox* box = groupBox_figuredBass
        = pageGroup(PageFiguredBass, "groupBox_figuredBass", QT_TRANSLATE_NOOP("EditStyleBase", "Figured Bass"));
    auto fbLayout = new QVBoxLayout(box);
    auto g = new QGridLayout();
    // The box already has fbLayout as its layout, so the grid is created without a parent and
    // nested; addLayout() takes ownership. The radio groups are stacked below it later.
    fbLayout->addLayout(g);
    comboFBFont = listBox(box, "comboFBFont");
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Font:"), comboFBFont);
    doubleSpinFBSize = lengthBox(box, "doubleSpinFBSize", 5.0, 99.99, 1.0, 1, false);
    // Set after lengthBox(), so it replaces any suffix given there. The literal is not marked for
    // translation and the unit reads the same in every language.
    doubleSpinFBSize->setSuffix(QStringLiteral("pt"));
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Size:"), doubleSpinFBSize);
    doubleSpinFBVertPos = lengthBox(box, "doubleSpinFBVertPos", -25.0, 25.0, 0.5, 2);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Vertical position:"), doubleSpinFBVertPos);
    QLabel* caption = label(box, QT_TRANSLATE_NOOP("EditStyleBase", "from top of staff"));
    caption->setObjectName("label_98");
    // addRow() has already moved r on, so r - 1 is the row just filled. Font, size and position
    // take rows 0, 1 and 2 and leave r at 3; this caption therefore lands in row 2, to the right
    // of its box.
    g->addWidget(caption, r - 1, 2);
    spinFBLineHeight = percentBox(box, "spinFBLineHeight", 1, 500);
    // One step takes 100 to 110. Near the limit the spin box stops at its maximum, so 495 goes to
    // 500.
    spinFBLineHeight->setSingleStep(10);
    addRow(g, r, QT_TRANSLATE_NOOP("EditStyleBase", "Line height:"), spinFBLineHeight);
    caption = label(box, QT_TRANSLATE_NOOP("EditStyleBase", "of font height"));
    caption->setObjectName("label_99");
    g->addWidget(caption, r - 1, 2);
    // Group and buttons are passed by address because the members are still unset and the lambda
    // fills them in. Each pair gets its own group as parent, which keeps alignment and style
    // independent of each other. Since box is read at call time, the calls must come before box
    // moves on to the next page.
    auto radioGroup = [&](QGroupBox** group, const char* name, const char* title, QRadioButton** first,
                          const char* firstName, const char* firstText, QRadioButton** second,
                          const char* secondName, const char* secondText) {
        *group = titled<QGroupBox>(box, name, title);
        auto l = new QHBoxLayout(*group);
        *first = titled<QRadioButton>(*group, firstName, firstText);
        *second = titled<QRadioButton>(*group, secondName, secondText);
        l->addWidget(*first);
        l->addWidget(*second);
        l->addStretch();
        fbLayout->addWidget(*group);
    };
    radioGroup(&groupFBAlign, "groupFBAlign", QT_TRANSLATE_NOOP("EditStyleBase", "Alignment"), &radioFBTop,
               "radioFBTop", QT_TRANSLATE_NOOP("EditStyleBase", "Top"), &radioFBBottom, "radioFBBottom",
               QT_TRANSLATE_NOOP("EditStyleBase", "Bottom"));
    radioGroup(&groupFBStyle, "groupFBStyle", QT_TRANSLATE_NOOP("EditStyleBase", "Style"), &radioFBModern,
               "radioFBModern", QT_TRANSLATE_NOOP("EditStyleBase", "Modern"), &radioFBHistoric, "radioFBHistoric",
               QT_TRANSLATE_NOOP("EditStyleBase", "Historic"));

    // Chord Symbols: four groups in a frameless scroll area
    box = groupBox_chordSymbols
        = pageGroup(PageChordSymbols, "groupBox_chordSymbols", QT_TRANSLATE_NOOP("EditStyleBase", "Chord Symbols"),
                    true);
    auto outer = new QVBoxLayout(box);
    scrollArea_chordSymbols = namedWidget<QScrollArea>(box, "scrollArea_chordSymbols");
    scrollArea_chordSymbols->setFrameShape(QFrame::NoFrame);
    // Lets the contents follow the size of the viewport, so the groups widen with the dialog and
    // scroll bars appear once the minimum size no longer fits.
    scrollArea_chordSymbols->setWidgetResizable(true);
    outer->addWidget(scrollArea_chordSymbols);
    auto contents = new QWidget();
    auto cg = new QGridLayout(contents);
    // Takes ownership of contents, which was made without a parent. Qt needs the layout to be
    // installed before this call; adding groups to cg afterwards is fine.
    scrollArea_chordSymbols->setWidget(contents);

    harmonyAppearance
        = titled<QGroupBox>(contents, "harmonyAppearance", QT_TRANSLATE_NOOP("EditStyleBase", "Appearance"));
    auto ag = new QGridLayout(harmonyAppearance);
    // Appearance spans all three columns of row 0. Below it, Positioning holds column 0 over rows
    // 1 to 3, while columns 1 and 2 stack Play, the capo row and a spacer.
    cg->addWidget(harmonyAppearance, 0, 0, 1, 3);

    harmonyStyle = titled<QGroupBox>(harmonyAppearance, "harmonyStyle", QT_TRANSLATE_NOOP("EditStyleBase", "Style"));
    auto sl = new QHBoxLayout(harmonyStyle);
    chordsStandard = titled<QRadioButton>(harmonyStyle, "chordsStandard", QT_TRANSLATE_NOOP("EditStyleBase", "Standard"));
    chordsJazz = titled<QRadioButton>(harmonyStyle, "chordsJazz", QT_TRANSLATE_NOOP("EditStyleBase", "Jazz"));
    chordsCustom = titled<QRadioButton>(harmonyStyle, "chordsCustom", QT_TRANSLATE_NOOP("EditStyleBase", "Custom"));
    // One wrapper for the file name, its button and the XML check box, so the three can be hidden
    // or disabled with a single call.
    chordDescriptionGroup = namedWidget<QWidget>(harmonyStyle, "chordDescriptionGroup");
    auto dl = new QHBoxLayout(chordDescriptionGroup);
    // Without this the wrapper's own margins would add to those of harmonyStyle and set its
    // controls apart from the radio buttons.
    dl->setContentsMargins(0, 0, 0, 0);
    chordDescriptionFile = namedWidget<QLineEdit>(chordDescriptionGroup, "chordDescriptionFile");
    chordDescriptionFileButton = namedWidget<QToolButton>(chordDescriptionGroup, "chordDescriptionFileButton");
    chordsXmlFile = titled<QCheckBox>(chordDescriptionGroup, "chordsXmlFile", QT_TRANSLATE_NOOP("EditStyleBase", "Load XML"));
    dl->addWidget(chordDescriptionFile);
    dl->addWidget(chordDescriptionFileButton);
    dl->addWidget(chordsXmlFile);
    // A braced list in a range-based for needs a single element type. chordDescriptionGroup is a
    // plain QWidget*, so the radio buttons are cast up to match it; otherwise the type could not
    // be deduced.
    for (QWidget* w : { static_cast<QWidget*>(chordsStandard), static_cast<QWidget*>(chordsJazz),
                        static_cast<QWidget*>(chordsCustom), chordDescriptionGroup }) {
        sl->addWidget(w);
    }
    ag->addWidget(harmonyStyle, 0, 0, 1, 6);

    // two label-widget-reset triples per row
    auto triple = [&](int row, int col, const char* text, const char* labelName, QDoubleSpinBox* w,
                      QToolButton** reset, const char* resetName) {
        // The caller creates w and passes it in, while the reset button is made here and written
        // back through its address. The text is used for the label and again for resetButton(), so
        // changing it affects both.
        QLabel* l = label(harmonyAppearance, text, w);
        l->setObjectName(labelName);
        ag->addWidget(l, row, col);
        ag->addWidget(w, row, col + 1);
        *reset = resetButton(harmonyAppearance, resetName, text);
        ag->addWidget(*reset, row, col + 2);
    };
    extensionMag = lengthBox(harmonyAppearance, "extensionMag", 0.0, 99.99, 0.1, 2, false);
    // Column 0 starts the left triple and column 3 the right one: (1, 0) fills cells 0 to 2 of row
    // 1, and (1, 3) fills cells 3 to 5. That is why the group boxes in this grid span six columns.
    triple(1, 0, QT_TRANSLATE_NOOP("EditStyleBase", "Extension scaling:"), "labelExtensionMag", extensionMag,
           &resetExtensionMag, "resetExtensionMag");
    extensionAdjust = lengthBox(harmonyAppearance, "extensionAdjust", -99.99, 99.99, 1.0, 2, false);
    triple(2, 0, QT_TRANSLATE_NOOP("EditStyleBase", "Extension vertical offset:"), "labelExtensionAdjust",
           extensionAdjust, &resetExtensionAdjust, "resetExtensionAdjust");
    modifierMag = lengthBox(harmonyAppearance, "modifierMag", 0.0, 99.99, 0.1, 2, false);
    triple(1, 3, QT_TRANSLATE_NOOP("EditStyleBase", "Modifier scaling:"), "labelModifierMag", modifierMag,
           &resetModifierMag, "resetModifierMag");
    modifierAdjust = lengthBox(harmonyAppearance, "modifierAdjust", -99.99, 99.99, 1.0, 2, false);
    triple(2, 3, QT_TRANSLATE_NOOP("EditStyleBase", "Modifier vertical offset:"), "labelModifierAdjust",
           modifierAdjust, &resetModifierAdjust, "resetModifierAdjust");

    harmonySpelling
        = titled<QGroupBox>(harmonyAppearance, "harmonySpelling", QT_TRANSLATE_NOOP("EditStyleBase", "Spelling"));
    auto spl = new QHBoxLayout(harmonySpelling);
    struct Spelling {
        // Address of the member and not its value: the table is built before the buttons exist, so
        // the loop needs a place to store each new one.
        QRadioButton** button;
        const char* name;
        const char* text;
        // Sample of the resulting note names. It is set directly as the tooltip and not queued in
        // formTexts, so it is the same in every language; fromUtf8() expects it in UTF-8.
        const char* tip;
    };
    const Spelling spellings[] = {
        { &useStandardNoteNames, "useStandardNoteNames", QT_TRANSLATE_NOOP("EditStyleBase", "Standard"),
          "A, B♭, B, C, C♯, …" },
        { &useGermanNoteNames, "useGermanNoteNames", QT_TRANSLATE_NOOP("EditStyleBase", "German"),
          "A, B♭, H, C, C♯, …" },
        { &useFullGermanNoteNames, "useFullGermanNoteNames", QT_TRANSLATE_NOOP("EditStyleBase", "Full German"),
          "A, B, H, C, Cis, …" },
        { &useSolfeggioNoteNames, "useSolfeggioNoteNames", QT_TRANSLATE_NOOP("EditStyleBase", "Solfeggio"),
          "Do, Do♯, Re♭, Re, …" },
        { &useFrenchNoteNames, "useFrenchNoteNames", QT_TRANSLATE_NOOP("EditStyleBase", "French"),
          "Do, Do♯, Ré♭, Ré, …" },
    };
    // Buttons are created and laid out in table order, so moving a row moves its button. The
    // common parent harmonySpelling makes the whole set exclusive.
    for (const Spelling& s : spellings) {
        *s.button = titled<QRadioButton>(harmonySpelling, s.name, s.text);
        (*s.button)->setToolTip(QString::fromUtf8(s.tip));
        spl->addWidget(*s.button);
    }
    ag->addWidget(harmonySpelling, 3, 0, 1, 6);

    automaticCapitalization = titled<QGroupBox>(harmonyAppearance, "automaticCapitalization",
                                                QT_TRANSLATE_NOOP("EditStyleBase", "Automatic Capitalization"));
    // A checkable QGroupBox disables its children while it is unchecked, so the title works as a
    // master switch for the three options. Their own check marks are kept meanwhile.
    automaticCapitalization->setCheckable(true);
    auto capl = new QHBoxLayout(automaticCapitalization);
    lowerCaseMinorChords = titled<QCheckBox>(automaticCapitalization, "lowerCaseMinorChords",
                                             QT_TRANSLATE_NOOP("EditStyleBase", "Lower case minor chords"));
    lowerCaseBassNotes = titled<QCheckBox>(automaticCapitalization, "lowerCaseBassNotes",
                                           QT_TRANSLATE_NOOP("EditStyleBase", "Lower case bass notes"));
    allCapsNoteNames = titled<QCheckBox>(automaticCapitalization, "allCapsNoteNames",
                                         QT_TRANSLATE_NOOP("EditStyleBase", "All caps note names"));
    for (QCheckBox* c : { lowerCaseMinorChords, lowerCaseBassNotes, allCapsNoteNames }) {
        capl->addWidget(c);
    }
    ag->addWidget(automaticCapitalization, 4, 0, 1, 6);

    harmonyPositioning
        = titled<QGroupBox>(contents, "harmonyPositioning", QT_TRANSLATE_NOOP("EditStyleBase", "Positioning"));
    auto pg = new QGridLayout(harmonyPositioning);
    // positionRow() reads and advances r by reference, so the count left by the figured-bass page
    // is cleared first. The five calls below then fill rows 0 to 4.
    r = 0;
    auto positionRow = [&](QDoubleSpinBox* w, const char* labelName, const char* text, QToolButton** reset,
                           const char* resetName) {
        QLabel* l = label(harmonyPositioning, text, w);
        l->setObjectName(labelName);
        pg->addWidget(l, r, 0);
        pg->addWidget(w, r, 1);
        // A null reset leaves column 2 empty and resetName unused, so both may be null, as in the
        // first three calls. The test has to precede the write through the pointer.
        if (reset) {
            // a plain reset: "…", neither tooltip nor accessible name
            *reset = namedWidget<QToolButton>(harmonyPositioning, resetName);
            (*reset)->setText(QString::fromUtf8("…"));
            pg->addWidget(*reset, r, 2);
        }
        ++r;
    };
    harmonyFretDist = lengthBox(harmonyPositioning, "harmonyFretDist", -10000.0, 10000.0, 0.5, 2);
    positionRow(harmonyFretDist, "label_79", QT_TRANSLATE_NOOP("EditStyleBase", "Distance to fretboard diagram:"),
                nullptr, nullptr);
    minHarmonyDistance = lengthBox(harmonyPositioning, "minHarmonyDistance", -50.0, 10.0, 0.1, 2);
    positionRow(minHarmonyDistance, "label_1001", QT_TRANSLATE_NOOP("EditStyleBase", "Minimum chord spacing:"),
                nullptr, nullptr);
    maxHarmonyBarDistance = lengthBox(harmonyPositioning, "maxHarmonyBarDistance", -50.0, 50.0, 0.5, 2);
    positionRow(maxHarmonyBarDistance, "label_1002", QT_TRANSLATE_NOOP("EditStyleBase", "Maximum barline distance:"),
                nullptr, nullptr);
    maxChordShiftAbove = lengthBox(harmonyPositioning, "maxChordShiftAbove", 0.0, 99.99, 0.5, 2);
    positionRow(maxChordShiftAbove, "label_123", QT_TRANSLATE_NOOP("EditStyleBase", "Maximum shift above:"),
                &resetMaxChordShiftAbove, "resetMaxChordShiftAbove");
    maxChordShiftBelow = lengthBox(harmonyPositioning, "maxChordShiftBelow", 0.0, 99.99, 0.5, 2);
    positionRow(maxChordShiftBelow, "label_146", QT_TRANSLATE_NOOP("EditStyleBase", "Maximum shift below:"),
                &resetMaxChordShiftBelow, "resetMaxChordShiftBelow");
    cg->addWidget(harmonyPositioning, 1, 0, 3, 1);

    harmonyPlay = titled<QGroupBox>(contents, "harmonyPlay", QT_TRANSLATE_NOOP("EditStyleBase", "Play"));
    // Unchecking Play disables the voicing selector inside it, by the same group box behaviour as
    // for the capitalization options.
    harmonyPlay->setCheckable(true);
    auto playLayout = new QVBoxLayout(harmonyPlay);
    voicingSelectWidget = namedWidget<VoicingSelect>(harmonyPlay, "voicingSelectWidget");
    playLayout->addWidget(voicingSelectWidget);
    cg->addWidget(harmonyPlay, 1, 1, 1, 2);

    capoPosition = namedWidget<QSpinBox>(contents, "capoPosition");
    // QSpinBox clamps what it is given, so setValue(12) would quietly show 11.
    capoPosition->setRange(0, 11);
    QLabel* capoLabel = label(contents, QT_TRANSLATE_NOOP("EditStyleBase", "Capo fret position:"), capoPosition);
    capoLabel->setObjectName("label_60");
    cg->addWidget(capoLabel, 2, 1);
    cg->addWidget(capoPosition, 2, 2);
    // Absorbs the height that Positioning needs beyond Play and the capo row, which would
    // otherwise be spread between those rows. The layout owns the item.
    cg->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 1);

    // Fretboard Diagrams: no resets but the two shifts
    box = groupBox_fretboardDiagrams = pageGroup(PageFretboardDiagrams, "groupBox_fretboardDiagrams",
                                                 QT_TRANSLATE_NOOP("EditStyleBase", "Fretboard Diagrams"));
    box->setBaseSize(710, 316);
    g = new QGridLayout(box);
    // Restarts the rows for the new grid in g. The lambdas below use both variables by reference,
    // so neither may be reassigned while this page is being filled, apart from stepping r.
    r = 0;
    auto accessible = [this](QWidget* w, const char* name) {
        formTexts.push_back({ w, FormText::AccessibleName, name });
    };
    auto fretRow = [&](QWidget* w, const char* labelName, const char* text) {
        // Leaves r alone, so the caller can still put more into the same row and must advance r
        // itself. Forgetting that would place the next label and widget in the same cells as
        // these.
        QLabel* l = label(box, text, w);
        l->setObjectName(labelName);
        g->addWidget(l, r, 0);
        g->addWidget(w, r, 1);
        return l;
    };
    fretY = lengthBox(box, "fretY", -10.0, 10.0, 0.5, 2);
    fretRow(fretY, "label_602", QT_TRANSLATE_NOOP("EditStyleBase", "Default vertical position:"));
    accessible(fretY, QT_TRANSLATE_NOOP("EditStyleBase", "Default vertical position"));
    ++r;
    fretMag = lengthBox(box, "fretMag", 0.1, 99.99, 0.2, 2, false);
    fretRow(fretMag, "label_5", QT_TRANSLATE_NOOP("EditStyleBase", "Scale:"));
    accessible(fretMag, QT_TRANSLATE_NOOP("EditStyleBase", "Scale"));
    ++r;
    // Both sit directly in box and are its only radio buttons, so they exclude each other. Another
    // set on this page would need a parent of its own, or it would join this one.
    radioFretNumRight = titled<QRadioButton>(box, "radioFretNumRight", QT_TRANSLATE_NOOP("EditStyleBase", "Right"));
    radioFretNumLeft = titled<QRadioButton>(box, "radioFretNumLeft", QT_TRANSLATE_NOOP("EditStyleBase", "Left"));
    {
        QLabel* l = label(box, QT_TRANSLATE_NOOP("EditStyleBase", "Fret number position:"), radioFretNumRight);
        l->setObjectName("label_6011");
        g->addWidget(l, r, 0);
        // fretRow() places a single widget, whereas this row holds two. The nested layout covers
        // columns 1 to 3, and its stretch keeps the buttons together at the left.
        auto rl = new QHBoxLayout();
        rl->addWidget(radioFretNumRight);
        rl->addWidget(radioFretNumLeft);
        rl->addStretch();
        g->addLayout(rl, r, 1, 1, 3);
        ++r;
    }
    fretNumMag = percentBox(box, "fretNumMag", 0, 500);
    fretNumMag->setSingleStep(10);
    fretRow(fretNumMag, "label_601", QT_TRANSLATE_NOOP("EditStyleBase", "Fret number font size:"));
    accessible(fretNumMag, QT_TRANSLATE_NOOP("EditStyleBase", "Fret number font size"));
    ++r;
    barreLineWidth = lengthBox(box, "barreLineWidth", 0.1, 1.0, 0.1, 2, false);
    QLabel* barreLabel = fretRow(barreLineWidth, "label_2", QT_TRANSLATE_NOOP("EditStyleBase", "Barre line thickness:"));
    accessible(barreLabel, QT_TRANSLATE_NOOP("EditStyleBase", "Barre line thickness"));
    ++r;
    fretDotSize = lengthBox(box, "fretDotSize", 0.1, 5.0, 0.1, 2, false);
    fretRow(fretDotSize, "label_17", QT_TRANSLATE_NOOP("EditStyleBase", "Relative dot size:"));
    accessible(fretDotSize, QT_TRANSLATE_NOOP("EditStyleBase", "Relative dot size"));
    ++r;
    fretStringSpacing = lengthBox(box, "fretStringSpacing", 0.1, 2.0, 0.1, 2);
    fretRow(fretStringSpacing, "label_54", QT_TRANSLATE_NOOP("EditStyleBase", "String spacing:"));
    accessible(fretStringSpacing, QT_TRANSLATE_NOOP("EditStyleBase", "String spacing"));
    ++r;
    fretFretSpacing = lengthBox(box, "fretFretSpacing", 0.1, 2.0, 0.1, 2);
    fretRow(fretFretSpacing, "label_90", QT_TRANSLATE_NOOP("EditStyleBase", "Fret spacing:"));
    accessible(fretFretSpacing, QT_TRANSLATE_NOOP("EditStyleBase", "Fret spacing"));
    ++r;
    auto shiftRow = [&](QDoubleSpinBox** w, const char* name, const char* labelName, const char* text,
                        QToolButton** reset, const char* resetName) {
        *w = lengthBox(box, name, 0.0, 99.99, 0.5, 2);
        // Label and box go in first, the reset joins them in column 2 of the same row, and only
        // then does r move on. Rows 0 to 7 are taken by this point, so the two calls fill rows 8
        // and 9.
        fretRow(*w, labelName, text);
        *reset = namedWidget<QToolButton>(box, resetName);
        (*reset)->setText(QString::fromUtf8("…"));
        g->addWidget(*reset, r, 2);
        ++r;
    };
    shiftRow(&maxFretShiftAbove, "maxFretShiftAbove", "label_119",
             QT_TRANSLATE_NOOP("EditStyleBase", "Maximum shift above:"), &resetMaxFretShiftAbove,
             "resetMaxFretShiftAbove");
    shiftRow(&maxFretShiftBelow, "maxFretShiftBelow", "label_145",
             QT_TRANSLATE_NOOP("EditStyleBase", "Maximum shift below:"), &resetMaxFretShiftBelow,
             "resetMaxFretShiftBelow");
}

}  // namespace Cv
