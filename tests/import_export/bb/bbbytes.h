/*
 * Builds the bytes of a song file from plain fields, so that a test can change one value and leave
 * the rest valid. encode() writes the header, bar codes, two run-length chord lists, chorus and
 * style name, then the note records and a four-byte trailer that tells where the records start and
 * how many there are. Values are not checked, which lets tests write broken files too.
 */
#ifndef CV_TEST_BBBYTES_H
#define CV_TEST_BBBYTES_H

// Writes Band-in-a-Box song files byte by byte.

#include <map>
#include <vector>

#include <QByteArray>

namespace CvTest {

// Takes 12 bytes in the file: tick in four, status, pitch, velocity and channel in one each, and
// length in four.
struct BBRecord {
    int tick = 0;
    int status = 0x90;
    int pitch = 60;
    int velocity = 100;
    int channel = 1;
    int length = 120;
};

struct BBSong {
    int version = 0x49;
    QByteArray title = "Song";
    int style = 1;
    int key = 1;
    int bpm = 120;
    // raw bytes after the bar-code start index 255
    QByteArray barCodes = QByteArray(1, char(255));
    // slot -> (type, root byte); encoded as run-length lists unless raw bytes are given
    std::map<int, std::pair<int, int>> chords = { { 0, { 1, 1 } } };
    QByteArray rawTypes;
    QByteArray rawRoots;
    QByteArray chorus = QByteArray::fromHex("000000");
    QByteArray styleName = "ZZJAZZ.STY";
    std::vector<BBRecord> records;

    // Run-length list over 1020 slots of the bytes in slot order.
    static QByteArray runLength(const std::map<int, int>& filled)
    {
        QByteArray out;
        int p = 0;
        auto skip = [&](int to) {
            // A run of empty slots is a zero byte and a count of at most 255. Values 1 at slot 0
            // and 2 at slot 4 give 01, 00 03, 02, then 00 ff three times and 00 fa for the last
            // 1015 slots.
            while (p < to) {
                const int k = std::min(255, to - p);
                out.append(char(0)).append(char(k));
                p += k;
            }
        };
        for (const auto& s : filled) {
            skip(s.first);
            out.append(char(s.second));
            ++p;
        }
        skip(1020);
        return out;
    }

    static void put32(QByteArray* b, int v)
    {
        // The shift works on the unsigned value, so a negative v is written as its bit pattern.
        for (int i = 0; i < 4; ++i) {
            b->append(char((unsigned(v) >> (8 * i)) & 0xff));
        }
    }

    QByteArray encode() const
    {
        QByteArray b;
        b.append(char(version)).append(char(title.size())).append(title);
        b.append(2, char(0));
        b.append(char(style)).append(char(key)).append(char(bpm & 0xff)).append(char(bpm >> 8));
        b.append(barCodes);
        std::map<int, int> types;
        std::map<int, int> roots;
        for (const auto& c : chords) {
            types[c.first] = c.second.first;
            roots[c.first] = c.second.second;
        }
        b.append(rawTypes.isEmpty() ? runLength(types) : rawTypes);
        b.append(rawRoots.isEmpty() ? runLength(roots) : rawRoots);
        b.append(chorus);
        b.append(char(0x42)).append(char(styleName.size())).append(styleName);
        // Position of the first record. It goes into the trailer as 16 bits, low byte first,
        // followed by the record count in the same form.
        const int offset = b.size();
        for (const BBRecord& r : records) {
            put32(&b, r.tick);
            b.append(char(r.status)).append(char(r.pitch)).append(char(r.velocity)).append(char(r.channel));
            put32(&b, r.length);
        }
        b.append(char(offset & 0xff)).append(char(offset >> 8));
        b.append(char(records.size() & 0xff)).append(char(records.size() >> 8));
        return b;
    }
};

}  // namespace CvTest

#endif
