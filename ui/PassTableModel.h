#pragma once
// The pass table's rows, read from the exposure analysis as the view asks for them: a
// recording that flickers around the pass level can hold hundreds of thousands of passes, and
// only the rows on screen are ever formatted.

#include <QAbstractTableModel>
#include <functional>

class TExposureAnalysis;

class TPassTableModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    // decimal gives the decimal character in use.
    TPassTableModel(const TExposureAnalysis& analysis, std::function<QChar()> decimal,
                    QObject* parent = nullptr);

    // The analysis was evaluated again (or the language or decimal character changed).
    void Refresh();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    const TExposureAnalysis& analysis_;
    std::function<QChar()> decimal_;
    QStringList captions_;
};
