// Guitar Pro 6 files: the sector file system, packed with a dictionary
// scheme or not, and the score document it holds: score texts, tempo
// automations, master bars and the bars of every staff.

#include "guitarpro6.h"

#include <utility>

#include <QDomDocument>
#include <QFile>
#include <QObject>
#include <QXmlStreamReader>

#include "notes/chord.h"
#include "notes/durationtype.h"
#include "file/importlimits.h"
#include "file/xmlentitycheck.h"
#include "instruments/instrument.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "model/part.h"
#include "text/rehearsalmark.h"
#include "notes/repeatmeasure.h"
#include "notes/rest.h"
#include "model/segment.h"
#include "spanners/slur.h"
#include "model/staff.h"
#include "text/stafftext.h"
#include "instruments/stringdata.h"
#include "text/tempotext.h"
#include "signatures/timesig.h"
#include "spanners/volta.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

// Unit of block addressing in findScoreMember: block n starts at byte n * 4096, counted from
// behind the four magic bytes.
constexpr int sectorSize = 4096;

// The deepest nesting of data, without building a tree; -1 when it is not
// well-formed (the tree builder then names the fault).
int xmlDepth(const QByteArray& data, int limit)
{
    // The document is streamed instead of built, so the depth can be checked before QDom recurses
    // into it. The counter rises on a start tag and falls on an end tag; text, comments and the
    // like leave it alone.
    QXmlStreamReader r(data);
    int depth = 0;
    int deepest = 0;
    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType t = r.readNext();
        if (t == QXmlStreamReader::StartElement) {
            deepest = qMax(deepest, ++depth);
            // Reading stops at the first element past the limit, so the result is then exactly
            // limit + 1 and the rest of the text goes unread.
            if (depth > limit) {
                return depth;
            }
        } else if (t == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    // The -1 compares below any positive limit, so readGpif carries on to setContent, which
    // reports the line and column.
    return r.hasError() ? -1 : deepest;
}

// The ottavia counts only for the G2 and F4 clefs: "F4" with "8vb" gives F8_VB, while an unknown
// ottavia gives the plain clef. C3, C4 and Neutral ignore it, and an unknown clef name falls back
// to the G clef.
ClefType clefFor(const QString& clef, const QString& ottavia)
{
    if (clef == "G2" || clef == "F4") {
        const bool g = clef == "G2";
        if (ottavia == "8va") {
            return g ? ClefType::G8_VA : ClefType::F8_VA;
        }
        if (ottavia == "8vb") {
            return g ? ClefType::G8_VB : ClefType::F8_VB;
        }
        if (ottavia == "15ma") {
            return g ? ClefType::G15_MA : ClefType::F15_MA;
        }
        if (ottavia == "15mb") {
            return g ? ClefType::G15_MB : ClefType::F15_MB;
        }
        return g ? ClefType::G : ClefType::F;
    }
    if (clef == "C3") {
        return ClefType::C3;
    }
    if (clef == "C4") {
        return ClefType::C4;
    }
    if (clef == "Neutral") {
        return ClefType::PERC;
    }
    return ClefType::G;
}

// Puts ts at the start of measure, in place of one already on its track.
void putTimeSig(Measure* measure, TimeSig* ts)
{
    // The track of ts must be set before the call, since it selects the slot that is looked up and
    // replaced. The old element is taken out of the segment before it is deleted, so the segment
    // holds no dangling pointer.
    Segment* seg = measure->getSegmentR(SegmentType::TimeSig, Fraction(0, 1));
    if (Element* old = seg->element(ts->track())) {
        seg->remove(old);
        delete old;
    }
    seg->add(ts);
}

}  // namespace

// A slot of legatoSlurs is non-null only while the score does not own the slur yet: the places
// that hand a slur to the score set its slot to null. What is left here belongs to this object,
// for instance when reading ended early.
GuitarPro6::~GuitarPro6()
{
    qDeleteAll(chordDiagrams);
    for (Slur* slur : legatoSlurs) {
        delete slur;
    }
}

// ---------------------------------------------------------------------------
// container

int GuitarPro6::readBit(const QByteArray& buffer)
{
    // Bits are taken from the top of each byte down. With bitPosition 10 the byte index is 1 and
    // the shift is 7 - 2 = 5, the third bit from the top.
    const int byteIndex = bitPosition / bitsPerByte;
    int bit = 0;
    if (byteIndex >= 0 && byteIndex < buffer.size()) {
        const int byte = static_cast<unsigned char>(buffer.at(byteIndex));
        bit = (byte >> (bitsPerByte - 1 - bitPosition % bitsPerByte)) & 1;
    }
    // The cursor advances even past the end of the data, where the bit reads as 0. The loop in
    // decompress depends on this to come to its end on truncated input.
    ++bitPosition;
    return bit;
}

// The first bit read becomes the most significant one: 1, 0, 1, 1 gives 11. Compare
// readBitsReversed, which gives 13 for the same bits.
int GuitarPro6::readBits(const QByteArray& buffer, int bitsToRead)
{
    int bits = 0;
    for (int i = bitsToRead - 1; i >= 0; --i) {
        bits |= readBit(buffer) << i;
    }
    return bits;
}

// The first bit read becomes the least significant one: 1, 0, 1, 1 gives 1 + 4 + 8 = 13. The
// packed format uses this order for offsets, sizes and literal counts, but not for word sizes and
// literal bytes.
int GuitarPro6::readBitsReversed(const QByteArray& buffer, int bitsToRead)
{
    int bits = 0;
    for (int i = 0; i < bitsToRead; ++i) {
        bits |= readBit(buffer) << i;
    }
    return bits;
}

// Reads four bytes as a little-endian number: 01 02 00 00 gives 1 + 2 * 256 = 513. Bytes outside
// the buffer count as 0, so a caller that must tell a short buffer from a zero has to check the
// size itself.
int GuitarPro6::readInteger(const QByteArray& buffer, int offset)
{
    quint32 v = 0;
    for (int i = 0; i < 4; ++i) {
        // The sum is made in 64 bits because an offset close to INT_MAX would overflow an int.
        const qint64 at = qint64(offset) + i;
        if (at >= 0 && at < buffer.size()) {
            v |= quint32(static_cast<unsigned char>(buffer.at(int(at)))) << (8 * i);
        }
    }
    // The value comes from the given offset, not from the bit cursor, yet the cursor moves on by
    // 32 bits. decompress relies on this to stand behind the header and then behind the length
    // field.
    bitPosition += 4 * bitsPerByte;
    return int(v);
}

// The text ends at the first NUL, after length bytes or at the end of the buffer, whichever comes
// first. A range that starts outside the buffer gives an empty string.
QByteArray GuitarPro6::readString(const QByteArray& buffer, int offset, int length)
{
    QByteArray s;
    if (length <= 0 || offset < 0 || offset >= buffer.size()) {
        return s;
    }
    // Comparing i - offset with length, instead of i with offset + length, keeps a large length
    // from overflowing.
    for (int i = offset; i < buffer.size() && i - offset < length; ++i) {
        if (buffer.at(i) == '\0') {
            break;
        }
        s += buffer.at(i);
    }
    return s;
}

// A range that runs over the end is cut to what the buffer holds, so the result can be shorter
// than length. findScoreMember compares the gathered size with the wanted one for that reason.
QByteArray GuitarPro6::getBytes(const QByteArray& buffer, int offset, int length)
{
    if (offset < 0 || offset >= buffer.size() || length <= 0) {
        return QByteArray();
    }
    return buffer.mid(offset, int(qMin(qint64(length), qint64(buffer.size()) - offset)));
}

QByteArray GuitarPro6::decompress(const QByteArray& buffer)
{
    // The header read in readGPX has already moved the cursor, so this takes the integer behind
    // the magic and leaves the cursor at the first packed bit.
    const int length = readInteger(buffer, bitPosition / bitsPerByte);
    QByteArray out;
    // past the data every step appends nothing, so the end of the data ends it
    while (bitPosition / bitsPerByte < length && bitPosition / bitsPerByte < buffer.size()) {
        // A set flag bit starts a copy of earlier output, a clear one a run of literal bytes. The
        // copy has a 4-bit word size, then an offset and a size of that many bits each, so neither
        // exceeds 32767.
        if (readBits(buffer, 1)) {
            const int wordSize = readBits(buffer, 4);
            const int offset = readBitsReversed(buffer, wordSize);
            const int size = readBitsReversed(buffer, wordSize);
            // No more than offset bytes are copied, so a copy stops where the output ended before
            // it. With "ABCDE" unpacked, offset 3 and size 2 append "CD"; offset 3 and size 5
            // append just "CDE".
            const int n = qMin(offset, size);
            const int start = out.size() - offset;
            const int before = out.size();
            for (int i = 0; i < n; ++i) {
                const int from = start + i;
                // An offset larger than the output so far makes start negative, and the positions
                // before the first byte are filled with zeros. With 2 bytes unpacked, offset 5 and
                // size 5 append three zeros and then those 2 bytes.
                out += from >= 0 && from < before ? out.at(from) : '\0';
            }
        } else {
            // Two bits hold the count, so a literal run has 0 to 3 bytes. An empty run appends
            // nothing but still consumes its three bits, flag included.
            const int count = readBitsReversed(buffer, 2);
            for (int i = 0; i < count; ++i) {
                out += char(readBits(buffer, 8));
            }
        }
        // The check runs after each step. One step adds at most 32767 bytes, so the output passes
        // the limit by less than that before it is caught.
        if (out.size() > maxUnpackedSize) {
            fail(QObject::tr("the Guitar Pro 6 file unpacks to more than %1 MiB").arg(maxUnpackedSize >> 20));
        }
    }
    return out;
}

bool GuitarPro6::findScoreMember(const QByteArray& buffer, QByteArray* member)
{
    // Dropping the magic makes sector numbers line up with offsets: sector k starts at k *
    // sectorSize in data. The search begins at sector 1, and sectors that do not start with the
    // number 2 are stepped over one at a time.
    const QByteArray data = buffer.mid(4);
    for (qint64 k = 1; k * sectorSize + 3 < data.size();) {
        const int offset = int(k * sectorSize);
        if (readInteger(data, offset) != 2) {
            ++k;
            continue;
        }
        // Layout of an entry, relative to its sector: the name at byte 4, the member's size at
        // 140, and from 148 on a list of block numbers ended by 0.
        const QByteArray name = readString(data, offset + 4, 127);
        const int size = readInteger(data, offset + 140);
        // the member's blocks, gathered only as far as its size needs
        QByteArray bytes;
        qint64 last = k;
        for (qint64 at = offset + 148; at + 3 < data.size(); at += 4) {
            const int block = readInteger(data, int(at));
            if (block == 0) {
                break;
            }
            // Blocks beyond the needed size are no longer copied, so a long list that repeats
            // blocks cannot grow the result far past size. Negative block numbers contribute
            // nothing.
            if (block > 0 && bytes.size() < size) {
                // The product is clamped to fit the int parameter. An offset past the end yields
                // no bytes, so the member stays short and fails the size test below.
                bytes += getBytes(data, int(qMin(qint64(block) * sectorSize, qint64(INT_MAX))), sectorSize);
            }
            // Remembering the last listed block lets the walk jump over the member's contents: an
            // entry in sector 1 with blocks 2, 3 and 4 sends it on to sector 5.
            last = block;
        }
        // a block list pointing back never makes the walk revisit an entry
        k = qMax(k + 1, last + 1);
        // The last sector is usually only partly used, so the gathered bytes are cut: a member of
        // 5000 bytes takes two sectors, 8192 bytes, of which the first 5000 are kept. A member
        // with fewer bytes than its size claims is not accepted, and the search goes on.
        if (name == "score.gpif" && size >= 0 && size <= bytes.size()) {
            *member = bytes.left(size);
            return true;
        }
    }
    return false;
}

// Handles both forms of the file. Packed data is unpacked and passed through this method once
// more; the unpacked magic is checked first, so that second call takes the plain path.
void GuitarPro6::readGPX(const QByteArray& buffer)
{
    const int header = readInteger(buffer, 0);
    if (buffer.size() >= 4 && header == compressedMagic) {
        const QByteArray unpacked = decompress(buffer);
        // The cursor still counts bits of the packed buffer and has to start again for the
        // unpacked one.
        bitPosition = 0;
        if (unpacked.size() < 4 || readInteger(unpacked, 0) != fileSystemMagic) {
            fail(QObject::tr("not a Guitar Pro 6 file"));
        }
        readGPX(unpacked);
        return;
    }
    if (buffer.size() < 4 || header != fileSystemMagic) {
        fail(QObject::tr("not a Guitar Pro 6 file"));
    }
    QByteArray member;
    if (!findScoreMember(buffer, &member)) {
        fail(QObject::tr("no score.gpif in the file"));
    }
    // Moving the bytes leaves readGpif as their holder, so that it can free the text as soon as it
    // is done with it.
    readGpif(std::move(member));
}

bool GuitarPro6::read(QFile* fp)
{
    file = fp;
    previousTempo = -1;
    // The size is tested before readAll, so an oversized file is not loaded at all. Unpacked data
    // is held to the same limit in decompress.
    if (fp->size() > maxUnpackedSize) {
        fail(QObject::tr("the Guitar Pro 6 file is larger than %1 MiB").arg(maxUnpackedSize >> 20));
    }
    readGPX(fp->readAll());
    return true;
}

// ---------------------------------------------------------------------------
// document

QDomNode GuitarPro6::getNode(const QString& id, const QDomNode& start)
{
    // Finds a list item by its id attribute, not by its position. The start node names the list:
    // lists kept as text are asked first, any other gets a hash index on its first use. An unknown
    // id gives a null node, on which further child lookups simply give null nodes and empty texts.
    if (start.isNull()) {
        return QDomNode();
    }
    const int lazy = lists.listOf(start);
    if (lazy >= 0) {
        return lists.item(lazy, id);
    }
    // One index exists per list start node. The number of lists is small, so they are searched in
    // turn, and only the lookup of the id itself is hashed.
    for (auto& list : nodeIndex) {
        if (list.first == start) {
            return list.second.value(id);
        }
    }
    QHash<QString, QDomNode> index;
    for (QDomNode n = start; !n.isNull(); n = n.nextSibling()) {
        const QDomNamedNodeMap attributes = n.attributes();
        const QDomNode idNode = attributes.namedItem("id");
        const QString key = idNode.isNull() ? QString() : idNode.nodeValue();
        // Where two nodes share an id, the first one in document order wins.
        if (!index.contains(key)) {
            index.insert(key, n);
        }
    }
    nodeIndex.emplace_back(start, index);
    return index.value(id);
}

void GuitarPro6::readScore(const QDomNode& scoreNode)
{
    for (QDomNode n = scoreNode.firstChild(); !n.isNull(); n = n.nextSibling()) {
        const QString name = n.nodeName();
        const QString text = n.toElement().text();
        if (name == "Title") {
            title = text;
        } else if (name == "SubTitle") {
            subtitle = text;
        } else if (name == "Artist") {
            artist = text;
        } else if (name == "Album") {
            album = text;
        } else if (name == "Copyright") {
            score->setMetaTag("copyright", text);
        } else {
            unhandledNode(name);
        }
    }
}

void GuitarPro6::readMasterTracks(const QDomNode& masterTrack)
{
    // findNumMeasures uses this flag to let the first bar be shorter than its time signature, so
    // the master track must be read before the master bars are counted.
    anacrusis = !masterTrack.firstChildElement("Anacrusis").isNull();
    for (QDomNode a = masterTrack.firstChild(); !a.isNull(); a = a.nextSibling()) {
        if (a.nodeName() != "Automations") {
            continue;
        }
        for (QDomNode au = a.firstChild(); !au.isNull(); au = au.nextSibling()) {
            if (au.nodeName() != "Automation") {
                continue;
            }
            const bool linear = au.firstChildElement("Linear").text() == "true";
            const QDomNode first = au.firstChild();
            // The kind of automation stands either in a leading Type element, as its text, or is
            // the name of the first child itself.
            const QString type = first.nodeName() == "Type" ? first.toElement().text() : first.nodeName();
            if (type != "Tempo") {
                continue;
            }
            // the value and its beat unit: 1 eighth, 2 quarter, 3 dotted quarter, 4 half, 5 dotted half
            const QStringList value = au.lastChild().toElement().text().split(' ');
            TempoAutomation t;
            // The value is taken from the last child: "120 2" means 120 quarters a minute. A
            // missing or unreadable number becomes 0, and readGpif passes over automations whose
            // value is not positive.
            t.value = value.front().toInt();
            t.unit = value.size() > 1 ? value.at(1).toInt() : 2;
            // addTempo uses the unit as an index into its table of five, so anything outside 1 to
            // 5 is read as a quarter here.
            if (t.unit < 1 || t.unit > 5) {
                t.unit = 2;
            }
            // The position is a share of the bar, 0 its start and 1 its end. The clamp keeps
            // addTempo's target tick inside the measure.
            t.position = qBound(0.0, au.firstChildElement("Position").text().toDouble(), 1.0);
            t.linear = linear;
            const QDomElement bar = au.firstChildElement("Bar");
            if (!bar.isNull()) {
                tempoAutomations.emplace(std::make_pair(bar.text().toInt(), t.position), t);
            }
        }
    }
}

// Besides counting, this fills bars with one entry per master bar: key, time signature,
// directions, texts and length. createMeasures and readMasterBars come after it, and
// readMasterBars walks these entries in step with the score's measures.
int GuitarPro6::findNumMeasures(const GPPartInfo& partInfo)
{
    int index = 0;
    for (QDomElement mb = partInfo.firstMasterBar; !mb.isNull(); mb = mb.nextSiblingElement(), ++index) {
        GpBar bar;
        for (QDomNode c = mb.firstChild(); !c.isNull(); c = c.nextSibling()) {
            const QString name = c.nodeName();
            if (name == "Key") {
                bar.keysig = c.firstChild().toElement().text().toInt();
                if (bar.keysig < -7 || bar.keysig > 7) {
                    fail(QObject::tr("master bar %1: key %2").arg(index + 1).arg(bar.keysig));
                }
            } else if (name == "Time") {
                // "6/8" gives 6 and 8. A text without a slash has a single part, which then serves
                // as both numbers: "4" is read as 4/4.
                const QStringList f = c.toElement().text().split('/');
                const int num = f.front().toInt();
                const int den = f.back().toInt();
                if (num <= 0 || den <= 0 || num > 128 || den > 128) {
                    fail(QObject::tr("master bar %1: time signature %2").arg(index + 1).arg(c.toElement().text()));
                }
                bar.timesig = Fraction(num, den);
            } else if (name == "Directions") {
                const QDomNode first = c.firstChild();
                for (QDomNode d = first; !d.isNull(); d = d.nextSibling()) {
                    bar.directions.push_back(d.toElement().text());
                }
                // The style is the element name of the first direction, and is empty when the node
                // has no children.
                bar.directionStyle = first.nodeName();
                // the first gathered direction drives the jump or target
                if (!bar.directions.empty()) {
                    bar.direction = bar.directions.front();
                }
            } else if (name == "FreeTime") {
                bar.freeTime = true;
                bar.barLine = BarLineType::DASHED;
            } else if (name == "DoubleBar") {
                bar.barLine = BarLineType::DOUBLE;
            } else if (name == "Section") {
                bar.texts[0] = c.firstChildElement("Letter").text();
                bar.texts[1] = c.firstChildElement("Text").text();
            }
        }
        // the measure holds all the beats of its longest voice; a pickup
        // only those it has
        Fraction content = contentLength(mb.firstChildElement("Bars"), partInfo);
        // The content is capped at a multiple of the time signature, so a bar with an absurd
        // number of beats cannot create a measure of unbounded length.
        const Fraction longest = bar.timesig * maxBarLength;
        if (longest < content) {
            warn(QObject::tr("master bar %1: beats past %2 bars of its time signature dropped")
                     .arg(index + 1).arg(maxBarLength));
            content = longest;
        }
        // A zero length stands for "as long as the time signature". In 4/4, content of 5/4 sets a
        // length of 5/4, and content of 3/4 leaves it zero, since the voice is padded with rests
        // later. In the first bar with an anacrusis, 1/4 of content makes a measure of 1/4; an
        // empty pickup keeps the full length.
        if (content > bar.timesig || (index == 0 && anacrusis && content.isNotZero() && content < bar.timesig)) {
            bar.length = content;
        }
        bars.append(bar);
    }
    return bars.size();
}

void GuitarPro6::addTempo(Measure* measure, const TempoAutomation& t)
{
    // The order of the rows is the numbering of the beat units, 1 to 5, and quarters is the length
    // of one such unit in quarter notes.
    static const struct {
        double quarters;
        const char* symbols;
    } units[] = {
        { 0.5, "<sym>metNote8thUp</sym>" },
        { 1.0, "<sym>metNoteQuarterUp</sym>" },
        { 1.5, "<sym>metNoteQuarterUp</sym><sym>metAugmentationDot</sym>" },
        { 2.0, "<sym>metNoteHalfUp</sym>" },
        { 3.0, "<sym>metNoteHalfUp</sym><sym>metAugmentationDot</sym>" },
    };
    const auto& unit = units[t.unit - 1];
    // the beat at or after the position, else the last one before it
    const Fraction at = measure->tick()
                        + Fraction::fromTicks(int(std::lround(t.position * measure->ticks().ticks())));
    Segment* segment = nullptr;
    for (Segment* s = measure->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
        // The segment is noted before it is compared, which is why the last beat remains when none
        // reaches the position. In 4/4 with four quarters, position 0.5 stops at the third beat;
        // with a single whole note it stays on that note.
        segment = s;
        if (!(s->tick() < at)) {
            break;
        }
    }
    if (!segment) {
        segment = measure->getSegment(SegmentType::ChordRest, measure->tick());
    }
    // A segment keeps one tempo text: a later automation that lands on the same beat replaces the
    // earlier one. The loop must end right after the removal, because that changes the list being
    // walked.
    for (Element* e : segment->annotations()) {
        if (e->type() == ElementType::TEMPO) {
            segment->remove(e);
            delete e;
            break;
        }
    }
    // The score counts in quarters per second, while the text shows the file's own number: 120
    // dotted quarters a minute give 120 * 1.5 / 60 = 3.
    const double bps = t.value * unit.quarters / 60.0;
    TempoText* tt = new TempoText(score);
    tt->setTempo(bps);
    tt->setXmlText(QString("%1 = %2").arg(unit.symbols).arg(t.value));
    tt->setTrack(0);
    segment->add(tt);
    score->setTempo(segment->tick(), bps);
}

// Takes the maximum over every voice of every staff, because all staves share one measure. If one
// voice holds 3/4 and another 4/4, the result is 4/4.
Fraction GuitarPro6::contentLength(const QDomNode& barsNode, const GPPartInfo& partInfo)
{
    Fraction longest(0, 1);
    for (const QString& barId : barsNode.toElement().text().split(' ')) {
        const QDomNode bar = getNode(barId, partInfo.firstBar);
        for (const QString& voiceId : bar.firstChildElement("Voices").text().split(' ')) {
            // The id -1 marks an unused voice slot.
            if (voiceId.toInt() == -1) {
                continue;
            }
            const QDomNode voice = getNode(voiceId, partInfo.firstVoice);
            longest = qMax(longest, beatsLength(voice.firstChild().toElement().text(), partInfo));
        }
    }
    return longest;
}

void GuitarPro6::applyDirections(int barIdx, Measure* m)
{
    GpBar& bar = bars[barIdx];
    for (const QString& name : bar.directions) {
        addDirection(m, name);
    }
    bar.direction.clear();
}

// The position of an id in the list is the staff index, and staff s owns the tracks from s *
// VOICES on. Ids beyond the number of staves are ignored. The measure must already have its final
// length, since rests, repeat signs and padding are all sized from it.
void GuitarPro6::readBars(const QDomNode& barsNode, Measure* measure, std::vector<ClefType>& lastClefs,
                          const GPPartInfo& partInfo, int measureCounter, BarCount& count)
{
    barIndex = measureCounter;
    const QStringList barIds = barsNode.toElement().text().split(' ');
    // One slot per track, created anew for each measure, so no tuplet carries over a barline.
    std::vector<Tuplet*> tuplets(size_t(staves) * VOICES, nullptr);
    for (int s = 0; s < staves && s < barIds.size(); ++s) {
        const int track = s * VOICES;
        const QDomNode bar = getNode(barIds[s], partInfo.firstBar);
        if (bar.isNull()) {
            // a bar id the file does not hold: the staff rests for the measure
            if (!count.missing++) {
                count.firstMissing = measureCounter + 1;
            }
            Segment* seg = measure->getSegment(SegmentType::ChordRest, measure->tick());
            if (!seg->element(track)) {
                Rest* rest = new Rest(score);
                rest->setTrack(track);
                rest->setTicks(measure->ticks());
                rest->setDurationType(TDuration::DurationType::V_MEASURE);
                seg->add(rest);
            }
            continue;
        }
        // Found and missing bars are counted across all measures; readMasterBars decides at its
        // end whether the gaps deserve a warning or make the file unreadable.
        ++count.found;
        for (QDomNode c = bar.firstChild(); !c.isNull(); c = c.nextSibling()) {
            const QString name = c.nodeName();
            if (name == "Clef") {
                const QDomNode next = c.nextSibling();
                const QString ottavia = next.nodeName() == "Ottavia" ? next.toElement().text() : QString();
                const ClefType type = clefFor(c.toElement().text(), ottavia);
                // In the first measure the clef is written even when it is a plain G, and goes
                // into the header segment. Later a clef is written only when it differs from the
                // last one of the staff, so repeated clefs in the file leave no trace in the
                // score.
                if (!measure->prevMeasure()) {
                    Clef* clef = new Clef(score);
                    clef->setClefType(type);
                    clef->setTrack(track);
                    measure->getSegment(SegmentType::HeaderClef, Fraction(0, 1))->add(clef);
                    lastClefs[size_t(s)] = type;
                } else if (type != lastClefs[size_t(s)]) {
                    Clef* clef = new Clef(score);
                    clef->setClefType(type);
                    clef->setTrack(track);
                    measure->getSegment(SegmentType::Clef, measure->tick())->add(clef);
                    lastClefs[size_t(s)] = type;
                }
            } else if (name == "SimileMark") {
                const QString text = c.toElement().text();
                if (text == "Simple" || text == "FirstOfDouble" || text == "SecondOfDouble") {
                    Segment* seg = measure->getSegment(SegmentType::ChordRest, measure->tick());
                    // An occupied slot is left as it is, so the sign and any music or rest do not
                    // displace each other. The child that comes first in the file takes the slot.
                    if (!seg->element(track)) {
                        RepeatMeasure* rm = new RepeatMeasure(score);
                        rm->setTrack(track);
                        rm->setTicks(measure->ticks());
                        rm->setDurationType(TDuration::DurationType::V_MEASURE);
                        seg->add(rm);
                    }
                }
            } else if (name == "Voices") {
                const QStringList voices = c.toElement().text().split(' ');
                // Tells whether an earlier voice of this bar already has content. An unused voice
                // gets a measure rest only while this is false: "-1 -1 -1 -1" makes one rest, in
                // the first voice, not four.
                bool voiceFilled = false;
                for (int v = 0; v < voices.size() && v < VOICES; ++v) {
                    const QString& id = voices[v];
                    if (id.toInt() == -1) {
                        if (id != "-1") {
                            getNode(id, partInfo.firstVoice);
                        }
                        if (!voiceFilled) {
                            Segment* seg = measure->getSegment(SegmentType::ChordRest, measure->tick());
                            if (!seg->element(track + v)) {
                                Rest* rest = new Rest(score);
                                rest->setTrack(track + v);
                                rest->setTicks(measure->ticks());
                                rest->setDurationType(TDuration::DurationType::V_MEASURE);
                                seg->add(rest);
                            }
                        }
                        voiceFilled = true;
                        continue;
                    }
                    const QDomNode voice = getNode(id, partInfo.firstVoice);
                    const QString beats = voice.firstChild().toElement().text();
                    const Fraction filled = readBeats(beats, partInfo, measure, measure->tick(), s, v, tuplets,
                                                      measureCounter);
                    if (filled > Fraction(0, 1)) {
                        voiceFilled = true;
                    }
                    // Only the first voice is padded to the end of the measure; the others may
                    // stop early and leave a gap.
                    if (v == 0 && filled < measure->ticks()) {
                        const Fraction from = filled > Fraction(0, 1) ? filled : Fraction(0, 1);
                        // Reducing comes first because the test below asks whether the denominator
                        // is a power of two. In a 4/4 measure, 3/4 filled leaves 1/4 and 4 & 3 is
                        // 0, so ordinary rests fit; 2/3 filled leaves 1/3 and 3 & 2 is 2, which
                        // takes the other branch.
                        const Fraction left = (measure->ticks() - from).reduced();
                        // a tuplet's share that plain values cannot make
                        if (left.denominator() & (left.denominator() - 1)) {
                            fillWithRests(measure, measure->tick() + from, track, left);
                        } else {
                            score->setRest(measure->tick() + from, track, left, true, nullptr, true);
                        }
                    }
                }
            } else {
                unhandledNode(name);
            }
        }
    }
}

// Walks three sequences in step: the master bar elements, the score's measures and the entries of
// bars. It ends with the shortest, and needs findNumMeasures and createMeasures to have run.
void GuitarPro6::readMasterBars(const GPPartInfo& partInfo)
{
    std::vector<ClefType> lastClefs(size_t(staves), ClefType::G);
    hairpins.assign(size_t(staves), nullptr);
    Measure* measure = score->firstMeasure();
    int i = 0;
    BarCount barCount;
    for (QDomElement mb = partInfo.firstMasterBar; !mb.isNull() && measure && i < bars.size();
         mb = mb.nextSiblingElement(), measure = measure->nextMeasure(), ++i) {
        const GpBar& bar = bars[i];
        const GpBar* prev = i > 0 ? &bars[i - 1] : nullptr;
        if (mb.hasChildNodes()) {
            for (int s = 0; s < staves; ++s) {
                const int track = s * VOICES;
                // A metered bar normally just sets the measure's time signature. After a free bar
                // it gets a visible sign of its own, even if the numbers are the same, so that the
                // reader sees the meter return.
                if (!bar.freeTime) {
                    if (prev && prev->freeTime) {
                        TimeSig* ts = new TimeSig(score);
                        ts->setSig(bar.timesig);
                        ts->setTrack(track);
                        putTimeSig(measure, ts);
                    } else {
                        measure->setTimesig(bar.timesig);
                    }
                } else if (!prev || !(prev->timesig == bar.timesig)) {
                    // In free time the signature stands in large parentheses, and is set again
                    // only when it changes. The words are added only where the free passage
                    // begins.
                    TimeSig* ts = new TimeSig(score);
                    ts->setSig(bar.timesig);
                    ts->setLargeParentheses(true);
                    ts->setTrack(track);
                    putTimeSig(measure, ts);
                    if (!prev || !prev->freeTime) {
                        StaffText* st = new StaffText(score, Tid::STAFF);
                        st->setPlainText("Free time");
                        st->setTrack(track);
                        st->setParent(measure->getSegment(SegmentType::ChordRest, measure->tick()));
                        score->addElement(st);
                    }
                }
            }
            // This has to precede the loop over the children, because readBars and the volta code
            // work with the measure's length.
            measure->setTicks(bar.length.isZero() ? bar.timesig : bar.length);
        }
        for (QDomNode c = mb.firstChild(); !c.isNull(); c = c.nextSibling()) {
            const QString name = c.nodeName();
            if (name == "Fermatas") {
                for (QDomNode f = c.firstChild(); !f.isNull(); f = f.nextSibling()) {
                    GPFermata fermata;
                    const QDomElement offset = f.lastChildElement("Offset");
                    // An offset of "1/2" is split into 1 and 2. A part that is missing or not a
                    // number is stored as 0.
                    const QStringList parts = offset.text().split('/', Qt::SkipEmptyParts);
                    fermata.offsetNumerator = parts.size() > 0 ? parts[0].toInt() : 0;
                    fermata.offsetDenominator = parts.size() > 1 ? parts[1].toInt() : 0;
                    const QDomElement type = f.lastChildElement("Type");
                    fermata.fermataType = type.isNull() ? QString("Medium") : type.text();
                    fermatas[i].append(fermata);
                }
            } else if (name == "Repeat") {
                // a bar may both start and end a repeat
                const QDomElement e = c.toElement();
                const bool start = e.attribute("start") == "true";
                if (start) {
                    measure->setRepeatStart(true);
                }
                // Without an "end" attribute, a Repeat that does not start one counts as an end.
                // With both attributes "true" the measure gets both signs.
                if (e.hasAttribute("end") ? e.attribute("end") == "true" : !start) {
                    measure->setRepeatEnd(true);
                }
                // a bar that only starts a repeat gives a count of 0
                if (measure->repeatEnd()) {
                    const qint64 count = ImportLimits::askedCount(e.attribute("count"), 0);
                    const int bounded =
                        int(qBound(qint64(Measure::minRepeatCount), count, qint64(Measure::maxRepeatCount)));
                    // The count is brought into the range the measure allows, and the user is told
                    // only when that changed it.
                    if (bounded != count) {
                        warn(QObject::tr("master bar %1: repeat count %2 out of range, played %3 times")
                             .arg(i + 1).arg(e.attribute("count").left(40)).arg(bounded));
                    }
                    measure->setRepeatCount(bounded);
                }
            } else if (name == "AlternateEndings") {
                QString text = c.toElement().text();
                // The comma form must be made first, as it is both the text shown and the text
                // compared with the volta before: "1 2" becomes "1,2", with the endings 1 and 2.
                text.replace(' ', ',');
                Measure* prevMeasure = measure->prevMeasure();
                const bool startRepeatBefore =
                    prevMeasure && prevMeasure->endBarLineType() == BarLineType::START_REPEAT;
                const Fraction prevEnd = prevMeasure ? prevMeasure->tick() + prevMeasure->ticks() : Fraction(-1, 1);
                // The last volta is extended over this measure when it ends exactly where the
                // measure before ends, has the same text and no repeat starts in between.
                // Otherwise a new one begins. The null test stands first because the later
                // conditions dereference lastVolta, and the -1 used without a previous measure
                // matches no volta's end.
                if (!lastVolta || startRepeatBefore || !(prevEnd == lastVolta->tick2())
                    || lastVolta->beginText() != text) {
                    Volta* volta = new Volta(score);
                    volta->setText(text);
                    std::vector<int> endings;
                    for (const QChar ch : text) {
                        if (ch.isDigit()) {
                            endings.push_back(ch.digitValue());
                        }
                    }
                    volta->setEndings(endings);
                    volta->setTick(measure->tick());
                    volta->setTick2(measure->tick() + measure->ticks());
                    volta->setTrack(0);
                    volta->setTrack2(0);
                    lastVolta = volta;
                    score->addElement(volta);
                } else {
                    lastVolta->setTick2(measure->tick() + measure->ticks());
                }
            } else if (name == "Bars") {
                readBars(c, measure, lastClefs, partInfo, i, barCount);
                // Once all staves of the measure are read, open lines are settled track by track.
                // An ottava that still has no length is stretched to the end of the score.
                for (int k = 0; k < staves * VOICES; ++k) {
                    if (k < int(ottavas.size()) && ottavas[size_t(k)] && ottavas[size_t(k)]->ticks().isZero()) {
                        ottavas[size_t(k)]->setTick2(score->endTick());
                    }
                    Slur*& slur = legatoSlurs[size_t(k)];
                    // A slur still open on a track that has no voice in this measure ends at the
                    // last chord before it. The search runs backwards and may cross several
                    // measures. Without any chord the slur stays open for the final pass in
                    // readGpif.
                    if (slur && measure->prevMeasure() && !measure->hasVoice(k)) {
                        for (Segment* seg = measure->prevMeasure()->last(); seg; seg = seg->prev1()) {
                            Element* e = seg->element(k);
                            if (e && e->type() == ElementType::CHORD) {
                                slur->setTick2(e->tick());
                                // From here the score owns the slur; the slot must be cleared at
                                // once, or the destructor would delete it a second time.
                                score->addElement(slur);
                                slur = nullptr;
                                break;
                            }
                        }
                    }
                }
            } else {
                unhandledNode(name);
            }
        }
        // The section letter comes first and is framed, the section text is not. Both sit on the
        // first beat of the measure.
        for (int t = 0; t < 2; ++t) {
            if (bar.texts[t].isEmpty()) {
                continue;
            }
            RehearsalMark* mark = new RehearsalMark(score);
            mark->setPlainText(bar.texts[t]);
            mark->setFrameType(t == 0 ? 1 : 0);
            mark->setTrack(0);
            measure->getSegment(SegmentType::ChordRest, measure->tick())->add(mark);
        }
        // Directions are applied last, when the measure already has its length, repeats and notes.
        applyDirections(i, measure);
    }
    // Single missing bars leave rests and a warning. If not one named bar exists, the score would
    // be nothing but rests, so reading fails instead.
    if (barCount.missing && !barCount.found) {
        fail(QObject::tr("none of the %1 bars the master bars name exist in the file").arg(barCount.missing));
    }
    if (barCount.missing) {
        warn(QObject::tr("%1 bars the master bars name do not exist in the file, the first in master bar %2; "
                         "their staves rest")
                 .arg(barCount.missing)
                 .arg(barCount.firstMissing));
    }
}

// Takes the text by value so it can be released midway. The depth and entity checks come before
// the tree is built, because they guard exactly that step.
void GuitarPro6::readGpif(QByteArray data)
{
    const int depth = xmlDepth(data, maxXmlDepth);
    if (depth > maxXmlDepth) {
        fail(QObject::tr("score.gpif: elements nested deeper than %1").arg(maxXmlDepth));
    }
    // the tree builder would expand them without bound; the format has none
    if (XmlEntityCheck(data).declaresEntities()) {
        fail(QObject::tr("score.gpif: the document declares entities"));
    }
    // the long lists are kept as text and read an item at a time: a tree of
    // them all would take many times the text
    const QByteArray skeleton = lists.split(data);
    // An empty skeleton means the text was not split, and data is then still needed for
    // setContent. Otherwise it is freed now, before the tree takes up memory too.
    if (!skeleton.isEmpty()) {
        data = QByteArray();
    }
    QDomDocument doc;
    QString message;
    int line = 0;
    int column = 0;
    // a document that is not well-formed is read whole, for the tree builder to say where
    if (!doc.setContent(skeleton.isEmpty() ? data : skeleton, &message, &line, &column)) {
        fail(QObject::tr("score.gpif: line %1, column %2: %3").arg(line).arg(column).arg(message));
    }
    data = QByteArray();
    lists.attach(doc);
    const QDomElement root = doc.documentElement();
    if (root.tagName() != "GPIF") {
        fail(QObject::tr("score.gpif: the document is <%1>, not a Guitar Pro score <GPIF>").arg(root.tagName()));
    }
    readScore(root.firstChildElement("Score"));
    readMasterTracks(root.firstChildElement("MasterTrack"));
    const QDomElement tracks = root.firstChildElement("Tracks");
    readTracks(tracks);

    // One slot per voice of every staff, indexed by track. The sizes come from staves, which
    // therefore has to be final here, and readBars needs the slots in place.
    const size_t tracksCount = size_t(staves) * VOICES;
    slurs.assign(tracksCount, nullptr);
    legatoSlurs.assign(tracksCount, nullptr);
    ottavas.assign(tracksCount, nullptr);
    ottavaFound.assign(tracksCount, 0);
    ottavaValue.assign(tracksCount, QString());

    GPPartInfo partInfo;
    // the six lists by name, wherever they stand (other elements may come
    // between them); a list of another name, the one in its place after the tracks
    QDomNode listNodes[6];
    const char* const listNames[] = { "MasterBars", "Bars", "Voices", "Beats", "Notes", "Rhythms" };
    QDomNode place = tracks;
    for (int i = 0; i < 6; ++i) {
        // The place advances on every turn, also when the list is found by name. That keeps the
        // fallback aligned: if "Voices", the third name, is absent, the third sibling after the
        // tracks is taken.
        place = place.nextSibling();
        const QDomElement named = root.firstChildElement(listNames[i]);
        listNodes[i] = named.isNull() ? place : QDomNode(named);
    }
    // every element of the list is a master bar; a comment before them is not
    partInfo.firstMasterBar = listNodes[0].firstChildElement();
    // These first children double as the keys by which getNode recognizes a list, so the same node
    // must be passed on every lookup.
    partInfo.firstBar = listNodes[1].firstChild();
    partInfo.firstVoice = listNodes[2].firstChild();
    partInfo.firstBeat = listNodes[3].firstChild();
    partInfo.firstNote = listNodes[4].firstChild();
    partInfo.firstRhythm = listNodes[5].firstChild();

    // Order matters: the entries of bars and the count come first, then the empty measures, then
    // their contents.
    measures = findNumMeasures(partInfo);
    if (staves == 0) {
        // no staff to hold the measures
        bars.clear();
    }
    createMeasures();
    // a capo sounds from the start: the tablature keeps the file's frets
    if (Measure* first = score->firstMeasure()) {
        for (const auto& c : capos) {
            addCapoText(first, c.first->staves().front()->idx() * VOICES, c.second, true);
        }
    }
    fermatas.clear();
    readMasterBars(partInfo);

    // Last chance for slurs still open: they end at the last chord of their track. On a track
    // without any chord the slur has nothing to end on and is deleted here, as the score did not
    // take it over.
    for (size_t track = 0; track < legatoSlurs.size(); ++track) {
        Slur*& slur = legatoSlurs[track];
        if (!slur) {
            continue;
        }
        Segment* seg = score->lastSegment();
        for (; seg; seg = seg->prev1()) {
            Element* e = seg->element(int(track));
            if (e && e->type() == ElementType::CHORD) {
                break;
            }
        }
        if (seg) {
            slur->setTick2(seg->tick());
            score->addElement(slur);
        } else {
            delete slur;
        }
        slur = nullptr;
    }

    for (Part* part : score->parts()) {
        Instrument* instr = part->instrument();
        const StringData* sd = instr->stringData();
        // the neck reaches the highest fret the notes name, so that the tablature keeps them there
        const auto highest = highestFrets.find(part);
        // With 24 frets on the instrument and a note on fret 27, the neck becomes 27 frets long;
        // lower frets change nothing. This needs all notes to have been read.
        const int frets = highest == highestFrets.end() ? sd->frets() : qMax(sd->frets(), highest->second);
        const int transpose = instr->transpose().chromatic;
        QList<instrString> strings = sd->stringList();
        for (instrString& s : strings) {
            // Removes the instrument's transposition from the open strings: with a transposition
            // of -12, a string pitch of 40 becomes 52.
            s.pitch -= transpose;
        }
        instr->setStringData(StringData(frets, strings));
    }
    // the first notes of a list, and how many more
    auto listed = [](const QStringList& notes) {
        // Keeps the warning readable when many notes are affected: 13 notes are shown as the first
        // ten " and 3 more".
        constexpr int shown = 10;
        QString list = QStringList(notes.mid(0, shown)).join(", ");
        if (notes.size() > shown) {
            list += QObject::tr(" and %1 more").arg(notes.size() - shown);
        }
        return list;
    };
    if (!belowString.isEmpty()) {
        warn(QObject::tr("%1 notes lie below their open string, read at the pitch the file gives: %2")
                 .arg(belowString.size()).arg(listed(belowString)));
    }
    if (!withoutPitch.isEmpty()) {
        warn(QObject::tr("%1 notes give no pitch (no MIDI number, string, concert pitch or drum), left out: %2")
                 .arg(withoutPitch.size()).arg(listed(withoutPitch)));
    }

    // Tempos are set after the bars are filled, because addTempo looks for the beats to attach
    // them to.
    bool atZero = false;
    for (const auto& a : tempoAutomations) {
        // Automations for a bar the score does not have, or with a value of 0 or less, are
        // skipped. The type test makes the cast to Measure below valid.
        MeasureBase* mb = a.first.first >= 0 ? score->measure(a.first.first) : nullptr;
        if (mb && mb->type() == ElementType::MEASURE && a.second.value > 0) {
            atZero = atZero || (a.first.first == 0 && a.second.position == 0.0);
            addTempo(static_cast<Measure*>(mb), a.second);
        }
    }
    // The score needs a tempo from its first beat on. If the first valid automation stands in a
    // later bar, or after the start of the first, 120 is set at the beginning; this runs after the
    // loop, when that is known.
    if (!atZero && score->firstMeasure()) {
        TempoAutomation t;
        t.value = 120;
        addTempo(score->firstMeasure(), t);
    }
    // The cached nodes share the document's tree and would keep it in memory after this method
    // returns.
    nodeIndex.clear();
    lists.clear();
}

}  // namespace Cv
