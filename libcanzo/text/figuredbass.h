#ifndef CV_FIGUREDBASS_H
#define CV_FIGUREDBASS_H

#include <vector>

#include <QString>
#include <QVector>
#include <QStringList>

#include "core/fraction.h"
#include "text/textbase.h"

namespace Cv {

class FiguredBassItem;
class Segment;
struct FiguredBassFont;

// Figured bass: a stack of figures below a bass note, one per line of its
// text, lasting ticks. While edited, or when a line is not a figure, it is
// a plain text without figures.
class FiguredBass : public TextBase
{
public:
    explicit FiguredBass(Score* s = nullptr);
    FiguredBass(const FiguredBass&);
    FiguredBass& operator=(const FiguredBass&) = delete;
    ~FiguredBass() override;

    ElementType type() const override { return ElementType::FIGURED_BASS; }
    FiguredBass* clone() const override { return new FiguredBass(*this); }

    const std::vector<FiguredBassItem*>& items() const { return _items; }
    // Appends a figure, which the figured bass then owns.
    void appendItem(FiguredBassItem* item);
    Fraction ticks() const { return _ticks; }
    void setTicks(const Fraction& v) { _ticks = v; }
    bool onNote() const { return _onNote; }
    void setOnNote(bool v) { _onNote = v; }
    double lineLength(int idx) const { return idx >= 0 && idx < _lineLengths.size() ? _lineLengths[idx] : 0.0; }
    double printedLineLength() const { return _printedLineLength; }

    void setSelected(bool f) override;
    void setVisible(bool f) override;
    void startEdit(EditData&) override;
    void endEdit(EditData&) override;

    void write(XmlWriter& xml) const override;
    void read(XmlReader& e) override;
    // The MusicXML "figured-bass"; see FiguredBassItem::writeMusicXML. The
    // duration is written in divisions per quarter note.
    void writeMusicXML(XmlWriter& xml, bool isStart, int crEndTick, int fbEndTick, bool writeDuration,
                       int divisions) const;

    Sid getPropertyStyle(Pid id) const override;
    QVariant getProperty(Pid id) const override;
    bool setProperty(Pid id, const QVariant& v) override;

    // Below the note: the figures stacked, or the plain text without figures.
    void layout() override;
    // The lengths of the continuation line on each system the bass touches.
    void layoutLines();
    // Editing aids (the grey duration line) on screen only.
    void draw(QPainter* painter) const override;
    // The page x of a figure that is only a continuation line at page y, or 0.
    double additionalContLineX(double pagey) const;

    bool hasParentheses() const;
    // The figured bass of the same track starting where this one ends.
    FiguredBass* nextFiguredBass() const;
    // The figured bass of the track's staff at the segment, or a new one not
    // yet added (isNew). With extTicks > 0 the nearest earlier figured bass
    // of the staff is shortened to end here, when it would reach further.
    static FiguredBass* addFiguredBassToSegment(Segment* seg, int track, const Fraction& extTicks, bool* isNew);

    // Reads a figured-bass font description into the font list; a null or
    // empty name reads the built-in one, emptying the list first.
    static bool readConfigFile(const QString& fileName);
    static QStringList fontNames();
    // False when index is outside the list; else fills the given values.
    static bool fontData(int index, QString* family = nullptr, QString* displayName = nullptr,
                         double* defaultPitch = nullptr, double* defaultLineHeight = nullptr);
    // The font figures are drawn with: the first of the list, or a built-in
    // record when the list is empty.
    static const FiguredBassFont& drawingFont();

private:
    void deleteItems();

    std::vector<FiguredBassItem*> _items;
    QVector<double> _lineLengths;
    bool _onNote = true;
    Fraction _ticks { 0, 1 };
    double _printedLineLength = 0.0;

    static std::vector<FiguredBassFont> _fonts;
};

}  // namespace Cv

#endif
