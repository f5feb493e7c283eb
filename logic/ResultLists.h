#pragma once
// The measurement information list and the detail list as the program keeps them: rows of
// label, value and unit cells. The window shows them; the report reads them from here.

#include "core/MeasurementResults.h"

#include <QObject>
#include <QString>

class TResultLists : public QObject {
    Q_OBJECT

  public:
    explicit TResultLists(QObject* parent = nullptr);

    // Rows and columns from 0; a text is cut to the ListCellLength characters a cell holds.
    QString InformationCell(int row, int column) const;
    QString DetailCell(int row, int column) const;
    void SetInformationCell(int row, int column, const QString& text);
    void SetDetailCell(int row, int column, const QString& text);
    void SetInformationRow(int row, const TResultRow& cells);
    void SetDetailRow(int row, const TResultRow& cells);
    void ClearInformation();
    void ClearDetails();

  Q_SIGNALS:
    void InformationChanged();
    void DetailsChanged();

  private:
    TResultRows information_;
    TResultRows details_;
};
