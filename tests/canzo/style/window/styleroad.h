#ifndef CV_TEST_STYLEROAD_H
#define CV_TEST_STYLEROAD_H

// A 40-measure score in the real window for the style dialog: a B-flat
// clarinet written in D major with a grace note before the first beat of
// measures 1 to 20 and a chord symbol in measure 2, and a piano whose lower
// staff is small, with a chord symbol in measure 2 too; on request its two
// part scores. The dialog is opened as Format > Style… opens it.

#include <functional>

#include <QBuffer>
#include <QDialogButtonBox>
#include <QStackedWidget>
#include <QTest>

#include "notes/chord.h"
#include "cvtabbar.h"
#include "model/excerpt.h"
#include "text/harmony.h"
#include "modalscript.h"
#include "notes/note.h"
#include "scoretab.h"
#include "scoreview/viewroad.h"
#include "style/style.h"
#include "style/editstyle.h"
#include "file/xmlwriter.h"

namespace CvTest {

enum StyleStaff { StyleClarinet, StylePiano, StylePianoBass, StyleStaves };

constexpr int styleMeasures = 40;
constexpr int styleGraces = 20;

inline QString styleRoadXml()
{
    static const int tpcOfPitchClass[12] = { 14, 21, 16, 11, 18, 13, 20, 15, 22, 17, 12, 19 };
    auto staffDef = [](int id, bool small) {
        return QString("<Staff id=\"%1\"><StaffType group=\"standard\"><name>stdNormal</name>%2</StaffType>%3</Staff>")
            .arg(id)
            .arg(small ? "<small>1</small>" : "")
            .arg(id == 3 ? "<defaultClef>F</defaultClef>" : "");
    };
    QString x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n<metaTag name=\"workTitle\">Style road</metaTag>\n";
    x += "<Part>" + staffDef(1, false)
         + "<trackName>Clarinet in B♭</trackName><Instrument><longName>Clarinet in B♭</longName>"
           "<shortName>Cl.</shortName><trackName>Clarinet in B♭</trackName><transposeDiatonic>-1</transposeDiatonic>"
           "<transposeChromatic>-2</transposeChromatic><Channel><program value=\"71\"/></Channel></Instrument></Part>\n";
    x += "<Part>" + staffDef(2, false) + staffDef(3, true)
         + "<trackName>Piano</trackName><Instrument><longName>Piano</longName><shortName>Pno.</shortName>"
           "<trackName>Piano</trackName><clef staff=\"2\">F</clef><Channel><program value=\"0\"/></Channel>"
           "</Instrument></Part>\n";
    for (int st = 0; st < StyleStaves; ++st) {
        x += QString("<Staff id=\"%1\">").arg(st + 1);
        for (int m = 1; m <= styleMeasures; ++m) {
            x += "<Measure><voice>";
            if (m == 1) {
                x += QString("<KeySig><accidental>%1</accidental></KeySig><TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>")
                         .arg(st == StyleClarinet ? 2 : 0);
            }
            if (m == 2 && st != StylePianoBass) {
                x += QString("<Harmony><root>%1</root><name></name></Harmony>").arg(st == StyleClarinet ? 16 : 14);
            }
            for (int b = 0; b < 4; ++b) {
                const int p = 60 + (m * 5 + b * 3 + st * 7) % 19 - (st == StylePianoBass ? 24 : 0);
                if (st == StyleClarinet && b == 0 && m <= styleGraces) {
                    x += QString("<Chord><durationType>eighth</durationType><acciaccatura/>"
                                 "<Note><pitch>%1</pitch><tpc>%2</tpc></Note></Chord>")
                             .arg(p + 2)
                             .arg(tpcOfPitchClass[(p + 2) % 12]);
                }
                x += QString("<Chord><durationType>quarter</durationType><Note><pitch>%1</pitch><tpc>%2</tpc></Note>"
                             "</Chord>")
                         .arg(p)
                         .arg(tpcOfPitchClass[p % 12]);
            }
            x += "</voice></Measure>\n";
        }
        x += "</Staff>\n";
    }
    return x + "</Score>\n</cantoVia>\n";
}

// Every value of a style as the score file writes it.
inline QByteArray styleBytes(Cv::Score* s)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Cv::XmlWriter xml(s, &buffer);
    s->style().save(xml, false);
    xml.flush();
    return buffer.data();
}

// Types into a spin box as a user does: all of it replaced, then Tab to the
// next field (Enter would take the dialog's default button).
// One style value changed as an undoable command.
inline void setStyle(Cv::Score* s, Cv::Sid idx, const QVariant& v)
{
    s->startCmd();
    s->undoChangeStyleVal(idx, v);
    s->endCmd();
}

inline double styleDouble(Cv::Score* s, Cv::Sid idx)
{
    return s->style().value(idx).toDouble();
}

inline void type(QAbstractSpinBox* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
}

class StyleRoad : public ViewRoad
{
protected:
    Cv::MasterScore* openRoad(bool parts = false)
    {
        score = openWritten("style.cvcx", styleRoadXml());
        if (!score) {
            return nullptr;
        }
        view = window->currentScoreView();
        if (parts) {
            for (Cv::Excerpt* e : Cv::Excerpt::createAllExcerpt(score)) {
                e->setPartScore(new Cv::Score(score));
                score->addExcerpt(e);
                Cv::Excerpt::createExcerpt(e);
            }
            score->setExcerptsChanged(true);
            window->scoreTab1()->updateExcerpts();
            score->setExcerptsChanged(false);
            score->doLayout();
        }
        return score;
    }
    Cv::Score* part(int i) const { return score->excerpts().at(i)->partScore(); }
    // Makes a part score (from 1) the current score, as its tab does.
    void showPart(int i)
    {
        window->scoreTab1()->getTab2()->setCurrentIndex(i);
        ASSERT_EQ(window->currentScore(), part(i - 1));
    }
    // Opens the dialog from the Format menu and runs the body on it while
    // it is shown; Cancel closes it when the body leaves it open.
    void visit(const std::function<void(Cv::EditStyle*)>& body)
    {
        bool ran = false;
        ModalScript script({ [&](QWidget* w) {
            auto d = qobject_cast<Cv::EditStyle*>(w);
            ran = d != nullptr;
            if (!d) {
                ADD_FAILURE() << "shown: " << w->metaObject()->className();
                return;
            }
            body(d);
            if (d->isVisible()) {
                d->reject();
            }
        } });
        QAction* entry = menuEntry(QString::fromUtf8("Style…"));
        ASSERT_NE(entry, nullptr);
        entry->trigger();
        EXPECT_TRUE(ran);
        EXPECT_EQ(script.unexpected(), 0);
    }
    static Cv::EditStyle* dialogOf(QWidget* w) { return qobject_cast<Cv::EditStyle*>(w); }
    static void ok(Cv::EditStyle* d) { d->buttonBox->button(QDialogButtonBox::Ok)->click(); }
    static void cancel(Cv::EditStyle* d) { d->buttonBox->button(QDialogButtonBox::Cancel)->click(); }
    static Cv::Chord* graceOf(Cv::Score* s, int m)
    {
        Cv::Measure* ms = s->firstMeasure();
        for (int i = 1; i < m; ++i) {
            ms = ms->nextMeasure();
        }
        auto c = static_cast<Cv::Chord*>(ms->first(Cv::SegmentType::ChordRest)->element(0));
        return c->graceNotes().empty() ? nullptr : c->graceNotes().front();
    }
    int undoSteps() const { return score->undoStack()->count(); }
};

}  // namespace CvTest

#endif
