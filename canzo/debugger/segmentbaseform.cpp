/*
 * Builds the segment page of the debugger: the segment type, a grid of six tick and position
 * values, and four lists in two columns. setupUi creates the widgets under one group box and
 * stores them in the form; SegmentView then clears the type's placeholder text, connects the lists
 * and fills in the values for each segment it is given.
 */
#include "segmentbaseform.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QVBoxLayout>

#include "debugforms.h"

namespace Cv {

void SegmentBaseForm::setupUi(QWidget* form)
{
    using namespace DebugForm;
    form->setObjectName("SegmentBase");
    QGroupBox* box = groupBox(form, "Segment");
    auto main = new QVBoxLayout(box);

    auto values = new QGridLayout;
    segmentType = label(box, "TextLabel", "segmentType");
    segmentType->setFrameShape(QFrame::Panel);
    segmentType->setFrameShadow(QFrame::Sunken);
    values->addWidget(label(box, "Segment Type:"), 0, 0);
    values->addWidget(segmentType, 0, 1, 1, 3);
    // The ranges admit a negative tick and the -1 that SegmentView uses for bar, beat and ticks
    // when it has no position.
    tick = spinBox(box, "tick", -100000, 16000000, true, false);
    rtick = spinBox(box, "rtick", 0, 16000000, true, false);
    ticks2 = spinBox(box, "ticks2", 0, 16000000, true, false);
    bar = spinBox(box, "bar", -1, 99999, false, false);
    beat = spinBox(box, "beat", -1, 99, true, false);
    ticks = spinBox(box, "ticks", -1, 9999, true, false);
    const std::pair<const char*, QSpinBox*> fields[] = {
        { "tick:", tick }, { "rTick:", rtick }, { "ticks:", ticks2 },
        { "Bar", bar },    { "Beat", beat },    { "Ticks", ticks },
    };
    // Three fields to a row, two grid columns to a field: i = 4 (Beat) goes to row 2, with its
    // caption in column 2 and its box in column 3.
    for (int i = 0; i < 6; ++i) {
        const int row = 1 + i / 3;
        const int column = (i % 3) * 2;
        values->addWidget(label(box, fields[i].first), row, column);
        values->addWidget(fields[i].second, row, column + 1);
    }
    main->addLayout(values);

    auto lists = new QGridLayout;
    spannerFor = listWidget(box, "spannerFor");
    spannerBack = listWidget(box, "spannerBack");
    annotations = listWidget(box, "annotations");
    lyrics = listWidget(box, "lyrics");
    lists->addWidget(label(box, "SpannerFor:"), 0, 0);
    lists->addWidget(label(box, "SpannerBack:"), 0, 1);
    lists->addWidget(spannerFor, 1, 0);
    lists->addWidget(spannerBack, 1, 1);
    lists->addWidget(label(box, "Annotations:"), 2, 0);
    lists->addWidget(label(box, "Lyrics:"), 2, 1);
    lists->addWidget(annotations, 3, 0);
    lists->addWidget(lyrics, 3, 1);
    main->addLayout(lists);
}

}  // namespace Cv
