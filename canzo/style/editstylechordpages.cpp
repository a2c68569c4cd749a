// The style dialog's pages for figured bass, chord symbols and fretboard
// diagrams: their rows of the table, the figured-bass font list (a font
// brings its default size and line height), the chord symbol style with
// its description file, the playback lists of the voicing selector and the
// margins of the capitalization group.

#include "style/editstyle.h"

#include <algorithm>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include "appglobals.h"
#include "mainwindow.h"
#include "text/figuredbass.h"
#include "icons.h"
#include "inspector/voicingselect.h"
#include "prefs/preferences.h"
#include "model/score.h"
#include "style/style.h"
#include "undo/changestyleval.h"

namespace Cv {

namespace {

const char* const interpretItems[] = { QT_TRANSLATE_NOOP("Cv::EditStyle", "Jazz"),
                                       QT_TRANSLATE_NOOP("Cv::EditStyle", "Literal") };
const char* const voicingItems[] = {
    QT_TRANSLATE_NOOP("Cv::EditStyle", "Automatic"),  QT_TRANSLATE_NOOP("Cv::EditStyle", "Root Only"),
    QT_TRANSLATE_NOOP("Cv::EditStyle", "Close"),      QT_TRANSLATE_NOOP("Cv::EditStyle", "Drop Two"),
    QT_TRANSLATE_NOOP("Cv::EditStyle", "Six Note"),   QT_TRANSLATE_NOOP("Cv::EditStyle", "Four Note"),
    QT_TRANSLATE_NOOP("Cv::EditStyle", "Three Note"),
};
const char* const durationItems[] = { QT_TRANSLATE_NOOP("Cv::EditStyle", "Until Next Chord Symbol"),
                                      QT_TRANSLATE_NOOP("Cv::EditStyle", "Until End of Measure"),
                                      QT_TRANSLATE_NOOP("Cv::EditStyle", "Chord/Rest Duration") };

template<size_t N>
void fillList(QComboBox* list, const char* const (&items)[N])
{
    list->clear();
    for (size_t i = 0; i < N; ++i) {
        list->addItem(EditStyle::tr(items[i]), int(i));
    }
}

template<size_t N>
void retranslateList(QComboBox* list, const char* const (&items)[N])
{
    for (size_t i = 0; i < N && int(i) < list->count(); ++i) {
        list->setItemText(int(i), EditStyle::tr(items[i]));
    }
}

QButtonGroup* radioValues(QObject* parent, std::initializer_list<std::pair<QRadioButton*, int>> buttons)
{
    auto group = new QButtonGroup(parent);
    for (const auto& b : buttons) {
        group->addButton(b.first, b.second);
    }
    return group;
}

}  // namespace

void EditStyle::prepareChordPages()
{
    _fretNumPosGroup = radioValues(this, { { radioFretNumLeft, 0 }, { radioFretNumRight, 1 } });
    _fbAlignGroup = radioValues(this, { { radioFBTop, 0 }, { radioFBBottom, 1 } });
    _fbStyleGroup = radioValues(this, { { radioFBModern, 0 }, { radioFBHistoric, 1 } });

    // filled quietly: the form's connection by name reaches the slot
    {
        const QSignalBlocker block(comboFBFont);
        comboFBFont->clear();
        comboFBFont->addItems(FiguredBass::fontNames());
        comboFBFont->setCurrentIndex(0);
    }

    harmonyPlay->setChecked(true);
    fillList(voicingSelectWidget->interpretBox, interpretItems);
    fillList(voicingSelectWidget->voicingBox, voicingItems);
    fillList(voicingSelectWidget->durationBox, durationItems);

    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{ chordsStandard, chordsJazz, chordsCustom,
                                                                       chordsXmlFile }) {
        connect(b, &QAbstractButton::toggled, this, &EditStyle::setChordStyle);
    }
    connect(chordDescriptionFileButton, &QToolButton::clicked, this, &EditStyle::selectChordDescriptionFile);
    connect(chordDescriptionFile, &QLineEdit::editingFinished, this, [this]() { setChordStyle(true); });
    chordDescriptionFileButton->setIcon(tableIcon(Icons::documentOpen));
}

void EditStyle::appendChordPageWidgets()
{
    const std::vector<StyleWidget> rows = {
        // Figured Bass
        { Sid::figuredBassFontSize, false, doubleSpinFBSize, nullptr },
        { Sid::figuredBassYOffset, false, doubleSpinFBVertPos, nullptr },
        { Sid::figuredBassLineHeight, true, spinFBLineHeight, nullptr },
        { Sid::figuredBassAlignment, false, _fbAlignGroup, nullptr },
        { Sid::figuredBassStyle, false, _fbStyleGroup, nullptr },
        // Chord Symbols
        { Sid::chordsXmlFile, false, chordsXmlFile, nullptr },
        { Sid::chordExtensionMag, false, extensionMag, resetExtensionMag },
        { Sid::chordExtensionAdjust, false, extensionAdjust, resetExtensionAdjust },
        { Sid::chordModifierMag, false, modifierMag, resetModifierMag },
        { Sid::chordModifierAdjust, false, modifierAdjust, resetModifierAdjust },
        { Sid::useStandardNoteNames, false, useStandardNoteNames, nullptr },
        { Sid::useGermanNoteNames, false, useGermanNoteNames, nullptr },
        { Sid::useFullGermanNoteNames, false, useFullGermanNoteNames, nullptr },
        { Sid::useSolfeggioNoteNames, false, useSolfeggioNoteNames, nullptr },
        { Sid::useFrenchNoteNames, false, useFrenchNoteNames, nullptr },
        { Sid::automaticCapitalization, false, automaticCapitalization, nullptr },
        { Sid::lowerCaseMinorChords, false, lowerCaseMinorChords, nullptr },
        { Sid::lowerCaseBassNotes, false, lowerCaseBassNotes, nullptr },
        { Sid::allCapsNoteNames, false, allCapsNoteNames, nullptr },
        { Sid::harmonyFretDist, false, harmonyFretDist, nullptr },
        { Sid::minHarmonyDistance, false, minHarmonyDistance, nullptr },
        { Sid::maxHarmonyBarDistance, false, maxHarmonyBarDistance, nullptr },
        { Sid::maxChordShiftAbove, false, maxChordShiftAbove, resetMaxChordShiftAbove },
        { Sid::maxChordShiftBelow, false, maxChordShiftBelow, resetMaxChordShiftBelow },
        { Sid::harmonyPlay, false, harmonyPlay, nullptr },
        { Sid::harmonyVoiceLiteral, false, voicingSelectWidget->interpretBox, nullptr },
        { Sid::harmonyVoicing, false, voicingSelectWidget->voicingBox, nullptr },
        { Sid::harmonyDuration, false, voicingSelectWidget->durationBox, nullptr },
        { Sid::capoPosition, false, capoPosition, nullptr },
        // Fretboard Diagrams
        { Sid::fretY, false, fretY, nullptr },
        { Sid::fretMag, false, fretMag, nullptr },
        { Sid::fretNumPos, false, _fretNumPosGroup, nullptr },
        { Sid::fretNumMag, true, fretNumMag, nullptr },
        { Sid::barreLineWidth, false, barreLineWidth, nullptr },
        { Sid::fretDotSize, false, fretDotSize, nullptr },
        { Sid::fretStringSpacing, false, fretStringSpacing, nullptr },
        { Sid::fretFretSpacing, false, fretFretSpacing, nullptr },
        { Sid::maxFretShiftAbove, false, maxFretShiftAbove, resetMaxFretShiftAbove },
        { Sid::maxFretShiftBelow, false, maxFretShiftBelow, resetMaxFretShiftBelow },
    };
    _styleWidgets.insert(_styleWidgets.end(), rows.begin(), rows.end());
}

// The capitalization group's vertical margins follow its height and the
// theme's font size.
void EditStyle::adjustCapitalizationMargins()
{
    const int h = automaticCapitalization->height();
    const double f = preferences.getDouble("ui/theme/fontSize");
    const int m = int(h - f);
    const int v = std::max(m / 2, 4) - 4;
    automaticCapitalization->layout()->setContentsMargins(9, v, 9, v);
}

// What the table does not show: the chord style with its file, and the
// figured-bass font whose name is the style's family, chosen without
// loading its defaults.
void EditStyle::loadChordPages()
{
    const CvStyle& style = _score->style();
    const QString chordStyle = style.value(Sid::chordStyle).toString();
    QSignalBlocker blockFile(chordDescriptionFile);
    QSignalBlocker blockStandard(chordsStandard);
    QSignalBlocker blockJazz(chordsJazz);
    QSignalBlocker blockCustom(chordsCustom);
    chordDescriptionFile->setText(style.value(Sid::chordDescriptionFile).toString());
    if (chordStyle == "std") {
        chordsStandard->setChecked(true);
    } else if (chordStyle == "jazz") {
        chordsJazz->setChecked(true);
    } else {
        chordsCustom->setChecked(true);
    }
    chordDescriptionGroup->setEnabled(chordsCustom->isChecked());

    const QString family = style.value(Sid::figuredBassFontFamily).toString();
    const int i = comboFBFont->findText(family, Qt::MatchExactly);
    if (i >= 0) {
        QSignalBlocker blockFont(comboFBFont);
        comboFBFont->setCurrentIndex(i);
    }
}

void EditStyle::retranslateChordPages()
{
    retranslateList(voicingSelectWidget->interpretBox, interpretItems);
    retranslateList(voicingSelectWidget->voicingBox, voicingItems);
    retranslateList(voicingSelectWidget->durationBox, durationItems);
}

void EditStyle::on_comboFBFont_currentIndexChanged(int index)
{
    double size = 0.0;
    double lineHeight = 0.0;
    if (!FiguredBass::fontData(index, nullptr, nullptr, &size, &lineHeight)) {
        return;
    }
    doubleSpinFBSize->setValue(size);
    spinFBLineHeight->setValue(int(lineHeight * 100.0));
}

void EditStyle::setChordStyle(bool checked)
{
    if (!checked) {
        return;
    }
    QString chordStyle;
    QString file;
    bool xmlFile;
    if (chordsStandard->isChecked()) {
        chordStyle = "std";
        file = "chords_std.xml";
        xmlFile = false;
    } else if (chordsJazz->isChecked()) {
        chordStyle = "jazz";
        file = "chords_jazz.xml";
        xmlFile = false;
    } else {
        chordStyle = "custom";
        file = chordDescriptionFile->text();
        xmlFile = chordsXmlFile->isChecked();
        chordDescriptionGroup->setEnabled(true);
    }
    if (chordStyle != "custom") {
        // shown without going through the table, which would store the flag
        // before the style
        const QSignalBlocker blockXml(chordsXmlFile);
        const QSignalBlocker blockFile(chordDescriptionFile);
        chordsXmlFile->setChecked(false);
        chordDescriptionGroup->setEnabled(false);
        chordDescriptionFile->setText(file);
    }
    _score->undo(new ChangeStyleVal(_score, Sid::chordsXmlFile, xmlFile));
    _score->undo(new ChangeStyleVal(_score, Sid::chordStyle, chordStyle));
    if (!file.isEmpty()) {
        _score->undo(new ChangeStyleVal(_score, Sid::chordDescriptionFile, file));
        _score->update(true);
    }
}

void EditStyle::selectChordDescriptionFile()
{
    const QString path = mainWindowChordStyleFilename(true);
    if (path.isEmpty()) {
        return;
    }
    chordDescriptionFile->setText(path);
    setChordStyle(true);
}

}  // namespace Cv
