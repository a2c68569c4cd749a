#ifndef CV_TEST_TRACKSTABLE_H
#define CV_TEST_TRACKSTABLE_H

// A tracks model filled from an option set, checked by Qt's model tester
// on every change, with lookups of columns by their header.

#include <memory>

#include <QAbstractItemModelTester>
#include <QList>

#include "panel/tracksmodel.h"

namespace CvTest {

class TracksTable
{
public:
    TracksTable() : tester(new QAbstractItemModelTester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal)) {}

    void reset(const Cv::MidiOperations::Opers& opers, int trackCount, bool hasHumanBeats = false,
               const QList<QByteArray>& lyrics = {})
    {
        model.reset(opers, lyrics, trackCount, QString(), hasHumanBeats, false, false);
    }

    // The column with that header, -1 when the table has none.
    int column(const QString& header) const
    {
        for (int c = 0; c < model.columnCount(); ++c) {
            if (model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == header) {
                return c;
            }
        }
        return -1;
    }
    QModelIndex cell(int row, const QString& header) const { return model.index(row, column(header)); }
    QVariant text(int row, const QString& header) const { return cell(row, header).data(Qt::DisplayRole); }
    QVariant check(int row, const QString& header) const { return cell(row, header).data(Qt::CheckStateRole); }

    Cv::TracksModel model;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

}  // namespace CvTest

#endif
