/*
 * Declares the widgets of the style dialog as members of a form class that the dialog inherits,
 * along with the helpers that create them. setupUi fills the members and leaves the widgets under
 * the dialog it is given; until then the widget pointers are null. From there on the dialog reads
 * and writes the widgets directly, while the form itself keeps just the list of texts to apply
 * again. Texts pass from the helpers into formTexts and from there, through retranslateUi, to the
 * widgets.
 */
#ifndef CV_EDITSTYLEBASEFORM_H
#define CV_EDITSTYLEBASEFORM_H

// The widgets of the style dialog: the page list beside the stack of the 35
// pages, the bottom row of buttons, and the editing widgets of the pages
// built so far. The frame is set up in editstylebaseform.cpp, each group of
// pages in a source of its own.

#include <vector>

// Names are enough here because the class holds pointers to these types. A source that creates a
// widget or calls its methods has to include the widget's own header.
class QCheckBox;
class QComboBox;
class QDialog;
class QDialogButtonBox;
class QDoubleSpinBox;
class QFontComboBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QSplitter;
class QStackedWidget;
class QTableWidget;
class QTextEdit;
class QToolButton;
class QWidget;

namespace Rir {
// Declared inside its own namespace; the same line within Cv would introduce a different,
// unrelated class.
class ColorLabel;
}

namespace Cv {

class AlignSelect;
class FontStyleSelect;
class OffsetSelect;
class VoicingSelect;

// EditStyle takes this class as its second base beside AbstractDialog, so its code names the
// widgets like members of its own. The class is neither a QObject nor a widget: it can have no
// signals or slots, and those that serve these widgets belong to EditStyle. It also declares no
// destructor, since the widgets are deleted through Qt's tree of parents. The members are public,
// which lets the page table in editstylebaseform.cpp and EditStyle::PageMember form pointers to
// them.
class EditStyleBaseForm
{
public:
    // Comes before every use of a widget member. The dialog passed in becomes the ancestor of the
    // frame's widgets, gets the main layout and is searched for slots to connect by name.
    void setupUi(QDialog* dialog);
    // Sets the window title, the page names and the recorded texts in the current language.
    // setupUi calls it once; a later change of language needs a further call.
    void retranslateUi(QDialog* dialog);

    // frame
    QGridLayout* gridLayout = nullptr;
    // Parent of both the page list and the page stack, so the user can shift the border between
    // them.
    QSplitter* splitter = nullptr;
    // The current row selects the page: setupUi connects the row change to the stack's index. The
    // items are created empty and get their names from retranslateUi.
    QListWidget* pageList = nullptr;
    // Holds the pages at the same indexes as their rows in pageList. A page added here without a
    // list item would shift the two against each other.
    QStackedWidget* pageStack = nullptr;
    // A layout, not a widget, so it cannot be hidden as a whole; gridLayout owns it and places it
    // below the splitter.
    QHBoxLayout* bottomRow = nullptr;
    // Its object name is part of the slot name on_buttonTogglePagelist_clicked in EditStyle.
    // Renaming one without the other breaks the automatic connection.
    QPushButton* buttonTogglePagelist = nullptr;
    // Also connected by object name, to on_resetStylesButton_clicked. It stands outside the pages
    // and so stays in view whichever page is shown.
    QPushButton* resetStylesButton = nullptr;
    // Has the standard buttons Ok and Cancel. EditStyle overrides accept and reject, which give
    // these two outcomes their effect on the score.
    QDialogButtonBox* buttonBox = nullptr;

    // the pages, in the order of the list
    QWidget* PageScore = nullptr;
    // These members are plain containers created by the loop in setupUi. The order on screen comes
    // from the table pageEntries, not from the order of declaration, so a new page needs a member
    // here and an entry there.
    QWidget* PagePage = nullptr;
    QWidget* PageSizes = nullptr;
    QWidget* PageHeaderFooter = nullptr;
    QWidget* PageMeasureNumbers = nullptr;
    QWidget* PageSystem = nullptr;
    QWidget* PageClefs = nullptr;
    QWidget* PageAccidentals = nullptr;
    QWidget* PageMeasure = nullptr;
    QWidget* PageBarlines = nullptr;
    QWidget* PageNotes = nullptr;
    QWidget* PageBeams = nullptr;
    QWidget* PageTuplets = nullptr;
    QWidget* PageArpeggios = nullptr;
    QWidget* PageSlursTies = nullptr;
    QWidget* PageHairpins = nullptr;
    QWidget* PageVolta = nullptr;
    QWidget* PageOttava = nullptr;
    QWidget* PagePedal = nullptr;
    QWidget* PageTrill = nullptr;
    QWidget* PageVibrato = nullptr;
    QWidget* PageBend = nullptr;
    QWidget* PageTextLine = nullptr;
    QWidget* PageSystemTextLine = nullptr;
    QWidget* PageArticulationsOrnaments = nullptr;
    QWidget* PageFermatas = nullptr;
    QWidget* PageStaffText = nullptr;
    QWidget* PageTempoText = nullptr;
    QWidget* PageLyrics = nullptr;
    QWidget* PageDynamics = nullptr;
    QWidget* PageRehearsalMarks = nullptr;
    QWidget* PageFiguredBass = nullptr;
    QWidget* PageChordSymbols = nullptr;
    QWidget* PageFretboardDiagrams = nullptr;
    // The last entry of the table, at row 34 when counting from 0. It differs from the other pages
    // in that its widgets edit whichever text style is selected in a list of its own.
    QWidget* PageTextStyles = nullptr;

    // page "Score"
    QGroupBox* groupBox_score = nullptr;
    QComboBox* musicalSymbolFont = nullptr;
    // The controls of this page that have no reset member beside them can return to their defaults
    // only through a wider reset, such as the button in the bottom row.
    QCheckBox* optimizeStyleCheckbox = nullptr;
    QComboBox* musicalTextFont = nullptr;
    // EditStyle has a slot of its own for this setting, concertPitchToggled, besides the general
    // valueChanged.
    QCheckBox* concertPitch = nullptr;
    QGroupBox* multiMeasureRests = nullptr;
    QSpinBox* minEmptyMeasures = nullptr;
    // Not the box of the page "Measure", which is minMeasureWidth_2. The reset members tell them
    // apart as well: resetMinMMRestWidth belongs to this one and resetMinMeasureWidth to the
    // other.
    QDoubleSpinBox* minMeasureWidth = nullptr;
    QToolButton* resetMinMMRestWidth = nullptr;
    QDoubleSpinBox* mmRestNumberPos = nullptr;
    QToolButton* resetMMRestNumberPos = nullptr;
    QGroupBox* enableIndentationOnFirstSystem = nullptr;
    QDoubleSpinBox* indentationValue = nullptr;
    QToolButton* resetFirstSystemIndentation = nullptr;
    QGroupBox* hideEmptyStaves = nullptr;
    QCheckBox* dontHideStavesInFirstSystem = nullptr;
    QCheckBox* alwaysShowBrackets = nullptr;
    QCheckBox* crossMeasureValues = nullptr;
    QCheckBox* hideInstrumentNameIfOneInstrument = nullptr;
    QGroupBox* swingSettings = nullptr;
    // One choice spread over three radio buttons, with the number in swingBox beside it. EditStyle
    // keeps no QButtonGroup member for them, unlike for the clef, key signature, figured bass and
    // fret number choices; setSwingParams is its slot for swing.
    QRadioButton* swingOff = nullptr;
    QRadioButton* swingEighth = nullptr;
    QRadioButton* swingSixteenth = nullptr;
    QSpinBox* swingBox = nullptr;
    QGroupBox* groupBox_score_autoplace = nullptr;
    QComboBox* autoplaceVerticalAlignRange = nullptr;
    QToolButton* resetAutoplaceVerticalAlignRange = nullptr;
    QDoubleSpinBox* minVerticalDistance = nullptr;
    QToolButton* resetMinVerticalDistance = nullptr;

    // page "Page"
    QGroupBox* groupBox_page = nullptr;
    QDoubleSpinBox* staffUpperBorder = nullptr;
    QToolButton* resetStaffUpperBorder = nullptr;
    QDoubleSpinBox* staffLowerBorder = nullptr;
    QToolButton* resetStaffLowerBorder = nullptr;
    // One of two group boxes for opposite layout modes; disableVerticalSpread is its counterpart.
    // EditStyle declares a slot for each, so a change to one box's handling should be checked
    // against the other.
    QGroupBox* enableVerticalSpread = nullptr;
    QDoubleSpinBox* spreadSystem = nullptr;
    QToolButton* resetSpreadSystem = nullptr;
    QDoubleSpinBox* spreadSquareBracket = nullptr;
    QToolButton* resetSpreadSquareBracket = nullptr;
    QDoubleSpinBox* spreadCurlyBracket = nullptr;
    QToolButton* resetSpreadCurlyBracket = nullptr;
    // Minimum and maximum are separate boxes here and below. A spin box checks its own range
    // alone, so nothing in the widgets themselves keeps a minimum below its maximum.
    QDoubleSpinBox* minSystemSpread = nullptr;
    QToolButton* resetMinSystemSpread = nullptr;
    QDoubleSpinBox* maxSystemSpread = nullptr;
    QToolButton* resetMaxSystemSpread = nullptr;
    QDoubleSpinBox* minStaffSpread = nullptr;
    QToolButton* resetMinStaffSpread = nullptr;
    QDoubleSpinBox* maxStaffSpread = nullptr;
    QToolButton* resetMaxStaffSpread = nullptr;
    QDoubleSpinBox* maxAkkoladeDistance = nullptr;
    QToolButton* resetMaxAkkoladeDistance = nullptr;
    QDoubleSpinBox* maxPageFillSpread = nullptr;
    QToolButton* resetMaxPageFillSpread = nullptr;
    QGroupBox* disableVerticalSpread = nullptr;
    QDoubleSpinBox* staffDistance = nullptr;
    QToolButton* resetStaffDistance = nullptr;
    QDoubleSpinBox* akkoladeDistance = nullptr;
    QToolButton* resetAkkoladeDistance = nullptr;
    // This box and maxSystemDistance have their own slots in EditStyle,
    // systemMinDistanceValueChanged and systemMaxDistanceValueChanged, which receive the new value
    // as a double.
    QDoubleSpinBox* minSystemDistance = nullptr;
    QToolButton* resetMinSystemDistance = nullptr;
    QDoubleSpinBox* maxSystemDistance = nullptr;
    QToolButton* resetMaxSystemDistance = nullptr;
    QDoubleSpinBox* systemFrameDistance = nullptr;
    QToolButton* resetSystemFrameDistance = nullptr;
    QDoubleSpinBox* frameSystemDistance = nullptr;
    QToolButton* resetFrameSystemDistance = nullptr;
    // A whole number, unlike the distances above, so its value is read and set as an int.
    QSpinBox* lastSystemFillThreshold = nullptr;
    QToolButton* resetLastSystemFillThreshold = nullptr;
    QCheckBox* genClef = nullptr;
    QCheckBox* genKeysig = nullptr;
    QCheckBox* genCourtesyClef = nullptr;
    QCheckBox* genCourtesyTimesig = nullptr;
    QCheckBox* genCourtesyKeysig = nullptr;

    // page "Sizes"
    QGroupBox* groupBox_sizes = nullptr;
    // The four sizes on this page are integer boxes, each followed by its own reset button.
    QSpinBox* smallStaffSize = nullptr;
    QToolButton* resetSmallStaffSize = nullptr;
    QSpinBox* smallNoteSize = nullptr;
    QToolButton* resetSmallNoteSize = nullptr;
    QSpinBox* graceNoteSize = nullptr;
    QToolButton* resetGraceNoteSize = nullptr;
    QSpinBox* smallClefSize = nullptr;
    QToolButton* resetSmallClefSize = nullptr;

    // page "System"
    QGroupBox* groupBox_systemBrackets = nullptr;
    // No row of this page has a reset member. That is the case for which addRow lets its reset
    // argument stay null.
    QDoubleSpinBox* bracketWidth = nullptr;
    QDoubleSpinBox* bracketDistance = nullptr;
    QDoubleSpinBox* akkoladeWidth = nullptr;
    QDoubleSpinBox* akkoladeBarDistance = nullptr;
    QGroupBox* groupBox_systemDividers = nullptr;
    // Left and right divider have the same set of widgets: a group box, a list for the symbol and
    // an x and y offset. A change to one side usually has to be made to the other too.
    QGroupBox* dividerLeft = nullptr;
    QComboBox* dividerLeftSym = nullptr;
    QDoubleSpinBox* dividerLeftX = nullptr;
    QDoubleSpinBox* dividerLeftY = nullptr;
    QGroupBox* dividerRight = nullptr;
    QComboBox* dividerRightSym = nullptr;
    QDoubleSpinBox* dividerRightX = nullptr;
    QDoubleSpinBox* dividerRightY = nullptr;

    // page "Clefs"
    QGroupBox* groupBox_TABClef = nullptr;
    // The two buttons form one choice, for which EditStyle holds the button group _tabClefGroup.
    QRadioButton* clefTab1 = nullptr;
    QRadioButton* clefTab2 = nullptr;

    // page "Accidentals"
    QGroupBox* groupBox_accidentals = nullptr;
    QCheckBox* accidentalsOctaveColumnsAlignLeft = nullptr;
    QToolButton* resetAccidentalsOctaveColumnsAlignLeft = nullptr;
    // The reset button of this box is resetAccidentalsBracketPadding. The two names do not match,
    // so neither can be derived from the other.
    QDoubleSpinBox* accidentalsBracketsBadding = nullptr;
    QToolButton* resetAccidentalsBracketPadding = nullptr;
    QGroupBox* accidentalsGroup = nullptr;
    QTableWidget* accidentalTable = nullptr;
    // This is the visible frame around the three radio buttons below. EditStyle's
    // _keySigNaturalsGroup, nearly the same name, is a QButtonGroup and has no appearance of its
    // own.
    QGroupBox* keySigNaturalsGroup = nullptr;
    QRadioButton* radioKeySigNatNone = nullptr;
    QRadioButton* radioKeySigNatBefore = nullptr;
    QRadioButton* radioKeySigNatAfter = nullptr;

    // page "Measure"
    QGroupBox* groupbox_measure = nullptr;
    // The page's group box has to grow with the page for a scroll area to be of use, which is what
    // the `fill` argument of pageGroup is for.
    QScrollArea* scrollArea_measure = nullptr;
    // The suffix keeps it apart from minMeasureWidth of the page "Score"; both are members of this
    // one class, so the names have to differ.
    QDoubleSpinBox* minMeasureWidth_2 = nullptr;
    QToolButton* resetMinMeasureWidth = nullptr;
    QDoubleSpinBox* measureSpacing = nullptr;
    QToolButton* resetMeasureSpacing = nullptr;
    QDoubleSpinBox* minNoteDistance = nullptr;
    QToolButton* resetMinNoteDistance = nullptr;
    QDoubleSpinBox* barNoteDistance = nullptr;
    QToolButton* resetBarNoteDistance = nullptr;
    QDoubleSpinBox* noteBarDistance = nullptr;
    QToolButton* resetNoteBarDistance = nullptr;
    QDoubleSpinBox* barGraceDistance = nullptr;
    QToolButton* resetBarGraceDistance = nullptr;
    QDoubleSpinBox* barAccidentalDistance = nullptr;
    QToolButton* resetBarAccidentalDistance = nullptr;
    QDoubleSpinBox* clefLeftMargin = nullptr;
    QToolButton* resetClefLeftMargin = nullptr;
    QDoubleSpinBox* clefBarlineDistance = nullptr;
    QToolButton* resetClefBarlineDistance = nullptr;
    QDoubleSpinBox* clefKeyRightMargin = nullptr;
    QToolButton* resetClefKeyRightMargin = nullptr;
    QDoubleSpinBox* clefKeyDistance = nullptr;
    QToolButton* resetClefKeyDistance = nullptr;
    QDoubleSpinBox* clefTimesigDistance = nullptr;
    QToolButton* resetClefTimesigDistance = nullptr;
    QDoubleSpinBox* keysigLeftMargin = nullptr;
    QToolButton* resetKeysigLeftMargin = nullptr;
    QDoubleSpinBox* keyBarlineDistance = nullptr;
    QToolButton* resetKeyBarlineDistance = nullptr;
    QDoubleSpinBox* keyTimesigDistance = nullptr;
    QToolButton* resetKeyTimesigDistance = nullptr;
    QDoubleSpinBox* timesigLeftMargin = nullptr;
    QToolButton* resetTimesigLeftMargin = nullptr;
    QDoubleSpinBox* timesigBarlineDistance = nullptr;
    QToolButton* resetTimesigBarlineDistance = nullptr;
    QDoubleSpinBox* systemHeaderDistance = nullptr;
    QToolButton* resetSystemHeaderDistance = nullptr;
    QDoubleSpinBox* systemHeaderTimeSigDistance = nullptr;
    QToolButton* resetSystemHeaderTimeSigDistance = nullptr;
    // From the margin boxes above down to staffLineWidth, every box on this page is followed by
    // its reset button, so a new row here should bring one too.
    QDoubleSpinBox* multiMeasureRestMargin = nullptr;
    QToolButton* resetMultiMeasureRestMargin = nullptr;
    QDoubleSpinBox* staffLineWidth = nullptr;
    QToolButton* resetStaffLineWidth = nullptr;

    // page "Barlines"
    QGroupBox* groupBox_barlines = nullptr;
    // The four check boxes have reset buttons just like the widths below. addCheckRow builds such
    // a row, with the box spanning the label and widget columns.
    QCheckBox* showRepeatBarTips = nullptr;
    QToolButton* resetShowRepeatBarTips = nullptr;
    QCheckBox* showStartBarlineSingle = nullptr;
    QToolButton* resetShowStartBarlineSingle = nullptr;
    QCheckBox* showStartBarlineMultiple = nullptr;
    QToolButton* resetShowStartBarlineMultiple = nullptr;
    QCheckBox* scaleBarlines = nullptr;
    QToolButton* resetScaleBarlines = nullptr;
    QDoubleSpinBox* barWidth = nullptr;
    QToolButton* resetBarWidth = nullptr;
    QDoubleSpinBox* endBarWidth = nullptr;
    QToolButton* resetEndBarWidth = nullptr;
    QDoubleSpinBox* endBarDistance = nullptr;
    QToolButton* resetEndBarDistance = nullptr;
    QDoubleSpinBox* doubleBarWidth = nullptr;
    QToolButton* resetDoubleBarWidth = nullptr;
    QDoubleSpinBox* doubleBarDistance = nullptr;
    QToolButton* resetDoubleBarDistance = nullptr;
    QDoubleSpinBox* repeatBarlineDotSeparation = nullptr;
    QToolButton* resetRepeatBarlineDotSeparation = nullptr;

    // page "Header, Footer"
    QScrollArea* scrollArea_headerFooter = nullptr;
    // This page has a scroll area but no group box member for the page as a whole; showHeader and
    // showFooter are its two top-level groups.
    QGroupBox* showHeader = nullptr;
    QCheckBox* showHeaderFirstPage = nullptr;
    // Tells whether odd and even pages differ. EditStyle reacts in toggleHeaderOddEven; the footer
    // has its own pair of check box and slot.
    QCheckBox* headerOddEven = nullptr;
    // Most row labels are created from a text and have no member. These are kept because they are
    // headings of the table of editors rather than labels of a single widget.
    QLabel* labelPageHeader = nullptr;
    QLabel* labelLeftHeader = nullptr;
    QLabel* labelMiddleHeader = nullptr;
    QLabel* labelRightHeader = nullptr;
    QLabel* labelOddHeader = nullptr;
    QLabel* labelEvenHeader = nullptr;
    // Six editors result from two kinds of page times three positions: odd and even, each with L,
    // C and R. The footer repeats the scheme, which makes twelve on the page.
    QTextEdit* oddHeaderL = nullptr;
    QTextEdit* oddHeaderC = nullptr;
    QTextEdit* oddHeaderR = nullptr;
    QTextEdit* evenHeaderL = nullptr;
    QTextEdit* evenHeaderC = nullptr;
    QTextEdit* evenHeaderR = nullptr;
    QGroupBox* showFooter = nullptr;
    QCheckBox* showFooterFirstPage = nullptr;
    QCheckBox* footerOddEven = nullptr;
    QLabel* labelPageFooter = nullptr;
    QLabel* labelLeftFooter = nullptr;
    QLabel* labelMiddleFooter = nullptr;
    QLabel* labelRightFooter = nullptr;
    QLabel* labelOddFooter = nullptr;
    QLabel* labelEvenFooter = nullptr;
    QTextEdit* oddFooterL = nullptr;
    QTextEdit* oddFooterC = nullptr;
    QTextEdit* oddFooterR = nullptr;
    QTextEdit* evenFooterL = nullptr;
    QTextEdit* evenFooterC = nullptr;
    QTextEdit* evenFooterR = nullptr;

    // page "Measure Numbers"
    QGroupBox* showMeasureNumber = nullptr;
    // The widgets from here to intervalMeasureNumber have no reset member; the placement and
    // position rows that follow do.
    QCheckBox* showFirstMeasureNumber = nullptr;
    QCheckBox* showAllStavesMeasureNumber = nullptr;
    // Alternative to showIntervalMeasureNumber; the number in intervalMeasureNumber goes with the
    // second choice.
    QRadioButton* showEverySystemMeasureNumber = nullptr;
    QRadioButton* showIntervalMeasureNumber = nullptr;
    QSpinBox* intervalMeasureNumber = nullptr;
    // Vertical and horizontal placement are two lists, so the member names carry a V or an H. The
    // single list built by addPlacementRows does not fit this page's naming.
    QComboBox* measureNumberVPlacement = nullptr;
    QToolButton* resetMeasureNumberVPlacement = nullptr;
    QComboBox* measureNumberHPlacement = nullptr;
    QToolButton* resetMeasureNumberHPlacement = nullptr;
    OffsetSelect* measureNumberPosAbove = nullptr;
    QToolButton* resetMeasureNumberPosAbove = nullptr;
    OffsetSelect* measureNumberPosBelow = nullptr;
    QToolButton* resetMeasureNumberPosBelow = nullptr;
    QGroupBox* mmRestShowMeasureNumberRange = nullptr;
    // The rows below mirror those for plain measure numbers, with this list for the bracket in
    // addition.
    QComboBox* mmRestRangeBracketType = nullptr;
    QToolButton* resetMmRestRangeBracketType = nullptr;
    QComboBox* mmRestRangeVPlacement = nullptr;
    QToolButton* resetMmRestRangeVPlacement = nullptr;
    QComboBox* mmRestRangeHPlacement = nullptr;
    QToolButton* resetMmRestRangeHPlacement = nullptr;
    OffsetSelect* mmRestRangePosAbove = nullptr;
    // Spelled with MM, while the widget it belongs to and the other reset buttons of this group
    // have Mm. The names are case sensitive, so take care when searching for them.
    QToolButton* resetMMRestRangePosAbove = nullptr;
    OffsetSelect* mmRestRangePosBelow = nullptr;
    QToolButton* resetMMRestRangePosBelow = nullptr;
    // page "Notes"
    QGroupBox* groupBox_notes = nullptr;
    // A group box, not a check box: the stem settings belong to it. No row of this page has a
    // reset button.
    QGroupBox* shortenStem = nullptr;
    QDoubleSpinBox* shortStemProgression = nullptr;
    QDoubleSpinBox* shortestStem = nullptr;
    QDoubleSpinBox* accidentalNoteDistance = nullptr;
    QDoubleSpinBox* accidentalDistance = nullptr;
    // An integer box among boxes for doubles, so code that treats the page's rows alike has to
    // allow for both types.
    QSpinBox* dotMag = nullptr;
    QDoubleSpinBox* noteDotDistance = nullptr;
    QDoubleSpinBox* dotDotDistance = nullptr;
    QDoubleSpinBox* stemWidth = nullptr;
    QDoubleSpinBox* ledgerLineWidth = nullptr;
    QDoubleSpinBox* ledgerLineLength = nullptr;

    // page "Beams"
    QGroupBox* groupBox_beams = nullptr;
    // Like the page "Notes", this one has no reset members.
    QDoubleSpinBox* beamWidth = nullptr;
    QDoubleSpinBox* beamDistance = nullptr;
    QDoubleSpinBox* beamMinLen = nullptr;
    QCheckBox* beamNoSlope = nullptr;

    // page "Tuplets"
    QGroupBox* groupBox_tuplets = nullptr;
    // The page nests its parts: a page group, a scroll area and inside the group boxes for
    // properties, brackets and the two kinds of distance.
    QScrollArea* scrollArea_tuplets = nullptr;
    QGroupBox* groupBox_tuplets_properties = nullptr;
    QGroupBox* groupBox_tuplets_brackets = nullptr;
    QGroupBox* verticalDistance = nullptr;
    QGroupBox* groupBox_tuplets_horizontalDist = nullptr;
    QComboBox* tupletDirection = nullptr;
    QToolButton* resetTupletDirection = nullptr;
    QComboBox* tupletNumberType = nullptr;
    QToolButton* resetTupletNumberType = nullptr;
    QComboBox* tupletBracketType = nullptr;
    QToolButton* resetTupletBracketType = nullptr;
    QDoubleSpinBox* tupletBracketWidth = nullptr;
    QToolButton* resetTupletBracketWidth = nullptr;
    QDoubleSpinBox* tupletBracketHookHeight = nullptr;
    QToolButton* resetTupletBracketHookHeight = nullptr;
    QDoubleSpinBox* tupletMaxSlope = nullptr;
    QToolButton* resetTupletMaxSlope = nullptr;
    QDoubleSpinBox* tupletVStemDistance = nullptr;
    QToolButton* resetTupletVStemDistance = nullptr;
    QDoubleSpinBox* tupletVHeadDistance = nullptr;
    QToolButton* resetTupletVHeadDistance = nullptr;
    // The one setting on this page without a reset button.
    QCheckBox* tupletOutOfStaff = nullptr;
    QDoubleSpinBox* tupletStemLeftDistance = nullptr;
    QToolButton* resetTupletStemLeftDistance = nullptr;
    QDoubleSpinBox* tupletNoteLeftDistance = nullptr;
    QToolButton* resetTupletNoteLeftDistance = nullptr;
    QDoubleSpinBox* tupletStemRightDistance = nullptr;
    QToolButton* resetTupletStemRightDistance = nullptr;
    QDoubleSpinBox* tupletNoteRightDistance = nullptr;
    QToolButton* resetTupletNoteRightDistance = nullptr;

    // page "Arpeggios"
    QGroupBox* groupBox_arpeggios = nullptr;
    // This page too does without reset buttons for single values.
    QDoubleSpinBox* arpeggioNoteDistance = nullptr;
    QDoubleSpinBox* arpeggioLineWidth = nullptr;
    QDoubleSpinBox* arpeggioHookLen = nullptr;
    QCheckBox* arpeggioHiddenInStdIfTab = nullptr;

    // page "Slurs/Ties"
    QGroupBox* groupBox_slursTies = nullptr;
    // From here on the pages of lines and texts give each value its own reset button, declared
    // directly after the widget it resets.
    QDoubleSpinBox* slurEndLineWidth = nullptr;
    QToolButton* resetSlurEndLineWidth = nullptr;
    QDoubleSpinBox* slurMidLineWidth = nullptr;
    QToolButton* resetSlurMidLineWidth = nullptr;
    QDoubleSpinBox* slurDottedLineWidth = nullptr;
    QToolButton* resetSlurDottedLineWidth = nullptr;
    QDoubleSpinBox* minTieLength = nullptr;
    QToolButton* resetMinTieLength = nullptr;
    QDoubleSpinBox* slurMinDistance = nullptr;
    QToolButton* resetSlurMinDistance = nullptr;

    // page "Hairpins"
    QGroupBox* groupBox_hairpins = nullptr;
    // The names follow the scheme of addPlacementRows: the prefix "hairpin" gives
    // hairpinPlacement, hairpinPosAbove and hairpinPosBelow. Members and object names stay in step
    // as long as the prefix is the common start of all three.
    QComboBox* hairpinPlacement = nullptr;
    QToolButton* resetHairpinPlacement = nullptr;
    // Above and below are kept as two separate offsets, so changing the placement does not
    // overwrite the position entered for the other side.
    OffsetSelect* hairpinPosAbove = nullptr;
    QToolButton* resetHairpinPosAbove = nullptr;
    OffsetSelect* hairpinPosBelow = nullptr;
    QToolButton* resetHairpinPosBelow = nullptr;
    QDoubleSpinBox* hairpinHeight = nullptr;
    QToolButton* resetHairpinHeight = nullptr;
    QDoubleSpinBox* hairpinContinueHeight = nullptr;
    QToolButton* resetHairpinContinueHeight = nullptr;
    QDoubleSpinBox* autoplaceHairpinDynamicsDistance = nullptr;
    QToolButton* resetAutoplaceHairpinDynamicsDistance = nullptr;
    QDoubleSpinBox* hairpinLineWidth = nullptr;
    QToolButton* resetHairpinLineWidth = nullptr;

    // page "Volta"
    QGroupBox* groupBox_volta = nullptr;
    // Volta has an above position alone: no placement list and no position below. It therefore
    // falls outside the scheme of addPlacementRows, which takes both positions.
    OffsetSelect* voltaPosAbove = nullptr;
    QToolButton* resetVoltaPosAbove = nullptr;
    QDoubleSpinBox* voltaHook = nullptr;
    QToolButton* resetVoltaHook = nullptr;
    QDoubleSpinBox* voltaLineWidth = nullptr;
    QToolButton* resetVoltaLineWidth = nullptr;
    // A list of line styles, as on the pages "Ottava" and "Pedal"; the names in Cv::lineStyles
    // begin with pen style 1, so entry 0 there stands for style 1.
    QComboBox* voltaLineStyle = nullptr;
    QToolButton* resetVoltaLineStyle = nullptr;

    // page "Ottava"
    QGroupBox* groupBox_ottava = nullptr;
    QCheckBox* ottavaNumbersOnly = nullptr;
    QToolButton* resetOttavaNumbersOnly = nullptr;
    // Two positions but no placement list, the form that addPlacementRows gives when its
    // `placement` argument is null.
    OffsetSelect* ottavaPosAbove = nullptr;
    QToolButton* resetOttavaPosAbove = nullptr;
    OffsetSelect* ottavaPosBelow = nullptr;
    QToolButton* resetOttavaPosBelow = nullptr;
    // The hook has separate heights for above and below, whereas volta has a single one.
    QDoubleSpinBox* ottavaHookAbove = nullptr;
    QToolButton* resetOttavaHookAbove = nullptr;
    QDoubleSpinBox* ottavaHookBelow = nullptr;
    QToolButton* resetOttavaHookBelow = nullptr;
    QDoubleSpinBox* ottavaLineWidth = nullptr;
    QToolButton* resetOttavaLineWidth = nullptr;
    QComboBox* ottavaLineStyle = nullptr;
    QToolButton* resetOttavaLineStyle = nullptr;

    // page "Pedal"
    QGroupBox* groupBox_pedalLine = nullptr;
    // Here the prefix for addPlacementRows is "pedalLine", not "pedal", and the same holds for
    // trillLine and vibratoLine below. A shorter prefix would produce object names that differ
    // from the members.
    QComboBox* pedalLinePlacement = nullptr;
    QToolButton* resetPedalLinePlacement = nullptr;
    OffsetSelect* pedalLinePosAbove = nullptr;
    QToolButton* resetPedalLinePosAbove = nullptr;
    OffsetSelect* pedalLinePosBelow = nullptr;
    QToolButton* resetPedalLinePosBelow = nullptr;
    QDoubleSpinBox* pedalLineWidth = nullptr;
    QToolButton* resetPedalLineWidth = nullptr;
    QComboBox* pedalLineStyle = nullptr;
    QToolButton* resetPedalLineStyle = nullptr;

    // page "Trill"
    QGroupBox* groupBox_trillLine = nullptr;
    // This page consists of the placement and the two positions and nothing more; "Vibrato", "Text
    // Line" and "System Text Line" are built alike.
    QComboBox* trillLinePlacement = nullptr;
    QToolButton* resetTrillLinePlacement = nullptr;
    OffsetSelect* trillLinePosAbove = nullptr;
    QToolButton* resetTrillLinePosAbove = nullptr;
    OffsetSelect* trillLinePosBelow = nullptr;
    QToolButton* resetTrillLinePosBelow = nullptr;

    // page "Vibrato"
    QGroupBox* groupBox_vibratoLine = nullptr;
    QComboBox* vibratoLinePlacement = nullptr;
    QToolButton* resetVibratoLinePlacement = nullptr;
    OffsetSelect* vibratoLinePosAbove = nullptr;
    QToolButton* resetVibratoLinePosAbove = nullptr;
    OffsetSelect* vibratoLinePosBelow = nullptr;
    QToolButton* resetVibratoLinePosBelow = nullptr;

    // page "Bend"
    QGroupBox* groupBox_bend = nullptr;
    QDoubleSpinBox* bendLineWidth = nullptr;
    QToolButton* resetBendLineWidth = nullptr;
    QDoubleSpinBox* bendArrowWidth = nullptr;
    QToolButton* resetBendArrowWidth = nullptr;

    // page "Text Line"
    QGroupBox* groupBox_textLine = nullptr;
    QComboBox* textLinePlacement = nullptr;
    QToolButton* resetTextLinePlacement = nullptr;
    OffsetSelect* textLinePosAbove = nullptr;
    QToolButton* resetTextLinePosAbove = nullptr;
    OffsetSelect* textLinePosBelow = nullptr;
    QToolButton* resetTextLinePosBelow = nullptr;

    // page "System Text Line"
    QGroupBox* groupBox_systemTextLine = nullptr;
    // Separate from textLinePlacement above: the two kinds of text line share no widget, so a
    // change to one page leaves the other untouched.
    QComboBox* systemTextLinePlacement = nullptr;
    QToolButton* resetSystemTextLinePlacement = nullptr;
    OffsetSelect* systemTextLinePosAbove = nullptr;
    QToolButton* resetSystemTextLinePosAbove = nullptr;
    OffsetSelect* systemTextLinePosBelow = nullptr;
    QToolButton* resetSystemTextLinePosBelow = nullptr;

    // page "Articulations, Ornaments"
    QGroupBox* groupBox_articulationsOrnaments = nullptr;
    QDoubleSpinBox* propertyDistanceHead = nullptr;
    QToolButton* resetPropertyDistanceHead = nullptr;
    QDoubleSpinBox* propertyDistanceStem = nullptr;
    QToolButton* resetPropertyDistanceStem = nullptr;
    QDoubleSpinBox* propertyDistance = nullptr;
    QToolButton* resetPropertyDistance = nullptr;
    // An integer box, in contrast to the three distances before it.
    QSpinBox* articulationMag = nullptr;
    QToolButton* resetArticulationMag = nullptr;

    // page "Fermatas"
    QGroupBox* groupBox_fermatas = nullptr;
    // Like ottava, fermatas have a position for each side and no placement list.
    OffsetSelect* fermataPosAbove = nullptr;
    QToolButton* resetFermataPosAbove = nullptr;
    OffsetSelect* fermataPosBelow = nullptr;
    QToolButton* resetFermataPosBelow = nullptr;
    QDoubleSpinBox* fermataMinDistance = nullptr;
    QToolButton* resetFermataMinDistance = nullptr;

    // page "Staff Text"
    QGroupBox* groupBox_staffText = nullptr;
    // This page and those for tempo text, dynamics and rehearsal marks share one pattern:
    // placement, two positions and a minimum distance, each with a reset button. Keeping it
    // uniform lets them be built and bound in the same way.
    QComboBox* staffTextPlacement = nullptr;
    QToolButton* resetStaffTextPlacement = nullptr;
    OffsetSelect* staffTextPosAbove = nullptr;
    QToolButton* resetStaffTextPosAbove = nullptr;
    OffsetSelect* staffTextPosBelow = nullptr;
    QToolButton* resetStaffTextPosBelow = nullptr;
    QDoubleSpinBox* staffTextMinDistance = nullptr;
    QToolButton* resetStaffTextMinDistance = nullptr;

    // page "Tempo Text"
    QGroupBox* groupBox_tempoText = nullptr;
    QComboBox* tempoTextPlacement = nullptr;
    QToolButton* resetTempoTextPlacement = nullptr;
    OffsetSelect* tempoTextPosAbove = nullptr;
    QToolButton* resetTempoTextPosAbove = nullptr;
    OffsetSelect* tempoTextPosBelow = nullptr;
    QToolButton* resetTempoTextPosBelow = nullptr;
    QDoubleSpinBox* tempoTextMinDistance = nullptr;
    QToolButton* resetTempoTextMinDistance = nullptr;

    // page "Dynamics"
    QGroupBox* groupBox_dynamics = nullptr;
    QComboBox* dynamicsPlacement = nullptr;
    QToolButton* resetDynamicsPlacement = nullptr;
    OffsetSelect* dynamicsPosAbove = nullptr;
    QToolButton* resetDynamicsPosAbove = nullptr;
    OffsetSelect* dynamicsPosBelow = nullptr;
    QToolButton* resetDynamicsPosBelow = nullptr;
    QDoubleSpinBox* dynamicsMinDistance = nullptr;
    QToolButton* resetDynamicsMinDistance = nullptr;

    // page "Rehearsal Marks"
    QGroupBox* groupBox_rehearsalMarks = nullptr;
    QComboBox* rehearsalMarkPlacement = nullptr;
    QToolButton* resetRehearsalMarkPlacement = nullptr;
    OffsetSelect* rehearsalMarkPosAbove = nullptr;
    QToolButton* resetRehearsalMarkPosAbove = nullptr;
    OffsetSelect* rehearsalMarkPosBelow = nullptr;
    QToolButton* resetRehearsalMarkPosBelow = nullptr;
    QDoubleSpinBox* rehearsalMarkMinDistance = nullptr;
    QToolButton* resetRehearsalMarkMinDistance = nullptr;

    // page "Lyrics"
    QScrollArea* scrollArea_lyrics = nullptr;
    // Three groups divide the page into text, dashes and melismas, and the scroll area takes the
    // place of a group box for the whole page.
    QGroupBox* lyricsTextBox = nullptr;
    QGroupBox* lyricsDashBox = nullptr;
    QGroupBox* lyricsMelismaBox = nullptr;
    QComboBox* lyricsPlacement = nullptr;
    QToolButton* resetLyricsPlacement = nullptr;
    OffsetSelect* lyricsPosAbove = nullptr;
    QToolButton* resetLyricsPosAbove = nullptr;
    OffsetSelect* lyricsPosBelow = nullptr;
    QToolButton* resetLyricsPosBelow = nullptr;
    QDoubleSpinBox* lyricsLineHeight = nullptr;
    QToolButton* resetLyricsLineHeight = nullptr;
    QDoubleSpinBox* lyricsMinTopDistance = nullptr;
    QToolButton* resetLyricsMinTopDistance = nullptr;
    QDoubleSpinBox* lyricsMinBottomDistance = nullptr;
    QToolButton* resetLyricsMinBottomDistance = nullptr;
    QDoubleSpinBox* lyricsMinDistance = nullptr;
    QToolButton* resetLyricsMinDistance = nullptr;
    QCheckBox* lyricsAlignVerseNumber = nullptr;
    QToolButton* resetLyricsAlignVerseNumber = nullptr;
    // This box and lyricsDashMaxLength depend on each other, and EditStyle has a slot for each,
    // lyricsDashMinLengthValueChanged and lyricsDashMaxLengthValueChanged, besides the general
    // handling of values.
    QDoubleSpinBox* lyricsDashMinLength = nullptr;
    QToolButton* resetLyricsDashMinLength = nullptr;
    QDoubleSpinBox* lyricsDashMaxLength = nullptr;
    QToolButton* resetLyricsDashMaxLength = nullptr;
    QDoubleSpinBox* lyricsDashMaxDistance = nullptr;
    QToolButton* resetLyricsDashMaxDistance = nullptr;
    QDoubleSpinBox* lyricsDashLineThickness = nullptr;
    QToolButton* resetLyricsDashLineThickness = nullptr;
    QDoubleSpinBox* lyricsDashPad = nullptr;
    QToolButton* resetLyricsDashPad = nullptr;
    QDoubleSpinBox* lyricsDashYposRatio = nullptr;
    QToolButton* resetLyricsDashYposRatio = nullptr;
    QCheckBox* lyricsDashForce = nullptr;
    QToolButton* resetLyricsDashForce = nullptr;
    QDoubleSpinBox* lyricsLineThickness = nullptr;
    QToolButton* resetLyricsLineThickness = nullptr;
    QDoubleSpinBox* lyricsMelismaPad = nullptr;
    QToolButton* resetLyricsMelismaPad = nullptr;
    // An alignment is not a number or a flag, so it has its own widget type, the one that
    // textStyleAlign uses too.
    AlignSelect* lyricsMelismaAlign = nullptr;
    QToolButton* resetLyricsMelismaAlign = nullptr;

    // page "Figured Bass"
    QGroupBox* groupBox_figuredBass = nullptr;
    // The slot on_comboFBFont_currentIndexChanged finds this list by object name. It takes an int,
    // so it receives the index of the font and not its name.
    QComboBox* comboFBFont = nullptr;
    QDoubleSpinBox* doubleSpinFBSize = nullptr;
    QDoubleSpinBox* doubleSpinFBVertPos = nullptr;
    QSpinBox* spinFBLineHeight = nullptr;
    QGroupBox* groupFBAlign = nullptr;
    // One choice of two, held together in EditStyle by _fbAlignGroup; radioFBModern and
    // radioFBHistoric have _fbStyleGroup.
    QRadioButton* radioFBTop = nullptr;
    QRadioButton* radioFBBottom = nullptr;
    QGroupBox* groupFBStyle = nullptr;
    QRadioButton* radioFBModern = nullptr;
    QRadioButton* radioFBHistoric = nullptr;

    // page "Chord Symbols"
    QGroupBox* groupBox_chordSymbols = nullptr;
    QScrollArea* scrollArea_chordSymbols = nullptr;
    QGroupBox* harmonyAppearance = nullptr;
    QGroupBox* harmonyStyle = nullptr;
    // Three alternatives for the chord style. The file name and its button belong to the custom
    // choice, and EditStyle::setChordStyle is the slot behind the buttons.
    QRadioButton* chordsStandard = nullptr;
    QRadioButton* chordsJazz = nullptr;
    QRadioButton* chordsCustom = nullptr;
    // A plain widget without frame or title. Holding the file name and the button in one container
    // lets them be shown, hidden or enabled together.
    QWidget* chordDescriptionGroup = nullptr;
    QLineEdit* chordDescriptionFile = nullptr;
    // Opens the choice of a file through EditStyle::selectChordDescriptionFile.
    QToolButton* chordDescriptionFileButton = nullptr;
    QCheckBox* chordsXmlFile = nullptr;
    // Size and offset come in pairs, first for extensions and then for modifiers, and each of the
    // four boxes has its own reset button.
    QDoubleSpinBox* extensionMag = nullptr;
    QToolButton* resetExtensionMag = nullptr;
    QDoubleSpinBox* extensionAdjust = nullptr;
    QToolButton* resetExtensionAdjust = nullptr;
    QDoubleSpinBox* modifierMag = nullptr;
    QToolButton* resetModifierMag = nullptr;
    QDoubleSpinBox* modifierAdjust = nullptr;
    QToolButton* resetModifierAdjust = nullptr;
    QGroupBox* harmonySpelling = nullptr;
    // Five alternatives for spelling note names, of which one applies at a time. In the score each
    // is a value of its own kind of button here, so adding a spelling means adding a button.
    QRadioButton* useStandardNoteNames = nullptr;
    QRadioButton* useGermanNoteNames = nullptr;
    QRadioButton* useFullGermanNoteNames = nullptr;
    QRadioButton* useSolfeggioNoteNames = nullptr;
    QRadioButton* useFrenchNoteNames = nullptr;
    QGroupBox* automaticCapitalization = nullptr;
    // Unlike the spellings above, these are independent check boxes and may be combined.
    QCheckBox* lowerCaseMinorChords = nullptr;
    QCheckBox* lowerCaseBassNotes = nullptr;
    QCheckBox* allCapsNoteNames = nullptr;
    QGroupBox* harmonyPositioning = nullptr;
    // The first three distances have no reset buttons, while the two limits for shifting chords
    // below do.
    QDoubleSpinBox* harmonyFretDist = nullptr;
    QDoubleSpinBox* minHarmonyDistance = nullptr;
    QDoubleSpinBox* maxHarmonyBarDistance = nullptr;
    QDoubleSpinBox* maxChordShiftAbove = nullptr;
    QToolButton* resetMaxChordShiftAbove = nullptr;
    QDoubleSpinBox* maxChordShiftBelow = nullptr;
    QToolButton* resetMaxChordShiftBelow = nullptr;
    QGroupBox* harmonyPlay = nullptr;
    VoicingSelect* voicingSelectWidget = nullptr;
    QSpinBox* capoPosition = nullptr;

    // page "Fretboard Diagrams"
    QGroupBox* groupBox_fretboardDiagrams = nullptr;
    QDoubleSpinBox* fretY = nullptr;
    // A double, while fretNumMag below is an integer box; the two magnifications must not be read
    // through the same spin box type.
    QDoubleSpinBox* fretMag = nullptr;
    // One choice of two, for which EditStyle holds _fretNumPosGroup.
    QRadioButton* radioFretNumRight = nullptr;
    QRadioButton* radioFretNumLeft = nullptr;
    QSpinBox* fretNumMag = nullptr;
    QDoubleSpinBox* barreLineWidth = nullptr;
    QDoubleSpinBox* fretDotSize = nullptr;
    QDoubleSpinBox* fretStringSpacing = nullptr;
    QDoubleSpinBox* fretFretSpacing = nullptr;
    // As on the page "Chord Symbols", just the two limits for shifting have reset buttons.
    QDoubleSpinBox* maxFretShiftAbove = nullptr;
    QToolButton* resetMaxFretShiftAbove = nullptr;
    QDoubleSpinBox* maxFretShiftBelow = nullptr;
    QToolButton* resetMaxFretShiftBelow = nullptr;

    // page "Text Styles": the list of text styles and one set of rows for
    // the selected one
    QListWidget* textStyles = nullptr;
    // Shares nothing but its name with showMeasureNumber of the page "Measure Numbers"; here it is
    // a group box of the text styles page.
    QGroupBox* showMeasureNumber_8 = nullptr;
    QLabel* labelStyleName = nullptr;
    // Names of user styles are edited here. EditStyle starts, ends and undoes an edit in
    // editUserStyleName, endEditUserStyleName and resetUserStyleName.
    QLineEdit* styleName = nullptr;
    QToolButton* resetTextStyleName = nullptr;
    // A combo box of fonts, so a cast to QComboBox succeeds for it as well. Code that tells
    // widgets apart by type has to test for QFontComboBox first.
    QFontComboBox* textStyleFontFace = nullptr;
    QToolButton* resetTextStyleFontFace = nullptr;
    QDoubleSpinBox* textStyleFontSize = nullptr;
    QToolButton* resetTextStyleFontSize = nullptr;
    QDoubleSpinBox* textStyleLineSpacing = nullptr;
    QToolButton* resetTextStyleLineSpacing = nullptr;
    QCheckBox* textStyleSpatiumDependent = nullptr;
    QToolButton* resetTextStyleSpatiumDependent = nullptr;
    FontStyleSelect* textStyleFontStyle = nullptr;
    QToolButton* resetTextStyleFontStyle = nullptr;
    AlignSelect* textStyleAlign = nullptr;
    QToolButton* resetTextStyleAlign = nullptr;
    // Kept as a member, as the label can then be named in EditStyle's rows, which join property,
    // widget, reset button and label in a TextStyleRow.
    QLabel* textStyleColorLabel = nullptr;
    Rir::ColorLabel* textStyleColor = nullptr;
    QToolButton* resetTextStyleColor = nullptr;
    OffsetSelect* textStyleOffset = nullptr;
    QToolButton* resetTextStyleOffset = nullptr;
    QGroupBox* groupBox_40 = nullptr;
    // The frame's type decides whether the colours, border, padding and radius below matter, which
    // is why it is declared ahead of them.
    QComboBox* textStyleFrameType = nullptr;
    QToolButton* resetTextStyleFrameType = nullptr;
    QWidget* frameWidget = nullptr;
    Rir::ColorLabel* textStyleFrameForeground = nullptr;
    QToolButton* resetTextStyleFrameForeground = nullptr;
    Rir::ColorLabel* textStyleFrameBackground = nullptr;
    QToolButton* resetTextStyleFrameBackground = nullptr;
    QDoubleSpinBox* textStyleFrameBorder = nullptr;
    QToolButton* resetTextStyleFrameBorder = nullptr;
    QDoubleSpinBox* textStyleFramePadding = nullptr;
    QToolButton* resetTextStyleFramePadding = nullptr;
    QDoubleSpinBox* textStyleFrameBorderRadius = nullptr;
    QToolButton* resetTextStyleFrameBorderRadius = nullptr;

protected:
    // A text of the form, applied again by retranslateUi.
    struct FormText {
        // The kind selects the setter in retranslateUi and has to suit the widget: Title needs a
        // group box, Text a label or button, Suffix one of the two spin box types. ToolTip and
        // AccessibleName work with every widget.
        enum Kind { Text, Title, ToolTip, AccessibleName, Suffix, ResetButton };
        // Not owned. The widget has to live as long as retranslateUi may still be called, since an
        // entry is not removed when its widget is deleted.
        QWidget* widget;
        Kind kind;
        // The pointer is kept, not a copy of the characters, so it must point to a string that
        // lasts, such as a literal. It holds the untranslated source text.
        const char* text;     // for a reset button: its row's label
        // The default lets entries of the other kinds be written with three values; retranslateUi
        // looks at this flag for reset buttons alone.
        bool tooltip = true;  // a reset button with a tooltip
    };
    // Grows while the widgets are created and is applied from front to back, so if two entries set
    // the same text of one widget, the later one wins.
    std::vector<FormText> formTexts;

    // setupUi calls these ten functions once, in its own order rather than the one declared here.
    // They rely on the page members being set and must record their texts before the first
    // retranslateUi.
    void setupScorePages();
    void setupMeasurePages();
    void setupSystemPage();
    void setupAccidentalPages();
    void setupHeaderPages();
    void setupNotePages();
    void setupLinePages();
    void setupTextPages();
    void setupChordPages();
    void setupTextStylesPage();
    // a row of a page's grid: the label, the editing widget and, when asked
    // for, its reset button named after the widget; the row counter moves on
    void addRow(QGridLayout* grid, int& row, const char* text, QWidget* w, QToolButton** reset = nullptr,
                const char* resetLabel = nullptr, bool resetTooltip = true);
    // a check box over label and widget columns, with its reset button
    QCheckBox* addCheckRow(QGridLayout* grid, int& row, const char* name, const char* text, QToolButton** reset = nullptr);
    // Takes the row counter by reference like addRow, so rows and separators can be added in turn.
    // The default of 3 columns covers label, widget and reset button.
    void addSeparator(QGridLayout* grid, int& row, int columns = 3);
    // a sunken horizontal line between sections of a page
    static QFrame* separatorLine(QWidget* parent);
    // the placement list (items filled by the dialog) and the two positions
    // (no list when `placement` is null); widgets named prefix + "Placement", "PosAbove", "PosBelow"
    void addPlacementRows(QGridLayout* grid, int& row, const char* prefix, QComboBox** placement,
                          QToolButton** resetPlacement, OffsetSelect** above, QToolButton** resetAbove,
                          OffsetSelect** below, QToolButton** resetBelow);
    // Takes no text, unlike label or resetButton, so the caller has to see to the items and to a
    // label beside the list.
    QComboBox* listBox(QWidget* parent, const char* name);
    OffsetSelect* offsetBox(QWidget* parent, const char* name);
    // a page of one titled group box with empty space below
    // A page's group box at its top; one that fills the page (holding a
    // scroll area) takes all its height.
    QGroupBox* pageGroup(QWidget* page, const char* name, const char* title, bool fill = false);
    // the parts of a page's grid; each remembers its texts
    QLabel* label(QWidget* parent, const char* text, QWidget* buddy = nullptr);
    // `label` is the text of the row, not of the button: it ends up in the accessible name,
    // without its final colon. With `tooltip` false that name is all retranslateUi sets.
    QToolButton* resetButton(QWidget* parent, const char* name, const char* label, bool tooltip = true);
    // With 2 decimals and the untranslated suffix, a value of 1.5 reads "1.50sp". Pass false for
    // `spatium` where the number is a plain factor or has another unit.
    QDoubleSpinBox* lengthBox(QWidget* parent, const char* name, double min, double max, double step, int decimals,
                              bool spatium = true);
    // Holds whole percents, so 70 reads "70%" and the value is 70, not 0.7. With
    // `translatedSuffix` the sign appears first when retranslateUi runs.
    QSpinBox* percentBox(QWidget* parent, const char* name, int min, int max, bool translatedSuffix = false);
    // Creates a group box, check box or radio button and records its title or text. The types that
    // can be used from other sources are listed at the end of editstylebaseform.cpp.
    template<class T>
    T* titled(QWidget* parent, const char* name, const char* text);
};

}  // namespace Cv

#endif
