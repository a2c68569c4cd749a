/*
 * Declares the parsers that turn raw chunks into parts of the song, each passing the OveSong it is
 * given on to BasicParse. A caller first hands over the chunks through the set and add methods and
 * then calls parse(). The page and line group parsers gather a whole list before that call.
 * StaffCountGetter works differently: it takes its chunk as an argument and answers at once.
 */
#ifndef CV_OVECHUNKPARSE_H
#define CV_OVECHUNKPARSE_H

// Parsers of the song-level chunks of an Overture file: header, tracks,
// pages, lines with their staves, titles and lyrics.

#include <QList>
#include <QString>

#include "oveserialize.h"

namespace OVE {

// Only pointers to these are used here, so code that reaches into their members needs their full
// definitions as well.
class Line;
class Page;
class Staff;

class OvscParse : public BasicParse
{
public:
    explicit OvscParse(OveSong* ove) : BasicParse(ove) {}
    void setOvsc(SizeChunk* chunk) { _chunk = chunk; }
    bool parse() override;

private:
    // Null until setOvsc() is called, so set the chunk before parse().
    SizeChunk* _chunk = nullptr;
};

class TrackParse : public BasicParse
{
public:
    explicit TrackParse(OveSong* ove) : BasicParse(ove) {}
    void setTrack(SizeChunk* chunk) { _chunk = chunk; }
    bool parse() override;

private:
    SizeChunk* _chunk = nullptr;
};

// Holds size chunks; not used by the loader.
class GroupParse : public BasicParse
{
public:
    explicit GroupParse(OveSong* ove) : BasicParse(ove) {}
    void addSizeChunk(SizeChunk* chunk) { _chunks.append(chunk); }

private:
    QList<SizeChunk*> _chunks;
};

class PageGroupParse : public BasicParse
{
public:
    explicit PageGroupParse(OveSong* ove) : BasicParse(ove) {}
    void addPage(SizeChunk* chunk) { _pages.append(chunk); }
    bool parse() override;

private:
    bool parsePage(SizeChunk* chunk, Page* page);
    // Kept in the order of the addPage() calls. Destroying the parser does not free the chunks.
    QList<SizeChunk*> _pages;
};

class LineGroupParse : public BasicParse
{
public:
    explicit LineGroupParse(OveSong* ove) : BasicParse(ove) {}
    void setLineGroup(GroupChunk* chunk) { _chunk = chunk; }
    void addLine(SizeChunk* chunk) { _lines.append(chunk); }
    void addStaff(SizeChunk* chunk) { _staffs.append(chunk); }
    bool parse() override;

private:
    bool parseLine(SizeChunk* chunk, Line* line);
    bool parseStaff(SizeChunk* chunk, Staff* staff);
    GroupChunk* _chunk = nullptr;
    QList<SizeChunk*> _lines;
    // Lines and staffs sit in two flat lists, and nothing here records which staff belongs to
    // which line.
    QList<SizeChunk*> _staffs;
};

class StaffCountGetter : public BasicParse
{
public:
    explicit StaffCountGetter(OveSong* ove) : BasicParse(ove) {}
    // The staff chunks a line record announces; 0 when it is short.
    unsigned int getStaffCount(SizeChunk* chunk);
};

class TitleChunkParse : public BasicParse
{
public:
    explicit TitleChunkParse(OveSong* ove);
    void setTitleChunk(SizeChunk* chunk) { _chunk = chunk; }
    bool parse() override;

private:
    void addToOve(const QString& str, unsigned int titleType);
    // The type codes have no initialisers here, so the constructor has to set them before
    // addToOve() compares or stores one.
    unsigned int _titleType;
    unsigned int _annotateType;
    unsigned int _writerType;
    unsigned int _copyrightType;
    unsigned int _headerType;
    unsigned int _footerType;
    SizeChunk* _chunk = nullptr;
};

class LyricChunkParse : public BasicParse
{
public:
    // Use a fresh record for each lyric, so that no field carries over from the one before.
    struct LyricInfo {
        int track = 0;
        int measure = 0;
        int verse = 0;
        int voice = 0;
        int wordCount = 0;
        int lyricSize = 0;
        QString name;
        QString lyric;
        int font = 0;
        int fontSize = 12;
        int fontStyle = 0;
    };

    explicit LyricChunkParse(OveSong* ove) : BasicParse(ove) {}
    void setLyricChunk(SizeChunk* chunk) { _chunk = chunk; }
    bool parse() override;

private:
    void processLyricInfo(const LyricInfo& info);
    SizeChunk* _chunk = nullptr;
};

}  // namespace OVE

#endif
