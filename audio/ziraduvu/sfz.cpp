/*
 * Reads an SFZ file and turns its sections into regions and zones. loadSfz() lets preprocess()
 * reduce the file and its includes to one flat list of lines, then walks that list, filling one
 * current region and keeping copies of the group's and the global section's values to start the
 * next region from. Assignments go through SfzRegion::readOp(), which changes either the region or
 * the shared SfzControl. A region is added only when the next header or the end of the list shows
 * that it is complete. setZone() converts the collected values to the units that Voice works with.
 */
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "ziraduvu/sfzcontrol.h"
#include "ziraduvu/sfzregion.h"
#include "ziraduvu/zinstrument.h"
#include "ziraduvu/ziraduvu.h"

// Runs at the start of a load and again at each <control> header, so a path or key offset does not
// carry over from one control section to the next.
void SfzControl::init()
{
    defaultPath.clear();
    octaveOffset = 0;
    noteOffset = 0;
}

QString SfzControl::applyDefines(const QString& text) const
{
    QString s = text;
    // The map is walked in key order and each replacement works on the result of the earlier ones.
    // With $A defined as $B and $B as 60, the text $A becomes $B and then 60.
    for (auto i = defines.cbegin(); i != defines.cend(); ++i) {
        if (s.contains(i.key())) {
            const int count = s.count(i.key());
            // values naming other defines could double the text with each one
            if (qint64(s.size()) + qint64(count) * (i.value().size() - i.key().size()) > maxExpandedLength) {
                return text;
            }
            s.replace(i.key(), i.value());
        }
    }
    return s;
}

void SfzRegion::init(const QString& folder)
{
    path = folder;
    sample.clear();
    ampegDelay = 0.0;
    ampegStart = 0.0;
    ampegAttack = 0.001;
    ampegHold = 0.0;
    ampegDecay = 0.0;
    ampegSustain = 100.0;
    ampegRelease = 0.2;
    ampegVel2Delay = 0.0;
    ampegVel2Attack = 0.0;
    ampegVel2Hold = 0.0;
    ampegVel2Decay = 0.0;
    ampegVel2Sustain = 0.0;
    ampegVel2Release = 0.0;
    lokey = 0;
    hikey = 127;
    pitchKeycenter = 60;
    lovel = 0;
    hivel = 127;
    pitchKeytrack = 100.0;
    tune = 0;
    transpose = 0;
    volume = 1.0;
    groupVolume = 0.0f;
    globalVolume = 0.0f;
    ampVeltrack = 100.0;
    pan = 0;
    rtDecay = 0.0;
    offset = 0;
    delay = 0.0f;
    // Mode 2 loops for as long as the voice sounds, but Voice::updateLoop() needs a start of at
    // least 0 and an end above 0, so the -1 below means no loop.
    loopMode = 2;
    loopStart = -1;
    loopEnd = -1;
    trigger = Trigger::ATTACK;
    lorand = 0.0;
    hirand = 1.0;
    seqLength = 1;
    seqPosition = 1;
    group = 0;
    offBy = 0;
    offMode = 0;
    for (int i = 0; i < 128; ++i) {
        onLocc[i] = -1;
        onHicc[i] = -1;
        locc[i] = 0;
        hicc[i] = 127;
    }
    useCC = false;
    gainOnCC.clear();
    isCutoffDefined = false;
    cutoff = 0.0f;
    filType = 0;
    filVeltrack = 0;
}

namespace {

// A key with the control's offsets, held to the range of an int.
int sfzOffsetKey(qint64 key, const SfzControl& control)
{
    // The offsets come from the file and may be huge, so the sum is made in 64 bits and then
    // clamped. Key 60 with octave offset -1 and note offset 2 gives 60 - 12 + 2 = 50.
    const qint64 k = key + 12 * qint64(control.octaveOffset) + control.noteOffset;
    return int(qBound<qint64>(INT_MIN, k, INT_MAX));
}

}  // namespace

// Accepts a key number or a note name with its octave. For c#4 the letter gives 0, the sharp makes
// it 1, and the octave adds 12 * 5, so the key is 61. Text that is neither gives 0 without the
// control's offsets.
int SfzRegion::readKey(const QString& text, SfzControl control)
{
    bool ok;
    const int n = text.toInt(&ok);
    if (ok) {
        return sfzOffsetKey(n, control);
    }
    if (text.isEmpty()) {
        return 0;
    }
    // Indexed from a, but octaves start at c, so a and b lie above the c of the same octave
    // number: a4 is 9 + 60 = 69.
    static const int semitones[7] = { 9, 11, 0, 2, 4, 5, 7 };  // a .. g
    const QChar first = text[0].toLower();
    if (first < 'a' || first > 'g') {
        return 0;
    }
    int key = semitones[first.unicode() - 'a'];
    int octaveAt = 1;
    // Only the second character can be an accidental, so b3 is the note b while bb3 is b flat, 11
    // - 1 + 48 = 58.
    if (text.size() > 1) {
        if (text[1] == '#') {
            ++key;
            octaveAt = 2;
        } else if (text[1] == 'b' || text[1] == 'B') {
            --key;
            octaveAt = 2;
        }
    }
    // The rest must be a whole number, which may be negative: c-1 is key 0. A name without an
    // octave fails here.
    const int octave = text.mid(octaveAt).toInt(&ok);
    if (!ok) {
        return 0;
    }
    return sfzOffsetKey(key + 12 * (qint64(octave) + 1), control);
}

namespace {

// Sets a real opcode only when the text is a number.
template <typename T>
void sfzReadReal(const QString& token, T& field)
{
    bool ok;
    const double d = token.toDouble(&ok);
    if (ok) {
        field = T(d);
    }
}

// The controller number after a prefixed opcode name ("locc" alone is controller 0).
int sfzControllerOf(const QString& name, int prefixLength)
{
    return name.mid(prefixLength).toInt();
}

}  // namespace

// Handles one name=value pair. The name goes through the defines too, so a define can supply part
// of an opcode, such as a controller number. Names that match no branch are ignored, and a later
// assignment generally replaces an earlier one, so the order in the file matters.
void SfzRegion::readOp(const QString& rawName, const QString& rawValue, SfzControl& c)
{
    const QString opcode = c.applyDefines(rawName);
    const QString value = c.applyDefines(rawValue);
    // Splitting keeps empty parts, so even an empty value yields one token and front() is valid.
    // The whole value is used only for sample and default_path, whose paths may contain spaces.
    const QString token = value.split(' ').front();
    // Becomes 0 when the token is not a whole number, whereas sfzReadReal() leaves its field as it
    // was.
    const int i = token.toInt();

    if (opcode == "amp_veltrack") {
        sfzReadReal(token, ampVeltrack);
    } else if (opcode == "ampeg_delay") {
        sfzReadReal(token, ampegDelay);
    } else if (opcode == "ampeg_start") {
        sfzReadReal(token, ampegStart);
    } else if (opcode == "ampeg_attack") {
        sfzReadReal(token, ampegAttack);
    } else if (opcode == "ampeg_hold") {
        sfzReadReal(token, ampegHold);
    } else if (opcode == "ampeg_decay") {
        sfzReadReal(token, ampegDecay);
    } else if (opcode == "ampeg_sustain") {
        sfzReadReal(token, ampegSustain);
    } else if (opcode == "ampeg_release") {
        sfzReadReal(token, ampegRelease);
    } else if (opcode == "ampeg_vel2delay") {
        sfzReadReal(token, ampegVel2Delay);
    } else if (opcode == "ampeg_vel2attack") {
        sfzReadReal(token, ampegVel2Attack);
    } else if (opcode == "ampeg_vel2hold") {
        sfzReadReal(token, ampegVel2Hold);
    } else if (opcode == "ampeg_vel2decay") {
        sfzReadReal(token, ampegVel2Decay);
    } else if (opcode == "ampeg_vel2sustain") {
        sfzReadReal(token, ampegVel2Sustain);
    } else if (opcode == "ampeg_vel2release") {
        sfzReadReal(token, ampegVel2Release);
    } else if (opcode == "sample") {
        QString joined = path + "/" + c.defaultPath + "/" + value;
        sample = joined.replace('\\', '/').trimmed();
    } else if (opcode == "default_path") {
        c.defaultPath = value;
    } else if (opcode == "key") {
        // Sets the range and the base pitch together; a later lokey, hikey or pitch_keycenter can
        // still change one of them.
        lokey = hikey = pitchKeycenter = readKey(token, c);
    } else if (opcode == "pitch_keytrack") {
        sfzReadReal(token, pitchKeytrack);
    } else if (opcode == "trigger") {
        if (token == "attack") {
            trigger = Trigger::ATTACK;
        } else if (token == "release") {
            trigger = Trigger::RELEASE;
        } else if (token == "first") {
            trigger = Trigger::FIRST;
        } else if (token == "legato") {
            trigger = Trigger::LEGATO;
        }
    } else if (opcode == "loop_mode") {
        if (token == "no_loop") {
            loopMode = 0;
        } else if (token == "one_shot") {
            loopMode = 1;
        } else if (token == "loop_continuous") {
            loopMode = 2;
        } else if (token == "loop_sustain") {
            loopMode = 3;
        }
    } else if (opcode == "loop_start") {
        loopStart = token.toLongLong();
    } else if (opcode == "loop_end") {
        loopEnd = token.toLongLong();
    } else if (opcode == "offset") {
        bool ok;
        const qlonglong o = token.toLongLong(&ok);
        if (ok) {
            offset = o;
        }
    } else if (opcode == "delay") {
        sfzReadReal(token, delay);
    } else if (opcode == "volume") {
        sfzReadReal(token, volume);
    } else if (opcode == "group_volume") {
        sfzReadReal(token, groupVolume);
    } else if (opcode == "global_volume") {
        sfzReadReal(token, globalVolume);
    } else if (opcode == "pan") {
        pan = i;
    } else if (opcode == "rt_decay") {
        sfzReadReal(token, rtDecay);
    } else if (opcode == "tune") {
        tune = i;
    } else if (opcode == "transpose") {
        transpose = i;
    } else if (opcode == "lokey") {
        lokey = readKey(token, c);
    } else if (opcode == "hikey") {
        hikey = readKey(token, c);
    } else if (opcode == "pitch_keycenter") {
        pitchKeycenter = readKey(token, c);
    } else if (opcode == "lovel") {
        lovel = i;
    } else if (opcode == "hivel") {
        hivel = i;
    } else if (opcode == "lorand") {
        sfzReadReal(token, lorand);
    } else if (opcode == "hirand") {
        sfzReadReal(token, hirand);
    } else if (opcode == "seq_length") {
        seqLength = i;
    } else if (opcode == "seq_position") {
        seqPosition = i;
    } else if (opcode == "group") {
        group = i;
    } else if (opcode == "off_by") {
        offBy = i;
    } else if (opcode == "off_mode") {
        if (token == "fast") {
            offMode = 0;
        } else if (token == "normal") {
            offMode = 1;
        }
    } else if (opcode == "cutoff") {
        // A separate flag is needed because the default cutoff of 0 cannot be told from one given
        // in the file.
        isCutoffDefined = true;
        sfzReadReal(token, cutoff);
    } else if (opcode == "fil_type") {
        // The position in this list is the number stored in filType, so the order must agree with
        // the code that reads Zone::filType. An unknown name keeps the earlier type.
        static const char* const types[] = { "lpf_2p", "lpf_1p", "hpf_2p", "hpf_1p", "bpf_2p", "brf_2p" };
        for (int t = 0; t < 6; ++t) {
            if (token == types[t]) {
                filType = t;
            }
        }
    } else if (opcode == "fil_veltrack") {
        filVeltrack = i;
    } else if (opcode == "note_offset") {
        // Like octave_offset, this affects only keys read afterwards, because readKey() applies
        // the offsets at once.
        c.noteOffset = i;
    } else if (opcode == "octave_offset") {
        c.octaveOffset = i;
    } else if (opcode.startsWith("on_locc")) {
        const int n = sfzControllerOf(opcode, 7);
        if (n >= 0 && n < 128) {
            onLocc[n] = i;
        }
    } else if (opcode.startsWith("on_hicc")) {
        const int n = sfzControllerOf(opcode, 7);
        if (n >= 0 && n < 128) {
            onHicc[n] = i;
        }
    } else if (opcode.startsWith("locc")) {
        const int n = sfzControllerOf(opcode, 4);
        if (n >= 0 && n < 128) {
            locc[n] = i;
        }
        // A bound that narrows the full range of 0 to 127 switches the controller condition on.
        // Going back to 0 or 127 later does not switch it off again.
        if (i != 0) {
            useCC = true;
        }
    } else if (opcode.startsWith("hicc")) {
        const int n = sfzControllerOf(opcode, 4);
        if (n >= 0 && n < 128) {
            hicc[n] = i;
        }
        if (i != 127) {
            useCC = true;
        }
    } else if (opcode.startsWith("gain_cc") || opcode.startsWith("gain_oncc")) {
        // The number starts after 7 characters in gain_cc and after 9 in gain_oncc.
        const int n = sfzControllerOf(opcode, opcode.startsWith("gain_cc") ? 7 : 9);
        if (n >= 0 && n < 128) {
            double gain = 0.0;
            sfzReadReal(token, gain);
            gainOnCC.insert({ n, gain });
        }
    } else if (opcode.startsWith("set_cc")) {
        const int n = sfzControllerOf(opcode, 6);
        if (n >= 0 && n < 128) {
            // Kept in the control and not in the region, so it holds for the whole instrument;
            // loadSfz() copies the values over at the end.
            c.setCc[n] = i;
        }
    }
}

// Converts seconds to milliseconds, percentages to fractions and decibels to linear gains. An
// attack of 0.001 becomes 1 ms, a sustain of 100 becomes 1.0, and a volume of -6 becomes
// 10^(-0.3), about 0.501.
void SfzRegion::setZone(Zone* z) const
{
    z->offset = offset;
    z->seqPos = 0;
    // The file counts sequence positions from 1 and the zone from 0: length 4 and position 2
    // become 3 and 1. The subtraction is done in 64 bits because INT_MIN - 1 would overflow an
    // int.
    z->seqLen = int(std::max<qint64>(INT_MIN, qint64(seqLength) - 1));
    z->seq = int(std::max<qint64>(INT_MIN, qint64(seqPosition) - 1));
    z->keyLo = int8_t(lokey);
    z->keyHi = int8_t(hikey);
    z->veloLo = int8_t(lovel);
    z->veloHi = int8_t(hivel);
    z->keyBase = int8_t(pitchKeycenter);
    // Joins semitones and cents into cents: transpose -2 with tune 15 gives -185.
    z->tune = int(qBound<qint64>(INT_MIN, qint64(transpose) * 100 + tune, INT_MAX));
    // From cents per key to semitones per key, the factor Voice::start() expects; 100 becomes 1.0,
    // normal tuning.
    z->pitchKeytrack = pitchKeytrack / 100.0;
    z->volume = float(std::pow(10.0, volume / 20.0));
    z->ampVeltrack = float(ampVeltrack);
    z->ampegDelay = float(ampegDelay * 1000.0);
    z->ampegAttack = float(ampegAttack * 1000.0);
    z->ampegHold = float(ampegHold * 1000.0);
    z->ampegDecay = float(ampegDecay * 1000.0);
    z->ampegRelease = float(ampegRelease * 1000.0);
    z->ampegStart = float(ampegStart / 100.0);
    z->ampegSustain = float(ampegSustain / 100.0);
    z->ampegVel2Delay = float(ampegVel2Delay * 1000.0);
    z->ampegVel2Attack = float(ampegVel2Attack * 1000.0);
    z->ampegVel2Hold = float(ampegVel2Hold * 1000.0);
    z->ampegVel2Decay = float(ampegVel2Decay * 1000.0);
    z->ampegVel2Release = float(ampegVel2Release * 1000.0);
    z->ampegVel2Sustain = float(ampegVel2Sustain / 100.0);
    z->rtDecay = float(rtDecay);
    z->delay = delay * 1000.0f;
    z->pan = pan;
    z->groupVolume = std::pow(10.0f, groupVolume / 20.0f);
    z->globalVolume = std::pow(10.0f, globalVolume / 20.0f);
    z->isCutoffDefined = isCutoffDefined;
    z->cutoff = cutoff;
    z->filVeltrack = filVeltrack;
    z->filType = filType;
    z->trigger = trigger;
    z->loopMode = uint8_t(loopMode);
    z->offMode = uint8_t(offMode);
    z->group = group;
    z->offBy = offBy;
    z->loopStart = loopStart;
    z->loopEnd = loopEnd;
    z->loRand = lorand;
    z->hiRand = hirand;
    z->gainOnCC = gainOnCC;
    z->ccGain = 1.0;
    for (int i = 0; i < 128; ++i) {
        z->onLocc[i] = onLocc[i];
        z->onHicc[i] = onHicc[i];
        z->locc[i] = locc[i];
        z->hicc[i] = hicc[i];
    }
    z->useCC = useCC;
}

// An empty list stands for a file that cannot be opened as well as for one without lines; the
// callers treat both as a failure. simplified() drops line ends and turns each run of white space
// into one space, which is why later code can split at single spaces.
QStringList ZInstrument::readFile(const QString& path)
{
    QStringList lines;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        return lines;
    }
    while (!f.atEnd()) {
        QByteArray raw = f.readLine();
        // A zero byte ends the line early; whatever follows it up to the line end is dropped.
        const int nul = raw.indexOf('\0');
        if (nul >= 0) {
            raw.truncate(nul);
        }
        lines.append(QString::fromUtf8(raw).simplified());
    }
    return lines;
}

// Removes comments, collects defines and expands includes into out. chain holds
// the files being included, outermost first, to stop an include cycle.
bool ZInstrument::preprocess(const QStringList& lines, const QString& folder, QStringList& chain, bool& inComment,
                             SfzControl& control, QStringList& out) const
{
    static const QRegularExpression lineComment("//.*$");
    static const QRegularExpression leadingSpace("^[\\s\\t]*");
    static const QRegularExpression quoted("\"(.+)\"");

    for (const QString& raw : lines) {
        QString line;
        int pos = 0;
        while (pos < raw.size()) {
            if (inComment) {
                const int end = raw.indexOf("*/", pos);
                if (end < 0) {
                    pos = raw.size();
                } else {
                    pos = end + 2;
                    inComment = false;
                }
            } else {
                const int start = raw.indexOf("/*", pos);
                if (start < 0) {
                    line += raw.midRef(pos);
                    pos = raw.size();
                } else {
                    line += raw.midRef(pos, start - pos);
                    pos = start + 2;
                    inComment = true;
                }
            }
        }
        // Comes after the block comments are gone, so a // inside one does not cut off the text
        // behind it.
        line.remove(lineComment);
        // A removed comment can leave a space in front, and the tests for directives and headers
        // look at the very start of the line.
        line.remove(leadingSpace);

        if (line.startsWith("#define")) {
            const QStringList parts = line.split(' ');
            const QRegularExpressionMatch m = quoted.match(line);
            QString name;
            QString value;
            bool ok = false;
            // An unquoted value has to be a single word. A quoted value may contain spaces, and
            // then the text between the quotes is taken.
            if (parts.size() == 3) {
                name = parts[1];
                value = parts[2];
                ok = true;
            } else if (m.hasMatch() && parts.size() > 1) {
                name = parts[1];
                value = m.captured(1);
                ok = true;
            }
            // The first definition of a name wins. Because control is shared, definitions in an
            // included file also hold in the file that includes it.
            if (ok && !control.defines.contains(name)) {
                control.defines.insert(name, value);
            }
        } else if (line.startsWith("#include")) {
            const QRegularExpressionMatch m = quoted.match(line);
            // An include without a quoted name is skipped, while one whose file cannot be read
            // makes the whole load fail.
            if (!m.hasMatch()) {
                continue;
            }
            // The folder is that of the main file at every depth, so nested includes are not
            // relative to the file that contains them. Only defines met so far can be used in the
            // name.
            const QString path = folder + "/" + control.applyDefines(m.captured(1));
            if (!readable(path)) {
                return false;
            }
            // The canonical path resolves links and dot segments, so a file is recognised in the
            // chain under any spelling.
            const QString canonical = QFileInfo(path).canonicalFilePath();
            if (chain.contains(canonical)) {
                printf("<%s> includes itself\n", qPrintable(path));
                fflush(stdout);
                return false;
            }
            const QStringList included = readFile(path);
            if (included.isEmpty()) {
                return false;
            }
            chain.append(canonical);
            if (!preprocess(included, folder, chain, inComment, control, out)) {
                return false;
            }
            // Once its lines are done the file leaves the chain, so it may be included again
            // later; only a file nested within itself is refused.
            chain.removeLast();
        } else if (!line.isEmpty()) {
            // Defines stay unexpanded here. readOp() replaces them after the whole file has been
            // preprocessed, so a define also reaches opcodes on lines above it.
            out.append(line);
        }
    }
    return true;
}

// Gives false when a file is unreadable or empty, an include fails or the load is cancelled. A
// cancel can come after some regions have already been added.
bool ZInstrument::loadSfz(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!readable(path)) {
        return false;
    }
    const QStringList fileLines = readFile(path);
    if (fileLines.isEmpty()) {
        return false;
    }

    SfzControl control;
    // SfzControl::init() does not touch these values, so they are set once here;
    // Channel::resetCC() skips those still at -1.
    for (int i = 0; i < 128; ++i) {
        control.setCc[i] = -1;
    }
    control.init();

    QStringList lines;
    QStringList chain { QFileInfo(path).canonicalFilePath() };
    bool inComment = false;
    if (!preprocess(fileLines, folder, chain, inComment, control, lines)) {
        return false;
    }

    // A value runs up to the next name with an equals sign, so in sample=my kick.wav key=36 the
    // sample is my kick.wav, spaces included.
    static const QRegularExpression assignment("\\s?([\\w\\$]+)=");
    SfzRegion r;
    SfzRegion g;
    SfzRegion glob;
    r.init(folder);
    g.init(folder);
    glob.init(folder);
    // The two flags tell what r is collecting: values of the global section, values of a group or,
    // with both false, a region.
    bool inGlobal = false;
    bool inGroup = false;
    if (_ziraduvu) {
        _ziraduvu->loadProgress = 0;
    }
    const int n = lines.size();
    for (int i = 0; i < n; ++i) {
        // Without a sampler the file still loads, but there is no progress and no way to cancel.
        if (_ziraduvu) {
            _ziraduvu->loadProgress = int(i * 100.0 / n);
            if (_ziraduvu->loadWasCanceled) {
                return false;
            }
        }
        QString line = lines[i];
        if (line.startsWith("<global>")) {
            // Only now is the preceding region complete. While a flag is set, r holds defaults and
            // not a region, and a region without a sample is dropped.
            if (!inGlobal && !inGroup && !r.sample.isEmpty()) {
                addRegion(r);
            }
            r.init(folder);
            g.init(folder);
            glob.init(folder);
            inGlobal = true;
        } else if (line.startsWith("<group>")) {
            if (!inGlobal && !inGroup && !r.sample.isEmpty()) {
                addRegion(r);
            }
            g.init(folder);
            // Straight after the global section r already holds the global values, so they are
            // saved and r goes on as the group. Otherwise r still has the last region's or group's
            // values and is reset to the global ones.
            if (inGlobal) {
                glob = r;
            } else {
                r = glob;
            }
            line = line.mid(7);
            inGlobal = false;
            inGroup = true;
        } else if (line.startsWith("<region>")) {
            // The first region of a group saves the group's values in g and builds on them; later
            // regions start again from g. With a group pan=10 and regions key=36 and key=38, the
            // second region gets the pan but nothing of the first region's key.
            if (inGroup) {
                g = r;
            } else if (inGlobal) {
                // Regions that follow the global section without a group use the global values as
                // their group values.
                glob = r;
                g = glob;
                inGlobal = false;
            } else {
                if (!r.sample.isEmpty()) {
                    addRegion(r);
                }
                r = g;
            }
            line = line.mid(8);
            inGroup = false;
        } else if (line.startsWith("<control>")) {
            control.init();
        }

        QRegularExpressionMatchIterator it = assignment.globalMatch(line);
        QRegularExpressionMatch current;
        bool have = false;
        // A value's end is known only when the next name is found, so each pair is handled one
        // match late and the last one after the loop.
        while (it.hasNext()) {
            const QRegularExpressionMatch next = it.next();
            if (have) {
                r.readOp(current.captured(1), line.mid(current.capturedEnd(), next.capturedStart() - current.capturedEnd()),
                         control);
            }
            current = next;
            have = true;
        }
        if (have) {
            r.readOp(current.captured(1), line.mid(current.capturedEnd()), control);
        }
    }
    if (_ziraduvu) {
        _ziraduvu->loadProgress = 100;
    }
    // No header follows the last region, so it is added here.
    if (!inGlobal && !inGroup && !r.sample.isEmpty()) {
        addRegion(r);
    }
    for (int i = 0; i < 128; ++i) {
        _setcc[i] = control.setCc[i];
    }
    return true;
}
