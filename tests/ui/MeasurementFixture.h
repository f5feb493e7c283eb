/*
 * Starts the program for every test and gives each test a temporary folder for measurement files,
 * with helpers to name, read and write files there or in the test data folder. state() gathers the
 * open measurement's document, header, format settings, memo, information view, table and
 * measurement tab visibility into one TMeasurementState. That snapshot compares field by field
 * through its defaulted ==, so a test can take one before a command and one after it and compare
 * them. PrintTo gives Google Test a short summary of a snapshot for failure messages.
 */
#pragma once
// The program started with a temporary folder for measurement files, and what the tests
// compare before and after a command: the whole visible and stored state of the open
// measurement.

#include "core/FormatSettings.h"
#include "core/SampleTable.h"
#include "logic/MeasurementDocument.h"
#include "support/FormFixture.h"
#include "ui/ListCells.h"
#include "ui/MemoLines.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <string>
#include <vector>

// Every field takes part in the defaulted ==, so a field added here is compared at once, and
// state() must fill it for that comparison to mean anything.
struct TMeasurementState {
    QString fileName, title;
    bool modified = false, loaded = false;
    QString serial, spectral, unit, doseUnit;
    double startDate = 0, startTime = 0, range = 0, threshold = 0, duration = 0, interval = 0;
    int rate = 0;
    QChar headerDecimal, headerSeparator, decimal, separator, numberDecimal;
    QStringList memo, info, names;
    // Table cells row by row, each row's columns in order.
    std::vector<std::string> cells;
    bool measurePageShown = false;
    bool operator==(const TMeasurementState&) const = default;
};

class MeasurementFixture : public FormFixture {
  protected:
    void SetUp() override {
        FormFixture::SetUp();
        StartProgram();
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    // A file that cannot be opened reads as empty bytes, so a missing file compares like an empty
    // one.
    static QByteArray read(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString write(const QString& name, const QByteArray& bytes) const {
        QFile f(path(name));
        // EXPECT rather than ASSERT, since ASSERT cannot return from a function that returns a
        // value; on failure the path is still returned.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path(name);
    }
    static QString example(const char* name) {
        return QStringLiteral(LUMI_TEST_DATA "/") + QLatin1String(name);
    }

    // The user types into the memo.
    void typeMemo(const QString& text) { Control<QPlainTextEdit>("memoEditor").setPlainText(text); }

    TMeasurementState state() const {
        TMeasurementState s;
        s.fileName = form->Document().FileName();
        s.title = form->windowTitle();
        s.modified = form->Document().Modified();
        const TMeasurementHeader& h = form->Document().Header();
        s.loaded = h.Loaded;
        s.serial = h.SerialNumber;
        s.spectral = h.SpectralRange;
        s.unit = h.Unit;
        s.doseUnit = h.DoseUnit;
        s.startDate = h.StartDate;
        s.startTime = h.StartTime;
        s.range = h.MeasuringRange;
        s.threshold = h.Threshold;
        s.duration = h.Duration;
        s.interval = form->Document().SampleInterval();
        s.rate = h.SampleRate;
        s.headerDecimal = h.Decimal;
        s.headerSeparator = h.Separator;
        s.decimal = form->Settings().Decimal();
        s.separator = form->Settings().ColumnSeparator();
        s.numberDecimal = FormatSettings.DecimalSeparator;
        s.memo = MemoLines(&Control<QPlainTextEdit>("memoEditor"));
        // Three columns per row of the information view, appended row by row.
        for (int r = 0; r < Control<QTableWidget>("infoView").rowCount(); ++r)
            for (int c = 0; c < 3; ++c)
                s.info.append(CellText(&Control<QTableWidget>("infoView"), r, c));
        const TSampleTable& t = form->Document().Table();
        for (int c = 0; c < t.ColumnCount(); ++c)
            s.names.append(t.ColumnName(c));
        for (int r = 0; r < t.RowCount(); ++r)
            for (int c = 0; c < t.ColumnCount(); ++c)
                s.cells.emplace_back(t.Cell(r, c));
        s.measurePageShown = TViewStates::TabVisible(&Control<QTabWidget>("infoTabs"),
                                                     &Control<QWidget>("measurementTab"));
        return s;
    }

    // Removed with its contents when the fixture is destroyed, as QTemporaryDir does by default.
    QTemporaryDir dir;
};

inline void PrintTo(const TMeasurementState& s, std::ostream* os) {
    *os << "{file " << s.fileName.toStdString() << ", title " << s.title.toStdString() << ", rows "
        << s.cells.size() / 2 << ", serial " << s.serial.toStdString() << "}";
}
