// A guitarist's session: a score from the "Guitar and Tablature" template,
// notes typed on the tablature by fret, a bend from the palette, then the
// string data edited through the staff's properties (the number of frets,
// then a new tuning). The tablature keeps its TAB clef, both linked staves
// hold the new frets in the saved file, the range follows the lowest string
// as it sounds, and a MusicXML export read back gives the tablature, the
// tuning and every note's string and fret of the first reading.
// Run by the application tests (AppInstanceSessionTabStrings) in a home of
// its own, without an audio server.

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QXmlStreamReader>

#include "marks/bend.h"
#include "cantovia.h"
#include "notes/chord.h"
#include "signatures/clef.h"
#include "dialogs/editstaff.h"
#include "edit/inputstate.h"
#include "instruments/instrument.h"
#include "instruments/editpitch.h"
#include "instruments/editstringdata.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/part.h"
#include "scoreview/scoreview.h"
#include "model/segment.h"
#include "edit/selection.h"
#include "session.h"
#include "sessionsteps.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "instruments/stringdata.h"
#include "undo/undo.h"
#include "windowtest.h"

namespace tst_tabstringssession {

using namespace CvTest;

constexpr int standardStaff = 0;
constexpr int tabStaff = 1;
// the strings from the highest, as the tablature draws them
constexpr int stringG = 2;
constexpr int stringA = 4;

const Cv::Fraction zero(0, 1);

// A note as both staves must agree on it.
struct Fretted {
    int pitch;
    int string;
    int fret;
    bool operator==(const Fretted& o) const { return pitch == o.pitch && string == o.string && fret == o.fret; }
};

std::ostream& operator<<(std::ostream& os, const Fretted& f)
{
    return os << f.pitch << " on " << f.string << "/" << f.fret;
}

// The notes of a staff in the first voice, in time order.
std::vector<Fretted> fretted(Cv::Score* s, int staff)
{
    std::vector<Fretted> l;
    for (Cv::Segment* seg = s->firstSegment(Cv::SegmentType::ChordRest); seg;
         seg = seg->next1(Cv::SegmentType::ChordRest)) {
        Cv::Element* e = seg->element(staff * Cv::VOICES);
        if (e && e->type() == Cv::ElementType::CHORD) {
            for (const Cv::Note* n : static_cast<Cv::Chord*>(e)->notes()) {
                l.push_back({ n->pitch(), n->string(), n->fret() });
            }
        }
    }
    return l;
}

// The bends of a staff: the points of each, by the index of its note.
std::map<int, QList<Cv::PitchValue>> bends(Cv::Score* s, int staff)
{
    std::map<int, QList<Cv::PitchValue>> l;
    int i = 0;
    for (Cv::Segment* seg = s->firstSegment(Cv::SegmentType::ChordRest); seg;
         seg = seg->next1(Cv::SegmentType::ChordRest)) {
        Cv::Element* e = seg->element(staff * Cv::VOICES);
        if (!e || e->type() != Cv::ElementType::CHORD) {
            continue;
        }
        for (const Cv::Note* n : static_cast<Cv::Chord*>(e)->notes()) {
            for (const Cv::Element* x : n->el()) {
                if (x->type() == Cv::ElementType::BEND) {
                    l[i] = static_cast<const Cv::Bend*>(x)->points();
                }
            }
            ++i;
        }
    }
    return l;
}

QList<int> tuning(Cv::Score* s)
{
    QList<int> l;
    for (const Cv::instrString& str : s->staff(tabStaff)->part()->instrument()->stringData()->stringList()) {
        l << str.pitch;
    }
    return l;
}

// The clef the laid-out score shows at the start of a staff.
Cv::ClefType shownClef(Cv::Score* s, int staff)
{
    Cv::Measure* m = s->firstMeasure();
    Cv::Segment* seg = m ? m->findSegment(Cv::SegmentType::HeaderClef, m->tick()) : nullptr;
    Cv::Element* e = seg ? seg->element(staff * Cv::VOICES) : nullptr;
    return e && e->type() == Cv::ElementType::CLEF ? static_cast<Cv::Clef*>(e)->clefType() : Cv::ClefType::INVALID;
}

// What an uncompressed score file holds: per staff its notes as (pitch,
// string, fret), its default clef, and the instrument's ranges.
struct SavedFile {
    std::map<int, std::vector<Fretted>> notes;
    std::map<int, QString> defaultClef;
    QString amateurRange;
    QString professionalRange;
};

SavedFile readSaved(const QString& path)
{
    SavedFile saved;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << qPrintable(path);
        return saved;
    }
    QXmlStreamReader r(&f);
    QStringList open;
    int staff = 0;
    Fretted note { -1, -1, -1 };
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const QString name = r.name().toString();
            const QString parent = open.isEmpty() ? QString() : open.back();
            // the main score's staves: beside its parts, or in them
            if (name == "Staff" && (parent == "Score" || parent == "Part") && open.count("Score") == 1) {
                staff = r.attributes().value("id").toInt();
            } else if (name == "Note") {
                note = { -1, -1, -1 };
            } else if (parent == "Note" && (name == "pitch" || name == "string" || name == "fret")) {
                const int v = r.readElementText().toInt();
                (name == "pitch" ? note.pitch : name == "string" ? note.string : note.fret) = v;
                continue;
            } else if (name == "defaultClef" && parent == "Staff") {
                saved.defaultClef[staff] = r.readElementText();
                continue;
            } else if (name == "aPitchRange" && open.count("Score") == 1) {
                saved.amateurRange = r.readElementText();
                continue;
            } else if (name == "pPitchRange" && open.count("Score") == 1) {
                saved.professionalRange = r.readElementText();
                continue;
            }
            open << name;
        } else if (r.isEndElement()) {
            if (r.name() == "Note" && open.count("Score") == 1) {
                saved.notes[staff].push_back(note);
            }
            if (!open.isEmpty()) {
                open.removeLast();
            }
        }
    }
    EXPECT_FALSE(r.hasError()) << qPrintable(r.errorString());
    return saved;
}

// Opens the tablature's staff properties from the menu of its first
// measure and runs the steps on the dialogs that open; the last step
// closes the staff properties.
bool staffProperties(Session& s, std::vector<ModalScript::Step> steps)
{
    focusView();
    const QPoint at = emptyPlace(1, tabStaff);
    if (at.isNull()) {
        return false;
    }
    return withModal(s,
                     [at]() {
                         rightClick(at, [](QMenu* m) {
                             QAction* entry = nullptr;
                             for (QAction* a : m->actions()) {
                                 if (a->data().toString() == "staff-properties") {
                                     entry = a;
                                 }
                             }
                             ASSERT_NE(entry, nullptr);
                             m->setActiveAction(entry);
                             QTest::keyClick(m, Qt::Key_Return);
                         });
                     },
                     std::move(steps));
}

Cv::EditStaff* editStaff(QWidget* w)
{
    auto d = qobject_cast<Cv::EditStaff*>(w);
    EXPECT_NE(d, nullptr) << (w ? w->metaObject()->className() : "none");
    return d;
}

Cv::EditStringData* editStringData(QWidget* w)
{
    auto d = qobject_cast<Cv::EditStringData*>(w);
    EXPECT_NE(d, nullptr) << (w ? w->metaObject()->className() : "none");
    return d;
}

void clickOk(QDialogButtonBox* box)
{
    QPushButton* ok = box->button(QDialogButtonBox::Ok);
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
}

// A double click on the picker's cell of a pitch chooses it.
ModalScript::Step pickPitch(int pitch)
{
    return [pitch](QWidget* w) {
        auto p = qobject_cast<Cv::EditPitch*>(w);
        ASSERT_NE(p, nullptr) << w->metaObject()->className();
        QTableWidgetItem* item = p->tableWidget->item(10 - pitch / 12, pitch % 12);
        ASSERT_NE(item, nullptr);
        p->tableWidget->scrollToItem(item);
        const QPoint at = p->tableWidget->visualItemRect(item).center();
        QTest::mouseClick(p->tableWidget->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(p->tableWidget->viewport(), Qt::LeftButton, {}, at);
    };
}

// The string data editor's row of a string (rows run from the highest).
void editString(Cv::EditStringData* d, int row)
{
    d->stringList->setCurrentCell(row, 1);
    QTest::mouseClick(d->editString, Qt::LeftButton);
}

void typeFrets(Session& s)
{
    s.step("new score from the guitar and tablature template");
    focusView();
    NewScore spec { "Tab Road", {}, "C major", 4, 4, 8, 0 };
    spec.templateName = "01-Guitar_and_Tablature";
    ASSERT_TRUE(newScoreFromWizard(s, spec));
    ASSERT_NE(score(), nullptr);
    ASSERT_EQ(score()->nstaves(), 2);
    ASSERT_TRUE(score()->staff(tabStaff)->isTabStaff(zero));
    EXPECT_EQ(shownClef(score(), tabStaff), Cv::ClefType::TAB);

    s.step("frets typed on the G and A strings");
    focusView();
    click(chordRests(1, tabStaff).front());
    press("note-input");
    ASSERT_TRUE(view()->noteEntryMode());
    // a quarter, as Shift+5 gives it on tablature
    key(Qt::Key_5, Qt::ShiftModifier);
    Cv::InputState& is = score()->inputState();
    auto toString = [&is](int string) {
        for (int i = 0; i < 6 && is.string() != string; ++i) {
            key(is.string() < string ? Qt::Key_Down : Qt::Key_Up);
        }
        ASSERT_EQ(is.string(), string);
    };
    // a fret enters a note where the input stands; Right goes on
    toString(stringG);
    for (const char* fret : { "7", "7", "9", "7" }) {
        typeKeys(fret);
        key(Qt::Key_Right);
    }
    toString(stringA);
    typeKeys("0");
    key(Qt::Key_Escape);
    ASSERT_FALSE(view()->noteEntryMode());
    const std::vector<Fretted> typed { { 62, stringG, 7 }, { 62, stringG, 7 }, { 64, stringG, 9 },
                                       { 62, stringG, 7 }, { 45, stringA, 0 } };
    EXPECT_EQ(fretted(score(), tabStaff), typed);
    EXPECT_EQ(fretted(score(), standardStaff), typed);

    s.step("a bend from the palette on the fret 9");
    focusView();
    Cv::Chord* third = chord(1, 2, tabStaff);
    ASSERT_NE(third, nullptr);
    click(third->upNote());
    ASSERT_EQ(score()->selection().element(), third->upNote());
    ASSERT_TRUE(expandPalette("Articulations"));
    ASSERT_TRUE(clickPaletteItem("paletteCell:Bend"));
    // the palette hands the cell to the score once the click is in
    if (!waitFor([]() { return !bends(score(), tabStaff).empty(); })) {
        QQuickItem* cell = paletteItem("paletteCell:Bend");
        const QPointF at = cell ? cell->mapToScene(QPointF(cell->width() / 2, cell->height() / 2)) : QPointF();
        ADD_FAILURE() << "no bend; the cell's middle at " << at.x() << "," << at.y() << ", the palette "
                      << (cell && cell->window() ? cell->window()->height() : -1) << " high; selected "
                      << score()->selection().elements().size();
    }
    ASSERT_EQ(bends(score(), tabStaff).size(), 1u);
    EXPECT_EQ(bends(score(), tabStaff).count(2), 1u);
}

void moreFrets(Session& s)
{
    s.step("string data: 20 frets");
    const int steps = score()->undoStack()->doneCount();
    const std::vector<Fretted> before = fretted(score(), tabStaff);
    int fretsShown = 0;
    ASSERT_TRUE(staffProperties(s, {
        [](QWidget* w) {
            Cv::EditStaff* d = editStaff(w);
            ASSERT_NE(d, nullptr);
            QTest::mouseClick(d->editStringData, Qt::LeftButton);
            clickOk(d->buttonBox);
        },
        [&fretsShown](QWidget* w) {
            Cv::EditStringData* d = editStringData(w);
            ASSERT_NE(d, nullptr);
            fretsShown = d->numOfFrets->value();
            d->numOfFrets->setFocus();
            d->numOfFrets->selectAll();
            QTest::keyClicks(d->numOfFrets, "20");
            clickOk(d->buttonBox);
        } }));
    EXPECT_EQ(fretsShown, 19);
    EXPECT_EQ(score()->undoStack()->doneCount(), steps + 1);
    EXPECT_EQ(score()->staff(tabStaff)->part()->instrument()->stringData()->frets(), 20);
    // the tablature keeps its clef, the standard staff its octave clef
    EXPECT_EQ(score()->staff(tabStaff)->clef(zero), Cv::ClefType::TAB);
    EXPECT_EQ(shownClef(score(), tabStaff), Cv::ClefType::TAB);
    EXPECT_EQ(shownClef(score(), standardStaff), Cv::ClefType::G);
    EXPECT_EQ(fretted(score(), tabStaff), before);
    EXPECT_EQ(fretted(score(), standardStaff), before);
}

void retune(Session& s)
{
    s.step("string data: G to F sharp, low E to D");
    QString rangeShown;
    ASSERT_TRUE(staffProperties(s, {
        [&rangeShown](QWidget* w) {
            Cv::EditStaff* d = editStaff(w);
            ASSERT_NE(d, nullptr);
            QTest::mouseClick(d->editStringData, Qt::LeftButton);
            rangeShown = d->minPitchA->text() + " - " + d->maxPitchA->text();
            clickOk(d->buttonBox);
        },
        [](QWidget* w) {
            Cv::EditStringData* d = editStringData(w);
            ASSERT_NE(d, nullptr);
            // written pitches: G 4 and E 3 sound an octave lower
            ASSERT_EQ(d->stringList->item(stringG, 1)->text().toStdString(), "G 4");
            editString(d, stringG);
            ASSERT_EQ(d->stringList->item(stringG, 1)->text().toStdString(), "F♯ 4");
            ASSERT_EQ(d->stringList->item(5, 1)->text().toStdString(), "E 3");
            editString(d, 5);
            clickOk(d->buttonBox);
        },
        pickPitch(66),
        pickPitch(50) }));
    // the lowest string sounds D 2
    EXPECT_EQ(rangeShown.toStdString(), "D 2 - B 5");
    const Cv::Instrument* guitar = score()->staff(tabStaff)->part()->instrument();
    EXPECT_EQ(tuning(score()), QList<int>({ 50, 57, 62, 66, 71, 76 }));
    EXPECT_EQ(guitar->minPitchA(), 38);
    EXPECT_EQ(guitar->minPitchP(), 38);
    EXPECT_EQ(guitar->maxPitchA(), 83);
    // the same pitches, a fret higher on the lowered string
    const std::vector<Fretted> retuned { { 62, stringG, 8 }, { 62, stringG, 8 }, { 64, stringG, 10 },
                                         { 62, stringG, 8 }, { 45, stringA, 0 } };
    EXPECT_EQ(fretted(score(), tabStaff), retuned);
    EXPECT_EQ(fretted(score(), standardStaff), retuned);
    EXPECT_EQ(shownClef(score(), tabStaff), Cv::ClefType::TAB);
    // every note within the range: none drawn as out of reach
    for (int staff : { standardStaff, tabStaff }) {
        for (Cv::Segment* seg = score()->firstSegment(Cv::SegmentType::ChordRest); seg;
             seg = seg->next1(Cv::SegmentType::ChordRest)) {
            Cv::Element* e = seg->element(staff * Cv::VOICES);
            if (e && e->type() == Cv::ElementType::CHORD) {
                for (const Cv::Note* n : static_cast<Cv::Chord*>(e)->notes()) {
                    EXPECT_GE(n->ppitch(), guitar->minPitchA()) << "staff " << staff << " pitch " << n->pitch();
                    EXPECT_LE(n->ppitch(), guitar->maxPitchA()) << "staff " << staff << " pitch " << n->pitch();
                }
            }
        }
    }
}

void savedFile(Session& s, const QString& home)
{
    s.step("saved file");
    const QString file = home + "/tab-road.cvcx";
    focusView();
    ASSERT_TRUE(withModal(s, []() { press("file-save"); }, { chooseFiles({ file }) }));
    ASSERT_TRUE(QFile::exists(file));
    const SavedFile saved = readSaved(file);
    const std::vector<Fretted> retuned { { 62, stringG, 8 }, { 62, stringG, 8 }, { 64, stringG, 10 },
                                         { 62, stringG, 8 }, { 45, stringA, 0 } };
    ASSERT_EQ(saved.notes.count(1), 1u);
    ASSERT_EQ(saved.notes.count(2), 1u);
    EXPECT_EQ(saved.notes.at(1), retuned);
    EXPECT_EQ(saved.notes.at(2), retuned);
    EXPECT_EQ(saved.defaultClef.count(2) ? saved.defaultClef.at(2).toStdString() : std::string(), "TAB");
    EXPECT_EQ(saved.amateurRange.toStdString(), "38-83");
    EXPECT_EQ(saved.professionalRange.toStdString(), "38-83");
    // the bend typed on the fret 9, on the tablature and its linked staff
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()).count("<Bend>"), 2);
}

void musicXmlReadBack(Session& s, const QString& home)
{
    s.step("MusicXML export");
    Cv::MasterScore* first = score();
    const QString file = home + "/tab-road.musicxml";
    const auto asMusicXml = [](QWidget* w) {
        auto d = qobject_cast<QDialog*>(w);
        ASSERT_NE(d, nullptr);
        auto type = d->findChild<QComboBox*>("fileTypeComboBox");
        ASSERT_NE(type, nullptr);
        type->setCurrentIndex(type->findText("MusicXML"));
        ASSERT_EQ(type->currentText(), "MusicXML");
        auto kind = d->findChild<QComboBox*>("musicxmlFileTypeComboBox");
        ASSERT_NE(kind, nullptr);
        kind->setCurrentIndex(kind->findText("Uncompressed"));
        QMetaObject::invokeMethod(d, "accept");
    };
    focusView();
    ASSERT_TRUE(withModal(s, []() { press("file-export"); }, { asMusicXml, chooseFiles({ file }) }));
    ASSERT_TRUE(waitFor([&file]() { return QFileInfo(file).size() > 1000; }));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(f.readAll());
    f.close();
    EXPECT_TRUE(xml.contains(QRegularExpression("<clef number=\"2\">\\s*<sign>TAB</sign>"))) << "no TAB clef";

    s.step("MusicXML read back");
    // an imported file may ask whether to take the program's text font
    const auto anyQuestion = [](QWidget* w) {
        auto box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr) << w->metaObject()->className();
        QTest::mouseClick(box->defaultButton() ? box->defaultButton() : box->buttons().first(), Qt::LeftButton);
    };
    ASSERT_TRUE(withModal(s, []() { press("file-open"); }, { chooseFiles({ file }), anyQuestion }));
    ASSERT_TRUE(waitFor([first]() { return score() && score() != first; }));
    Cv::MasterScore* back = score();
    ASSERT_EQ(back->nstaves(), 2);
    const Cv::StaffType* type = back->staff(tabStaff)->staffType(zero);
    EXPECT_EQ(type->group(), Cv::StaffGroup::TAB);
    EXPECT_EQ(type->lines(), 6);
    EXPECT_EQ(back->staff(standardStaff)->staffType(zero)->group(), Cv::StaffGroup::STANDARD);
    EXPECT_EQ(shownClef(back, tabStaff), Cv::ClefType::TAB);
    EXPECT_EQ(tuning(back), tuning(first));
    EXPECT_EQ(fretted(back, tabStaff), fretted(first, tabStaff));
    // the standard staff's notes: their pitches (the file gives strings and
    // frets to the tablature's notes only)
    auto pitches = [](Cv::Score* sc) {
        std::vector<int> l;
        for (const Fretted& f : fretted(sc, standardStaff)) {
            l.push_back(f.pitch);
        }
        return l;
    };
    EXPECT_EQ(pitches(back), pitches(first));
    // the MusicXML written carries no bends: the score file keeps them
    EXPECT_EQ(bends(first, tabStaff).size(), 1u);
}

TEST(TabStringsSession, StringDataOfATablatureStaff)
{
    const QString home = qEnvironmentVariable("HOME");
    Session session([&home](Session& s) {
        typeFrets(s);
        moreFrets(s);
        retune(s);
        savedFile(s, home);
        musicXmlReadBack(s, home);
        s.step("quit");
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run(), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

}  // namespace tst_tabstringssession
