/*
 * Turns bagpipe text into things a test can compare. The same text can be followed at three
 * depths: lexed gives its symbols as strings, parsed runs lexer and parser into a RecordingWriter
 * and gives the logged calls, and BwwImportFixture writes the text to a file and imports it into a
 * score. All results of the first two are plain string lists, so a whole expected outcome can be
 * written as one literal. The log format is therefore shared with the expectations in the tests:
 * changing a word or a space in it breaks them.
 */
#ifndef CV_TEST_BWWFIXTURE_H
#define CV_TEST_BWWFIXTURE_H

// Bagpipe tunes written as text: lexed into symbols, parsed into a log of
// writer calls, or imported into a score and saved.

#include <memory>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include "import_export/importroundtrip.h"
#include "importbww.h"
#include "lexer.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "parser.h"
#include "model/segment.h"
#include "testutil.h"
#include "writer.h"

namespace CvTest {

// Every symbol of a text as "kind:value", up to and with the first end symbol.
inline QStringList lexed(const QByteArray& text)
{
    // The bytes must be set before the buffer is opened, as QBuffer ignores setData on an open
    // device. The buffer stands before the lexer so that it outlives it.
    QBuffer in;
    in.setData(text);
    in.open(QIODevice::ReadOnly);
    Bww::Lexer lexer(&in);
    QStringList l;
    // The bound ends the loop if the lexer fails to reach its end symbol. A longer text is cut at
    // 10000 entries and then lacks the end entry.
    for (int i = 0; i < 10000; ++i) {
        // The lexer holds its first symbol from construction on, so it is read before the first
        // getSym; calling getSym first would lose it.
        l.append(QString("%1:%2").arg(int(lexer.symType())).arg(lexer.symValue()));
        if (lexer.symType() == Bww::SymEnd) {
            break;
        }
        lexer.getSym();
    }
    return l;
}

inline QString sym(Bww::SymbolKind k, const QString& v) { return QString("%1:%2").arg(int(k)).arg(v); }

// Logs every writer call as one line.
class RecordingWriter final : public Bww::Writer
{
public:
    void header(QString title, QString tuneType, QString composer, QString footer, unsigned int tempo) override
    {
        // One header reads like "header A|R|B|F|90": title, tune type, composer, footer, tempo.
        calls << QString("header %1|%2|%3|%4|%5").arg(title, tuneType, composer, footer).arg(tempo);
    }
    void tsig(int beats, int unit) override { calls << QString("tsig %1/%2").arg(beats).arg(unit); }
    void trailer() override { calls << "trailer"; }
    void beginMeasure(Bww::MeasureBeginFlags f) override
    {
        // Only set flags add a word, in this fixed order, so a plain measure is just "begin".
        calls << QString("begin%1%2%3%4%5")
                 .arg(f.repeatStart ? " repeat" : "", f.firstVoltaStart ? " volta1" : "",
                      f.secondVoltaStart ? " volta2" : "", f.staffLineStart ? " line" : "",
                      f.irregular ? " irregular" : "");
    }
    void endMeasure(Bww::MeasureEndFlags f) override
    {
        calls << QString("end%1%2%3%4%5")
                 .arg(f.repeatEnd ? " repeat" : "", f.voltaEnd ? " volta" : "", f.staffLineEnd ? " line" : "",
                      f.tuneEnd ? " tune" : "", f.doubleBar ? " double" : "");
    }
    void note(QString pitch, QVector<Bww::BeamType> beams, QString value, int dots, bool tieBegins, bool tieEnds,
              Bww::StartStop triplet, Bww::TupletRatio tuplet, bool grace) override
    {
        QString b;
        // One digit per beam level, run together: levels 1, 1, 0 read "110".
        for (Bww::BeamType t : beams) {
            b += QString::number(int(t));
        }
        // the ratio of a group other than a triplet
        const bool other = triplet != Bww::SsNone && (tuplet.notes != 3 || tuplet.inTimeOf != 2);
        // Unset parts leave nothing behind, so a plain quarter is "note LA 4 dots0 beams000 trip0"
        // and the start of a 2:3 group ends in "trip1 2:3".
        calls << QString("note %1 %2 dots%3 beams%4%5%6 trip%7%8%9")
                 .arg(pitch, value)
                 .arg(dots)
                 .arg(b)
                 .arg(tieBegins ? " tieB" : "", tieEnds ? " tieE" : "")
                 .arg(int(triplet))
                 .arg(other ? QString(" %1:%2").arg(tuplet.notes).arg(tuplet.inTimeOf) : QString())
                 .arg(grace ? " grace" : "");
    }

    QStringList calls;
};

// The writer calls for a tune text, with the parser's reports as "report ..." lines after them.
inline QStringList parsed(const QByteArray& text, bool withReports = false)
{
    QBuffer in;
    in.setData(text);
    in.open(QIODevice::ReadOnly);
    Bww::Lexer lexer(&in);
    RecordingWriter writer;
    Bww::Parser parser(lexer, writer);
    parser.parse();
    // Reports come after all calls, so their place says nothing about when they arose.
    QStringList l = writer.calls;
    if (withReports) {
        for (const QString& r : parser.reports()) {
            l << "report " + r;
        }
    }
    return l;
}

// Only the note calls.
inline QStringList notesOf(const QStringList& calls) { return calls.filter(QRegularExpression("^note ")); }

class BwwImportFixture : public ImportFileSuite
{
protected:
    QString write(const QString& name, const QByteArray& bytes) { return writeFile(name, bytes); }

    Cv::ScoreFileError import(const QString& path)
    {
        // A new score replaces the one before it, so a pointer taken from an earlier import must
        // not be used after this.
        score.reset(new Cv::MasterScore);
        // The message is static and would otherwise carry over from an earlier import.
        Cv::Canzo::lastError.clear();
        return Cv::importBww(score.get(), path);
    }

    // Imports a tune text; the import must succeed.
    Cv::MasterScore* importTune(const QByteArray& text, const QString& name = "tune.bww")
    {
        const Cv::ScoreFileError rv = import(write(name, text));
        // Gtest's ASSERT macros need a void function, so a failed import is noted here and the
        // caller still gets the score.
        EXPECT_EQ(rv, Cv::ScoreFileError::NoError) << qPrintable(Cv::Canzo::lastError);
        return score.get();
    }

    static QByteArray saved(Cv::MasterScore* s) { return savedScore(s); }
    static std::unique_ptr<Cv::MasterScore> reread(const QByteArray& bytes) { return reopenSaved(bytes); }

};

}  // namespace CvTest

#endif
