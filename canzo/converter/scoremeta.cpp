// A score's facts as a JSON object, for scripts and the score-meta batch
// document.

#include <cmath>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "file/scorefiles.h"
#include "core/canzo.h"
#include "file/safefilewriter.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "model/part.h"
#include "model/segment.h"
#include "text/tempotext.h"
#include "libcanzo/text/textbase.h"
#include "signatures/timesig.h"

namespace Cv {

namespace {

// Gathers a score's facts into one QJsonObject, which one overload of saveMetadataJSON returns and
// the other writes to a path as indented JSON. The object is filled key by key, and local helpers
// do the searching for frame texts, the time signature, the tempo, the parts and the page size.
// They share nothing beyond the score and the object handed to them. Flags pass through metaTruth
// and so leave as the strings "true" and "false", not as JSON booleans, while counts stay numbers.
QString metaTruth(bool v)
{
    return v ? "true" : "false";
}

// Gives an empty string both when getText finds nothing and when its result is no text element;
// saveMetadataJSON tests for that where a fallback exists.
QString frameText(const Score* score, Tid tid)
{
    const Element* e = score->getText(tid);
    return e && e->isTextBase() ? static_cast<const TextBase*>(e)->plainText() : QString();
}

// The first time signature segment's first element, when it is a time signature.
QString firstTimeSigText(const Score* score)
{
    const Segment* s = score->firstSegmentMM(SegmentType::TimeSig);
    if (!s) {
        return QString();
    }
    // Four tracks per staff: 2 staves mean tracks 0 to 7. The first filled track decides, so a
    // signature on a later one is not looked at.
    for (int track = 0; track < score->nstaves() * 4; ++track) {
        if (const Element* e = s->element(track)) {
            if (e->type() != ElementType::TIME_SIG) {
                return QString();
            }
            const Fraction sig = static_cast<const TimeSig*>(e)->sig();
            return QString("%1/%2").arg(sig.numerator()).arg(sig.denominator());
        }
    }
    return QString();
}

// The last tempo text of the score sets both values.
void lastTempo(Score* score, QJsonObject& json)
{
    // Both keys are inserted even when no tempo text is met, then as 0 and an empty string.
    int tempo = 0;
    QString text;
    for (Segment* s = score->firstSegmentMM(SegmentType::All); s; s = s->next1MM()) {
        for (const Element* e : s->annotations()) {
            if (e->type() == ElementType::TEMPO) {
                const auto* t = static_cast<const TempoText*>(e);
                // Taken as beats per second and rounded to whole beats per minute: 2.0 gives 120,
                // 1.34 gives 80.4 and so 80.
                tempo = int(std::lround(t->tempo() * 60.0));
                text = t->xmlText();
            }
        }
    }
    json.insert("tempo", tempo);
    json.insert("tempoText", text);
}

QJsonArray partsJson(const Score* score)
{
    QJsonArray parts;
    for (const Part* p : score->parts()) {
        QJsonObject o;
        o.insert("name", p->longName().remove('\n'));
        o.insert("program", p->midiProgram());
        o.insert("instrumentId", p->instrumentId());
        o.insert("lyricCount", p->lyricCount());
        o.insert("harmonyCount", p->harmonyCount());
        o.insert("hasPitchedStaff", metaTruth(p->hasPitchedStaff()));
        o.insert("hasTabStaff", metaTruth(p->hasTabStaff()));
        o.insert("hasDrumStaff", metaTruth(p->hasDrumStaff()));
        o.insert("isVisible", metaTruth(p->show()));
        parts.append(o);
    }
    return parts;
}

// The style value is taken as inches and rounded to whole millimetres: 8.27 gives 210.058 and so
// 210, 11.69 gives 296.926 and so 297.
int pageMillimetres(const Score* score, Sid sid)
{
    return int(std::lround(score->styleD(sid) * 25.4));
}

// Carries the wanted style into collectFrameText and the texts back out, as the scan hands its
// callback a single untyped pointer.
struct FrameTextScan {
    Tid tid;
    QJsonArray texts;
};

// The data pointer must be a FrameTextScan. The isTextBase test has to come first, since the cast
// to TextBase is unchecked.
void collectFrameText(void* data, Element* e)
{
    auto* scan = static_cast<FrameTextScan*>(data);
    if (e->isTextBase() && static_cast<TextBase*>(e)->tid() == scan->tid) {
        scan->texts.append(static_cast<TextBase*>(e)->plainText());
    }
}

// Every text of the four frame styles, invisible ones included.
QJsonObject textFramesJson(Score* score)
{
    static const std::pair<const char*, Tid> styles[] = {
        { "titles", Tid::TITLE },
        { "subtitles", Tid::SUBTITLE },
        { "composers", Tid::COMPOSER },
        { "poets", Tid::POET },
    };
    QJsonObject o;
    // Scans the whole score once per style, with a fresh FrameTextScan so that no text carries
    // over to the next key. A style without texts still gets its key, with an empty array.
    for (const auto& [key, tid] : styles) {
        FrameTextScan scan { tid, {} };
        score->scanElements(&scan, collectFrameText, true);
        o.insert(key, scan.texts);
    }
    return o;
}

}  // namespace

QJsonObject ScoreFiles::saveMetadataJSON(Score* score)
{
    QJsonObject json;
    // The title is sought in the title frame, then the workTitle tag, then score->title(); an
    // empty text counts as not found.
    QString title = frameText(score, Tid::TITLE);
    if (title.isEmpty()) {
        title = score->metaTag("workTitle");
    }
    if (title.isEmpty()) {
        title = score->title();
    }
    json.insert("title", title);
    json.insert("subtitle", frameText(score, Tid::SUBTITLE));
    QString composer = frameText(score, Tid::COMPOSER);
    json.insert("composer", composer.isEmpty() ? score->metaTag("composer") : composer);
    QString poet = frameText(score, Tid::POET);
    json.insert("poet", poet.isEmpty() ? score->metaTag("lyricist") : poet);
    json.insert("canzoVersion", score->programVersion());
    json.insert("fileVersion", score->cvcVersion());
    json.insert("pages", score->npages());
    json.insert("measures", score->nmeasures());
    json.insert("hasLyrics", metaTruth(score->hasLyrics()));
    json.insert("hasHarmonies", metaTruth(score->hasHarmonies()));
    json.insert("keysig", int(score->keysig()));
    json.insert("previousSource", score->metaTag("source"));
    json.insert("timesig", firstTimeSigText(score));
    json.insert("duration", score->duration());
    json.insert("lyrics", score->extractLyrics());
    lastTempo(score, json);
    json.insert("parts", partsJson(score));
    QJsonObject pageFormat;
    pageFormat.insert("height", pageMillimetres(score, Sid::pageHeight));
    pageFormat.insert("width", pageMillimetres(score, Sid::pageWidth));
    pageFormat.insert("twosided", metaTruth(score->styleB(Sid::pageTwosided)));
    json.insert("pageFormat", pageFormat);
    json.insert("textFramesData", textFramesJson(score));
    return json;
}

bool ScoreFiles::saveMetadataJSON(Score* score, const QString& path)
{
    return SafeFileWriter::writeFile(path, QJsonDocument(saveMetadataJSON(score)).toJson(QJsonDocument::Indented));
}

}  // namespace Cv
