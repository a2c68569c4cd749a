#ifndef CV_TEST_GPBYTES_H
#define CV_TEST_GPBYTES_H

// A small writer of Guitar Pro 2 to 5 files for the importer's tests: the
// song is described field by field and encoded as the reader expects it.

#include <vector>

#include <QByteArray>
#include <QString>

namespace CvTest {

// Little-endian primitives of the format.
struct GpOut {
    QByteArray bytes;

    GpOut& byte(int v)
    {
        bytes.append(char(v & 0xff));
        return *this;
    }
    GpOut& int32(int v)
    {
        for (int i = 0; i < 4; ++i) {
            byte(int((unsigned(v) >> (8 * i)) & 0xff));
        }
        return *this;
    }
    // a length word, a length byte and the text
    GpOut& delphi(const QByteArray& s)
    {
        int32(s.size() + 1);
        byte(s.size());
        bytes.append(s);
        return *this;
    }
    // a length byte, the text, padding to maxlen
    GpOut& pascal(const QByteArray& s, int maxlen)
    {
        byte(s.size());
        bytes.append(s);
        bytes.append(QByteArray(qMax(0, maxlen - s.size()), '\0'));
        return *this;
    }
    GpOut& raw(const QByteArray& b)
    {
        bytes.append(b);
        return *this;
    }
};

// 300 for "FICHIER GUITAR PRO v3.00", 510 for "... v5.10".
inline int gpVersionNumber(const QByteArray& text)
{
    const QByteArray v = text.mid(text.indexOf('v') + 1);
    return v.left(1).toInt() * 100 + v.mid(2).toInt();
}

// The 31-byte version block.
inline QByteArray gpVersionBlock(const QByteArray& text)
{
    GpOut o;
    o.byte(text.size());
    QByteArray t = text.left(30);
    t.append(QByteArray(30 - t.size(), '\0'));
    o.raw(t);
    return o.bytes;
}

// One note record.
struct GpNote {
    int flags = 0x20;
    int type = 1;   // 1 normal, 2 tied, 3 dead
    int dynamic = 6;
    int fret = 0;
    // fingering bytes, with flag 0x80
    int left = 0;
    int right = 0;
    // the effect bytes and their blocks, with flag 0x08
    QByteArray effects;

    QByteArray encode(int ver = 300) const
    {
        GpOut o;
        o.byte(flags);
        if (flags & 0x20) {
            o.byte(type);
        }
        if ((flags & 0x01) && ver < 500) {
            o.byte(0).byte(0);
        }
        if (flags & 0x10) {
            o.byte(dynamic);
        }
        if (flags & 0x20) {
            o.byte(fret);
        }
        if (flags & 0x80) {
            o.byte(left).byte(right);
        }
        if (ver >= 500) {
            if (flags & 0x01) {
                o.raw(QByteArray(8, '\0'));
            }
            o.byte(0);
        }
        if (flags & 0x08) {
            o.raw(effects);
        }
        return o.bytes;
    }
};

inline GpNote fretNote(int fret)
{
    GpNote n;
    n.fret = fret;
    return n;
}

// A note at fret with note effects e1, e2 and their data.
inline GpNote effectNote(int fret, int e1, int e2, const QByteArray& data = QByteArray())
{
    GpNote n = fretNote(fret);
    n.flags |= 0x08;
    n.effects = QByteArray(1, char(e1)) + QByteArray(1, char(e2)) + data;
    return n;
}

// A note tied to the one before on its string.
inline GpNote tiedNote()
{
    GpNote n;
    n.type = 2;
    return n;
}

// One beat record; the flag bits of present fields are set by encode().
struct GpBeat {
    int flags = 0;
    int duration = 0;   // -2 whole ... 5 128th
    int tuplet = 0;
    QByteArray chord;   // format byte and block
    QByteArray text;
    bool hasText = false;
    QByteArray effects;   // beat-effect block
    QByteArray mix;       // mix-table block
    int strings = 0;
    std::vector<GpNote> notes;
    // version 5: the stem byte (2 down, 10 up) and the closing flags
    int stem = 0;
    int status = 0;

    QByteArray encode(int ver = 300) const
    {
        int f = flags;
        if (tuplet) {
            f |= 0x20;
        }
        if (!chord.isEmpty()) {
            f |= 0x02;
        }
        if (hasText) {
            f |= 0x04;
        }
        if (!effects.isEmpty()) {
            f |= 0x08;
        }
        if (!mix.isEmpty()) {
            f |= 0x10;
        }
        GpOut o;
        o.byte(f);
        if (f & 0x40) {
            o.byte(status);
        }
        o.byte(duration);
        if (f & 0x20) {
            o.int32(tuplet);
        }
        o.raw(chord);
        if (hasText) {
            o.delphi(text);
        }
        o.raw(effects);
        o.raw(mix);
        o.byte(strings);
        for (const GpNote& n : notes) {
            o.raw(n.encode(ver));
        }
        if (ver >= 500) {
            o.byte(stem).byte(0);
        }
        return o.bytes;
    }
};

// The empty beat that fills a second voice of version 5.
inline GpBeat emptyBeat()
{
    GpBeat b;
    b.flags = 0x40;
    b.status = 0;
    return b;
}

inline GpBeat rest(int duration = 0)
{
    GpBeat b;
    b.duration = duration;
    return b;
}

// A beat with one note on string s (0 the highest).
inline GpBeat noteBeat(int s, const GpNote& n, int duration = 0)
{
    GpBeat b;
    b.duration = duration;
    b.strings = 1 << (6 - s);
    b.notes.push_back(n);
    return b;
}

// The chord block of a version 5 beat: a diagram of name from the first
// fret, every string open.
inline QByteArray gp5Chord(const QByteArray& name)
{
    GpOut o;
    o.raw(QByteArray(17, '\0')).byte(name.size()).raw(name.leftJustified(21, '\0')).raw(QByteArray(4, '\0'));
    o.int32(1);
    for (int string = 0; string < 7; ++string) {
        o.int32(0);
    }
    o.raw(QByteArray(32, '\0'));
    return o.bytes;
}

// A mix-table block that changes only the tempo.
inline QByteArray mixTempo(int tempo)
{
    GpOut o;
    o.byte(0xff);   // instrument
    for (int i = 0; i < 6; ++i) {
        o.byte(0xff);
    }
    o.int32(tempo);
    o.byte(0);   // tempo duration
    return o.bytes;
}

// The same for version 4 (one more byte) and 5 (ver 500 or 510).
inline QByteArray mixTempo(int tempo, int ver)
{
    if (ver < 500) {
        GpOut o;
        o.raw(mixTempo(tempo)).byte(0);
        return o.bytes;
    }
    GpOut o;
    o.byte(0xff).raw(QByteArray(16, '\0'));
    for (int i = 0; i < 6; ++i) {
        o.byte(0xff);
    }
    o.delphi("").int32(tempo);
    if (tempo >= 0) {
        o.byte(0);
        if (ver > 500) {
            o.byte(0);
        }
    }
    o.byte(0).byte(0);
    if (ver > 500) {
        o.delphi("").delphi("");
    }
    return o.bytes;
}

struct GpTrack {
    QByteArray name = "Guitar";
    int strings = 6;
    int tuning[7] = { 64, 59, 55, 50, 45, 40, 0 };
    int port = 1;
    int channel = 1;
    int frets = 24;
    int capo = 0;
};

// A Guitar Pro 2 to 5 song; every bar has a header and per track a list of
// beats. Version 5 bar headers are given in their order (marker before
// endings); the writer adds their closing bytes.
struct GpSong {
    QByteArray version = "FICHIER GUITAR PRO v3.00";
    QByteArray title, subtitle, artist, album, composer, copyright;
    int tempo = 120;
    int key = 0;
    int patch = 25;
    // versions 4 and 5: the lyrics block
    int lyricTrack = 0;
    int lyricFrom = 0;
    QByteArray lyrics;
    // version 5: the bar of each direction, 65535 for none
    int directions[19] = { 65535, 65535, 65535, 65535, 65535, 65535, 65535, 65535, 65535, 65535,
                           65535, 65535, 65535, 65535, 65535, 65535, 65535, 65535, 65535 };
    // version 5: the second voice, voice2[bar][track]; an empty beat where none is given
    std::vector<std::vector<std::vector<GpBeat>>> voice2;
    // one header per bar: the flag byte and its data
    std::vector<QByteArray> barHeaders;
    std::vector<GpTrack> tracks;
    // beats[bar][track]
    std::vector<std::vector<std::vector<GpBeat>>> beats;

    // Adds a bar of 4/4 (or the given header) whose tracks hold the beats given.
    void addBar(const std::vector<std::vector<GpBeat>>& perTrack, const QByteArray& header = QByteArray(1, '\0'))
    {
        barHeaders.push_back(header);
        beats.push_back(perTrack);
    }

    QByteArray encode() const
    {
        const int ver = gpVersionNumber(version);
        if (ver >= 500) {
            return encode5(ver);
        }
        GpOut o;
        o.raw(gpVersionBlock(version));
        for (const QByteArray& s : { title, subtitle, artist, album, composer, copyright }) {
            o.delphi(s);
        }
        o.delphi("").delphi("");   // transcriber, instructions
        o.int32(0);                // notice lines
        o.byte(0);
        if (ver >= 400) {
            lyricsBlock(o);
        }
        o.int32(tempo);
        o.int32(key);
        if (ver >= 400) {
            o.byte(0);   // octave
        }
        channels(o);
        o.int32(int(barHeaders.size()));
        o.int32(int(tracks.size()));
        for (const QByteArray& h : barHeaders) {
            o.raw(h);
        }
        for (const GpTrack& t : tracks) {
            o.byte(0);   // flags
            trackHeader(o, t);
        }
        for (const auto& bar : beats) {
            for (size_t t = 0; t < tracks.size(); ++t) {
                beatList(o, bar, t, ver, false);
            }
        }
        return o.bytes;
    }

    QByteArray encode5(int ver) const
    {
        GpOut o;
        o.raw(gpVersionBlock(version));
        for (const QByteArray& s : { title, subtitle, artist, album, composer, QByteArray(), copyright }) {
            o.delphi(s);
        }
        o.delphi("").delphi("");   // transcriber, instructions
        o.int32(0);                // notice lines
        lyricsBlock(o);
        o.raw(QByteArray(ver > 500 ? 49 : 30, '\0'));
        for (int i = 0; i < 11; ++i) {
            o.int32(0).byte(0);
        }
        o.int32(tempo);
        if (ver > 500) {
            o.byte(0);
        }
        o.int32(key).byte(0);
        channels(o);
        for (int d : directions) {
            o.byte(d & 0xff).byte((d >> 8) & 0xff);
        }
        o.int32(0);
        o.int32(int(barHeaders.size()));
        o.int32(int(tracks.size()));
        for (size_t i = 0; i < barHeaders.size(); ++i) {
            if (i > 0) {
                o.byte(0);
            }
            const QByteArray& h = barHeaders[i];
            const int f = h.isEmpty() ? 0 : (unsigned char)h[0];
            o.raw(h.isEmpty() ? QByteArray(1, '\0') : h);
            if (f & 0x03) {
                o.int32(0);
            }
            if (!(f & 0x10)) {
                o.byte(0);
            }
            o.byte(0);   // triplet feel
        }
        for (size_t i = 0; i < tracks.size(); ++i) {
            o.byte(0);
            if (i == 0 || ver <= 500) {
                o.byte(0);
            }
            trackHeader(o, tracks[i]);
            o.raw(QByteArray(ver > 500 ? 49 : 44, '\0'));
            if (ver > 500) {
                o.delphi("").delphi("");
            }
        }
        o.raw(QByteArray(ver <= 500 ? 2 : 1, '\0'));
        for (size_t b = 0; b < beats.size(); ++b) {
            for (size_t t = 0; t < tracks.size(); ++t) {
                beatList(o, beats[b], t, ver, false);
                const std::vector<std::vector<GpBeat>> none;
                beatList(o, b < voice2.size() ? voice2[b] : none, t, ver, true);
                if (b + 1 < beats.size() || t + 1 < tracks.size()) {
                    o.byte(0);
                }
            }
        }
        return o.bytes;
    }

private:
    void lyricsBlock(GpOut& o) const
    {
        o.int32(lyricTrack).int32(lyricFrom).int32(lyrics.size()).raw(lyrics);
        for (int i = 0; i < 4; ++i) {
            o.int32(0).int32(0);
        }
    }
    void channels(GpOut& o) const
    {
        for (int c = 0; c < 64; ++c) {
            o.int32(patch).byte(13).byte(8).byte(0).byte(0).byte(0).byte(0).byte(0).byte(0);
        }
    }
    static void trackHeader(GpOut& o, const GpTrack& t)
    {
        o.pascal(t.name, 40).int32(t.strings);
        for (int p : t.tuning) {
            o.int32(p);
        }
        o.int32(t.port).int32(t.channel).int32(t.channel).int32(t.frets).int32(t.capo).int32(0);
    }
    static void beatList(GpOut& o, const std::vector<std::vector<GpBeat>>& bar, size_t t, int ver, bool second)
    {
        const std::vector<GpBeat> none;
        const std::vector<GpBeat> empty { emptyBeat() };
        const std::vector<GpBeat>& list = t < bar.size() ? bar[t] : (second ? empty : none);
        o.int32(int(list.size()));
        for (const GpBeat& b : list) {
            o.raw(b.encode(ver));
        }
    }
};

// A song of one 6-string track and one bar holding the beats given.
inline GpSong oneBarSong(const std::vector<GpBeat>& beats, const QByteArray& version = "FICHIER GUITAR PRO v3.00")
{
    GpSong s;
    s.version = version;
    s.tracks.push_back(GpTrack());
    s.addBar({ beats });
    return s;
}

// A song of one 6-string track, a bar for each list of beats.
inline GpSong oneTrackSong(const std::vector<std::vector<GpBeat>>& bars, const QByteArray& version)
{
    GpSong s;
    s.version = version;
    s.tracks.push_back(GpTrack());
    for (const auto& b : bars) {
        s.addBar({ b });
    }
    return s;
}

}  // namespace CvTest

#endif
