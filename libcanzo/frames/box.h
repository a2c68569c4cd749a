#ifndef CV_BOX_H
#define CV_BOX_H

#include "model/measurebase.h"
#include "core/spatium.h"

namespace Cv {

// A frame in the measure list: a horizontal frame between measures, or a
// vertical frame (text, pictures, fretboard diagrams) between systems. Width
// and height are in staff spaces, gaps in raster units, margins in mm.
class Box : public MeasureBase
{
public:
    explicit Box(Score* s);

    // Size, gaps, margins and the automatic size flag of another frame.
    void copyValues(const Box* origin);

    Spatium boxWidth() const { return _boxWidth; }
    void setBoxWidth(Spatium v) { _boxWidth = v; }
    Spatium boxHeight() const { return _boxHeight; }
    void setBoxHeight(Spatium v) { _boxHeight = v; }
    double topGap() const { return _topGap; }
    void setTopGap(double v) { _topGap = v; }
    double bottomGap() const { return _bottomGap; }
    void setBottomGap(double v) { _bottomGap = v; }
    double leftMargin() const { return _leftMargin; }
    double rightMargin() const { return _rightMargin; }
    double topMargin() const { return _topMargin; }
    double bottomMargin() const { return _bottomMargin; }
    bool isAutoSizeEnabled() const { return _isAutoSizeEnabled; }

    // A text takes the frame's width between its margins.
    void add(Element*) override;
    // The outline, on screen only: while frames are shown, and while the
    // frame is selected or a drop target; it lies around the frame, clear
    // of what the frame holds. The children draw themselves.
    void draw(QPainter*) const override;
    // How far beyond its box a frame of the score draws its outline: the
    // views repaint and draw that far around what they are asked to.
    static double outlineReach(const Score* score);

    // The per-staff writer of the measure list: a frame writes itself once, whatever the staff.
    void write(XmlWriter& xml, int staffIdx, bool writeSystemElements, bool forceTimeSig) const;
    void write(XmlWriter& xml) const override;
    void writeProperties(XmlWriter& xml) const override;
    bool readProperties(XmlReader& e) override;

    QVariant getProperty(Pid) const override;
    bool setProperty(Pid, const QVariant&) override;
    QVariant propertyDefault(Pid) const override;

protected:
    // Lays out the layout breaks and the children; texts place themselves
    // inside the margins, other children go to the margins' top left corner.
    void layoutChildren();
    // The lowest bottom edge of the children, 0 without children.
    double childrenBottom() const;

private:
    Spatium _boxWidth;
    Spatium _boxHeight;
    double _topGap = 0.0;
    double _bottomGap = 0.0;
    double _leftMargin = 0.0;
    double _rightMargin = 0.0;
    double _topMargin = 0.0;
    double _bottomMargin = 0.0;
    bool _isAutoSizeEnabled = true;
};

}  // namespace Cv

#endif
