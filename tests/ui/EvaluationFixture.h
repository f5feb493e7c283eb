#pragma once
// A started program with an empty measurement, and the cells of its two result lists by
// (column, row) counted from 1.

#include "core/SampleTable.h"
#include "logic/MeasurementDocument.h"
#include "logic/MeasurementEvaluator.h"
#include "support/FormFixture.h"
#include "support/MeasurementFill.h"
#include "ui/GraphPage.h"
#include "ui/ListCells.h"
#include "ui/MainWindow.h"

#include <QTableWidget>

class EvaluationFixture : public FormFixture {
  protected:
    void SetUp() override {
        FormFixture::SetUp();
        StartProgram();
    }

    QString Info(int column, int row) const {
        return CellText(&Control<QTableWidget>("infoView"), row - 1, column - 1);
    }
    QString Detail(int column, int row) const {
        return CellText(&Control<QTableWidget>("detailList"), row - 1, column - 1);
    }
    // Rows of value texts with a time text before each.
    static std::vector<std::vector<std::string>>
    Rows(std::initializer_list<std::initializer_list<const char*>> values) {
        std::vector<std::vector<std::string>> rows;
        for (const auto& v : values) {
            rows.push_back({std::to_string(rows.size())});
            rows.back().insert(rows.back().end(), v.begin(), v.end());
        }
        return rows;
    }
};
