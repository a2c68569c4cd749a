/*
 * Text and lyric meta events are collected as raw bytes by time, matched to the notes played at
 * those times, and written to the score as lyrics, titles and frame texts. extractLyricsToMidiData
 * has to run first, since it fills the lyricTracks list of the shared file data that the later
 * steps read. setLyricsToScore then adds the titles and places the syllables. On the first
 * processing it picks a track for each lyric track and records the choice in trackOpers; on later
 * ones it follows the recorded choice. Bytes are converted to the chosen charset only when they
 * are written to the score.
 */
#include "midilyrics.h"

#include <algorithm>
#include <vector>

#include "frames/box.h"
#include "midi/midievent.h"
#include "midi/midifile.h"
#include "midi/miditrack.h"
#include "midicharset.h"
#include "midioperationsdata.h"
#include "model/score.h"
#include "model/staff.h"
#include "text/text.h"
#include "text/textstyle.h"
#include "frames/vbox.h"

namespace Cv {
namespace MidiLyrics {

namespace {

// The other two prefixes begin with this one, so titles and karaoke headers count as meta texts as
// well.
const QByteArray metaTextPrefix = "@";
const QByteArray titlePrefix = "@T";
const QByteArray karaokePrefix = "@K";
// Both caption limits count bytes, not characters.
const int captionLimit = 16;
// how long before its note a syllable may come: a sixteenth note
const ReducedFraction syllableAhead(1, 16);
const int captionEllipsisAfter = 14;

bool isDrumTrack(const MTrack& track)
{
    return track.mtrack && track.mtrack->drumTrack();
}

}  // namespace

bool isMetaText(const QByteArray& text)
{
    return text.startsWith(metaTextPrefix);
}

bool isLyricText(const QByteArray& text)
{
    // Titles are let through although they are meta texts, because addTitleIfAny reads them from
    // the lyric track later. "@TSong" and "la" pass, "@KMIDI" does not.
    return !isMetaText(text) || text.startsWith(titlePrefix);
}

bool isLyricEvent(const MidiEvent& event)
{
    // Type 0x01 is the general text event, in which karaoke files keep their syllables.
    return event.type() == ME_META && (event.metaType() == 0x01 || event.metaType() == META_LYRIC);
}

bool isTitlePrefix(const QString& text)
{
    return text.startsWith(QString::fromLatin1(titlePrefix));
}

QString removeSlashes(QString text)
{
    // Karaoke texts use these marks for a new line or paragraph. They are removed wherever they
    // stand: "/Hel" becomes "Hel".
    text.remove('/');
    text.remove('\\');
    return text;
}

QByteArray removeSlashes(QByteArray text)
{
    text.replace("/", "");
    text.replace("\\", "");
    return text;
}

LyricTrack extractLyricsFromTrack(const MidiTrack& track, int division, bool isDivisionInTps)
{
    LyricTrack lyrics;
    for (const auto& e : track.events()) {
        if (!isLyricEvent(e.second)) {
            continue;
        }
        const QByteArray text = MidiCharset::fromUchar(e.second.edata());
        if (isLyricText(text)) {
            // Several texts may share one time. They stay in file order, which sungText relies on
            // when it takes the first or the last of them.
            lyrics.insert({ toCantoviaTicks(e.first, division, isDivisionInTps), text });
        }
    }
    return lyrics;
}

namespace {

// A karaoke file announces itself by a header text "@K..." in its karaoke track.
bool isKaraokeFile(const MidiFile& mf)
{
    // The whole file is searched, as the header may stand in another track than the one being
    // extracted.
    for (const MidiTrack& track : mf.tracks()) {
        for (const auto& e : track.events()) {
            if (isLyricEvent(e.second) && MidiCharset::fromUchar(e.second.edata()).startsWith(karaokePrefix)) {
                return true;
            }
        }
    }
    return false;
}

bool hasMetaTexts(const MidiTrack& track)
{
    for (const auto& e : track.events()) {
        if (isLyricEvent(e.second) && isMetaText(MidiCharset::fromUchar(e.second.edata()))) {
            return true;
        }
    }
    return false;
}

// In a karaoke file the syllables are the text events of the tracks with
// the karaoke header texts; elsewhere only lyric events are syllables, and
// general texts (a comment, a copyright line) are not sung.
MidiTrack sungEventsOf(const MidiTrack& track)
{
    MidiTrack sung;
    for (const auto& e : track.events()) {
        if (e.second.type() == ME_META && e.second.metaType() == META_LYRIC) {
            sung.insert(e.first, e.second);
        }
    }
    return sung;
}

}  // namespace

// Lyric tracks are appended without clearing the list, so a second call on the same file data
// would list each of them twice.
void extractLyricsToMidiData(const MidiFile* mf)
{
    MidiOperations::FileData* d = midiImportOperations.data();
    if (!d || !mf) {
        return;
    }
    const bool karaoke = isKaraokeFile(*mf);
    for (const MidiTrack& track : mf->tracks()) {
        // Only in a karaoke file, and there only for tracks without an "@" text, are general texts
        // left out. In a file without the "@K" header the text events of every track are kept
        // beside its lyric events.
        LyricTrack lyrics = karaoke && !hasMetaTexts(track)
                                ? extractLyricsFromTrack(sungEventsOf(track), mf->division(), mf->isDivisionInTps())
                                : extractLyricsFromTrack(track, mf->division(), mf->isDivisionInTps());
        // Tracks without lyrics are skipped, so an index into lyricTracks is not the number of a
        // MIDI track.
        if (!lyrics.empty()) {
            d->lyricTracks.append(lyrics);
        }
    }
}

// Pairs each lyric time with the first chord played from that time up to a sixteenth later, but
// before the next lyric time. With lyrics at 1/4 and 1/2, a chord played at 17/64 and quantized to
// 1/4 gives the match { 1/4, 1/4, voice }. A lyric time with no chord in its window is dropped.
MatchedTimes findMatchedLyricTimes(const ChordMap& chords, const LyricTrack& lyricTrack)
{
    // the chords by the time their first note begins in the file
    struct Sung {
        ReducedFraction played;
        ReducedFraction onTime;
        int voice;
    };
    std::vector<Sung> sung;
    for (const auto& chord : chords) {
        if (chord.second.notes.isEmpty()) {
            continue;
        }
        // Lyric times are unquantized, so they are compared with the original onsets; the earliest
        // note stands for the chord.
        ReducedFraction played = chord.second.notes.front().origOnTime;
        for (const MidiNote& note : chord.second.notes) {
            played = std::min(played, note.origOnTime);
        }
        sung.push_back({ played, chord.first, chord.second.voice });
    }
    std::stable_sort(sung.begin(), sung.end(), [](const Sung& a, const Sung& b) { return a.played < b.played; });
    std::vector<bool> taken(sung.size(), false);

    MatchedTimes matched;
    for (auto lyric = lyricTrack.begin(); lyric != lyricTrack.end();) {
        const ReducedFraction time = lyric->first;
        // All texts at one time form a single group and use up one chord; which of them is sung is
        // left to sungText.
        const auto next = lyricTrack.upper_bound(time);
        // the start with titles only sings nothing
        const bool sings = time != ReducedFraction(0, 1)
                           || std::any_of(lyric, next, [](const std::pair<const ReducedFraction, QByteArray>& l) {
                                  return !l.second.startsWith(titlePrefix);
                              });
        lyric = next;
        if (!sings) {
            continue;
        }
        auto s = std::lower_bound(sung.begin(), sung.end(), time,
                                  [](const Sung& a, const ReducedFraction& t) { return a.played < t; });
        for (; s != sung.end() && s->played <= time + syllableAhead
               && (next == lyricTrack.end() || s->played < next->first);
             ++s) {
            const size_t i = size_t(s - sung.begin());
            if (!taken[i]) {
                taken[i] = true;
                matched.append({ s->onTime, time, s->voice });
                break;
            }
        }
    }
    // Quantization can put chords in another order than they were played, so the matches are
    // sorted again by score time.
    std::stable_sort(matched.begin(), matched.end(),
                     [](const MatchedTime& a, const MatchedTime& b) { return a.chordTime < b.chordTime; });
    return matched;
}

// Returns the index of the track with the most matches, or -1 with no matches when nothing fits.
// On a tie the earlier track stays, because only a larger count replaces the best.
std::pair<int, MatchedTimes> findBestTrack(const QList<MTrack>& tracks, const LyricTrack& lyricTrack,
                                           const std::set<int>& usedTracks)
{
    std::pair<int, MatchedTimes> best { -1, MatchedTimes() };
    int bestCount = 0;
    for (int i = 0; i < tracks.size(); ++i) {
        const MTrack& track = tracks[i];
        if (isDrumTrack(track) || usedTracks.count(i)) {
            continue;
        }
        // later staves of one split track
        if (i > 0 && tracks[i - 1].indexOfOperation == track.indexOfOperation) {
            continue;
        }
        MatchedTimes matched = findMatchedLyricTimes(track.chords, lyricTrack);
        if (matched.size() > bestCount) {
            bestCount = matched.size();
            best = { i, matched };
        }
    }
    return best;
}

void addTitleText(Score* score, Tid tid, const QString& text)
{
    Text* t = new Text(score, tid);
    // The text is set as markup, so characters such as "&" and "<" have to be escaped to appear
    // literally.
    t->setXmlText(text.toHtmlEscaped());
    MeasureBase* first = score->first();
    VBox* box = nullptr;
    // A frame already at the front is reused, so that several titles and header texts share one
    // box instead of each opening its own.
    if (first && first->type() == ElementType::VBOX) {
        box = static_cast<VBox*>(first);
    } else {
        box = new VBox(score);
        box->setTick(Fraction(0, 1));
        box->setNext(first);
        score->measures()->add(box);
    }
    box->add(t);
}

void addTitleToScore(Score* score, const QString& text, int ordinal)
{
    // The first title is the title, the second the composer, further ones plain text. Numbering
    // starts anew for each lyric track.
    const Tid tid = ordinal == 1 ? Tid::TITLE : ordinal == 2 ? Tid::COMPOSER : Tid::DEFAULT;
    addTitleText(score, tid, text.mid(titlePrefix.size()));
}

namespace {

// The text sung at a time: the first there; at the start, where a file's
// header (its titles, a description of it) comes before the syllable, the
// last there that is no title. The end of the track when none is.
LyricTrack::const_iterator sungText(const LyricTrack& lyricTrack, const ReducedFraction& time)
{
    const auto texts = lyricTrack.equal_range(time);
    // After the start no title check is made: the first text at that time is taken as it is.
    if (time != ReducedFraction(0, 1)) {
        return texts.first != texts.second ? texts.first : lyricTrack.end();
    }
    auto sung = lyricTrack.end();
    // The loop runs on to keep the last candidate: of "@TSong", "A description" and "/Hel" at the
    // start, "/Hel" is sung.
    for (auto lyric = texts.first; lyric != texts.second; ++lyric) {
        if (!isTitlePrefix(MidiCharset::convertToCharset(lyric->second))) {
            sung = lyric;
        }
    }
    return sung;
}

}  // namespace

void addTitleIfAny(const LyricTrack& lyricTrack, Score* score)
{
    int ordinal = 1;
    const auto sung = sungText(lyricTrack, ReducedFraction(0, 1));
    // The sung words are kept without slashes and outer spaces, so that a header text merely
    // repeating them is not put in the frame as well.
    const QString sungWords
        = sung != lyricTrack.end() ? removeSlashes(MidiCharset::convertToCharset(sung->second)).trimmed() : QString();
    for (auto it = lyricTrack.begin(); it != lyricTrack.end() && it->first == ReducedFraction(0, 1); ++it) {
        const QString text = MidiCharset::convertToCharset(it->second);
        if (isTitlePrefix(text)) {
            addTitleToScore(score, text, ordinal++);
        } else if (it != sung && !text.trimmed().isEmpty() && removeSlashes(text).trimmed() != sungWords) {
            // the other texts of the header, not sung, stand in the frame
            addTitleText(score, Tid::FRAME, text.trimmed());
        }
    }
}

void addLyricsToScore(const LyricTrack& lyricTrack, const MatchedTimes& matchedTimes, const Staff* staff)
{
    Score* score = staff->score();
    for (const MatchedTime& match : matchedTimes) {
        const auto lyric = sungText(lyricTrack, match.lyricTime);
        if (lyric != lyricTrack.end()) {
            const QString text = MidiCharset::convertToCharset(lyric->second);
            // The syllable goes to the chord's quantized time and voice, not to its own time in
            // the file, where there may be no chord.
            score->addLyrics(match.chordTime.fraction(), staff->idx(), removeSlashes(text).toHtmlEscaped(),
                             match.voice);
        }
    }
}

namespace {

// The titles of every lyric track, placed or not, into the score of the tracks.
void addTitles(const QList<MTrack>& tracks)
{
    // The data is not checked here; setLyricsToScore, the caller, has already returned if there is
    // none.
    const MidiOperations::FileData* d = midiImportOperations.data();
    for (const MTrack& track : tracks) {
        if (track.staff) {
            for (const LyricTrack& lyricTrack : d->lyricTracks) {
                addTitleIfAny(lyricTrack, track.staff->score());
            }
            // One track with a staff is enough to reach the score. Going on would add the same
            // titles again for each further track.
            return;
        }
    }
}

}  // namespace

void setInitialLyricsFromMidiData(const QList<MTrack>& tracks)
{
    MidiOperations::FileData* d = midiImportOperations.data();
    if (!d) {
        return;
    }
    // where lyric tracks compete for a track, the one whose texts fall on more
    // of its notes has it: a general text of the first track is no lyric of
    // the melody that a karaoke track sings
    std::vector<int> order;
    std::vector<int> matches;
    for (int j = 0; j < d->lyricTracks.size(); ++j) {
        order.push_back(j);
        // This first round lets every lyric track choose freely, with no track marked as used,
        // just to rank them by their best match count.
        matches.push_back(findBestTrack(tracks, d->lyricTracks[j], {}).second.size());
    }
    std::stable_sort(order.begin(), order.end(), [&matches](int a, int b) { return matches[a] > matches[b]; });
    std::set<int> used;
    for (int j : order) {
        const LyricTrack& lyricTrack = d->lyricTracks[j];
        // The search is repeated because the favourite may be gone by now. If lyric tracks with 40
        // and 3 matches want the same track, the one with 40 is served first and the other gets
        // its next best track, or none.
        const auto best = findBestTrack(tracks, lyricTrack, used);
        if (best.first < 0) {
            continue;
        }
        used.insert(best.first);
        const MTrack& track = tracks[best.first];
        if (track.staff) {
            addLyricsToScore(lyricTrack, best.second, track.staff);
        }
        // The choice is stored under the operation index, where setLyricsFromOperations looks it
        // up when the file is processed again.
        d->trackOpers.lyricTrackIndex.setValue(track.indexOfOperation, j);
    }
}

void setLyricsFromOperations(const QList<MTrack>& tracks)
{
    const MidiOperations::FileData* d = midiImportOperations.data();
    if (!d || d->lyricTracks.isEmpty()) {
        return;
    }
    for (const MTrack& track : tracks) {
        const int index = d->trackOpers.lyricTrackIndex.value(track.indexOfOperation);
        // A negative index means that no lyrics are chosen for the track; one past the list is
        // treated the same way.
        if (index < 0 || index >= d->lyricTracks.size() || !track.staff) {
            continue;
        }
        const LyricTrack& lyricTrack = d->lyricTracks[index];
        // Matches are not stored between runs, only the index is, so they are worked out anew from
        // the track's present chords.
        addLyricsToScore(lyricTrack, findMatchedLyricTimes(track.chords, lyricTrack), track.staff);
    }
}

void setLyricsToScore(QList<MTrack>& tracks)
{
    const MidiOperations::FileData* d = midiImportOperations.data();
    if (!d) {
        return;
    }
    addTitles(tracks);
    // Only the first processing chooses tracks for the lyrics. Doing so later would overwrite the
    // choices held in the operations.
    if (d->processingCount == 0) {
        setInitialLyricsFromMidiData(tracks);
    } else {
        setLyricsFromOperations(tracks);
    }
}

// The captions keep the order of lyricTracks, so a position in this list is also the index of the
// lyric track.
QList<QByteArray> makeLyricsListForUI()
{
    QList<QByteArray> captions;
    const MidiOperations::FileData* d = midiImportOperations.data();
    if (!d) {
        return captions;
    }
    for (const LyricTrack& lyricTrack : d->lyricTracks) {
        QByteArray caption;
        for (const auto& lyric : lyricTrack) {
            const QByteArray text = removeSlashes(lyric.second);
            // This leaves out titles too. A lyric track with nothing else still gets an empty
            // caption, which keeps the positions aligned.
            if (isMetaText(text)) {
                continue;
            }
            if (!caption.isEmpty()) {
                caption += ' ';
            }
            // Each text is cut to the room left. "Twinkle" and "twinkle" with a space make 15
            // bytes, which is over 14, so the ellipsis follows and the remaining texts are
            // dropped.
            caption += text.left(std::max(0, captionLimit - caption.size()));
            if (caption.size() > captionEllipsisAfter) {
                caption += QString::fromUtf8("\u2026").toUtf8();
                break;
            }
        }
        captions.append(caption);
    }
    return captions;
}

}  // namespace MidiLyrics
}  // namespace Cv
