// The evaluation of the whole measurement and of the zoom window, the information labels
// and the copy of the table.

#include "EvaluationFixture.h"
#include "logic/ResultLists.h"

#include "core/FormatSettings.h"
#include "ui/Chart.h"

#include <QAction>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QStyle>
#include <QTabWidget>
#include <stdexcept>
#include <string_view>

namespace {

class EvaluationTest : public EvaluationFixture {};

TEST_F(EvaluationTest, WholeMeasurement) {
    // Each case fills the measurement and gives the texts expected in the cells for overall dose,
    // maximum, average and minimum.
    struct Case {
        const char* name;
        std::vector<std::vector<std::string>> rows;
        TFillHeader header;
        const char *dose, *maximum, *average, *minimum;
    };
    // At two samples per second each sample counts for half a second, so 1, 2, 3 and 4 give a dose
    // of 10 × 0.5 = 5.00.
    TFillHeader twoPerSecond;
    twoPerSecond.SampleRate = 2;
    TFillHeader comma;
    comma.Decimal = ',';
    TFillHeader threeColumns;
    threeColumns.Columns << QStringLiteral("Second");
    // With the default header, -1 and -2 add up to a dose of -3.00 while the maximum stays 0.00.
    // In the third-column case, 1+3+2+4 = 10 over four values gives an average of 2.50. 60,000,000
    // plus 50,000,000 is shown as 1.1E8. With no rows, the average keeps its old text and the
    // minimum shows 1E9.
    const Case cases[] = {
        {"1,2,3,4 at 2/s", Rows({{"1"}, {"2"}, {"3"}, {"4"}}), twoPerSecond, "5.00", "4.00", "2.50",
         "1.00"},
        {"all zero", Rows({{"0"}, {"0"}, {"0"}}), {}, "0.00", "0.00", "0.00", "0.00"},
        {"negative", Rows({{"-1"}, {"-2"}}), {}, "-3.00", "0.00", "-1.50", "-2.00"},
        {"comma", Rows({{"12,5"}, {"12,5"}}), comma, "25,00", "12,50", "12,50", "12,50"},
        {"third column", Rows({{"1", "3"}, {"2", "4"}}), threeColumns, "10.00", "4.00", "2.50",
         "1.00"},
        {"nine integer digits",
         Rows({{"60000000"}, {"50000000"}}),
         {},
         "1.1E8",
         "60000000.00",
         "55000000.00",
         "50000000.00"},
        {"no rows", {}, {}, "0.00", "0.00", "kept", "1E9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillMeasurement(*form, c.rows, c.header);
        // Counted from 0, cell (12, 1) is Info(2, 13), the average cell. "kept" shows whether the
        // evaluation writes that cell.
        form->Results().SetInformationCell(12, 1, QStringLiteral("kept"));
        form->Evaluator().EvaluateAll(form->Settings().Decimal());
        EXPECT_EQ(Info(2, 10), QString::fromUtf8(c.dose));
        EXPECT_EQ(Info(2, 12), QString::fromUtf8(c.maximum));
        EXPECT_EQ(Info(2, 13), QString::fromUtf8(c.average));
        EXPECT_EQ(Info(2, 14), QString::fromUtf8(c.minimum));
        // The labels and units are written on every evaluation, also when there are no rows.
        const QString labels[] = {QStringLiteral("Overall Dose"), QStringLiteral("Maximum Value"),
                                  QStringLiteral("Average Value"), QStringLiteral("Minimum Value")};
        const int rows[] = {10, 12, 13, 14};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Info(1, rows[i]), labels[i]);
        EXPECT_EQ(Info(3, 10), QStringLiteral("mJ/cm2"));
        EXPECT_EQ(Info(3, 14), QStringLiteral("mW/cm2"));
    }
}

TEST_F(EvaluationTest, HeaderValuesAndSeparatorRestored) {
    TFillHeader header;
    header.Decimal = ',';
    header.SampleRate = 2;
    header.Threshold = 0.5;
    FillMeasurement(*form, Rows({{"1"}, {"2"}, {"3"}, {"4"}}), header);
    // The global separator is set apart from the file's ',' on purpose. The values come out with
    // ',', and the global setting is '.' again afterwards.
    FormatSettings.DecimalSeparator = '.';
    form->Evaluator().EvaluateAll(form->Settings().Decimal());
    EXPECT_EQ(Info(2, 6), QStringLiteral("0,5"));
    EXPECT_EQ(Info(2, 7), QStringLiteral("2"));
    // Four samples at 2 per second last 2 s, shown as 00:00:02.
    EXPECT_EQ(Info(2, 8), QStringLiteral("00:00:02"));
    EXPECT_EQ(Info(2, 10), QStringLiteral("5,00"));
    EXPECT_EQ(FormatSettings.DecimalSeparator, QChar('.'));
}

TEST_F(EvaluationTest, NumbersAreReadAgainWithAnotherDecimalCharacter) {
    TFillHeader comma;
    comma.Decimal = ',';
    FillMeasurement(*form, Rows({{"2,5"}}), comma);
    form->Evaluator().EvaluateAll(form->Settings().Decimal());
    EXPECT_EQ(Info(2, 12), QStringLiteral("2,50"));
    // With '.' as the decimal character, "2,5" can no longer be read, and the evaluation throws.
    form->Settings().SetDecimal('.');
    EXPECT_THROW(form->Evaluator().EvaluateAll(form->Settings().Decimal()), std::runtime_error);
}

TEST_F(EvaluationTest, CellThatIsNoNumberLeavesTheListsAlone) {
    FillMeasurement(*form, Rows({{"1"}, {"2"}}));
    form->Evaluator().EvaluateAll(form->Settings().Decimal());
    FillMeasurement(*form, Rows({{"1"}, {"x1"}, {"5"}}));
    FormatSettings.DecimalSeparator = ',';
    EXPECT_THROW(form->Evaluator().EvaluateAll(form->Settings().Decimal()), std::runtime_error);
    // The lists keep 3.00, the dose of 1 and 2 from the first evaluation.
    EXPECT_EQ(Info(2, 10), QStringLiteral("3.00"));
    // The global separator is back at ',' after the throw as well.
    EXPECT_EQ(FormatSettings.DecimalSeparator, QChar(','));
    // The curve cannot be drawn from these rows either.
    EXPECT_THROW(form->GraphPage().ShowCurve(), std::runtime_error);
}

TEST_F(EvaluationTest, ZoomWindow) {
    struct Case {
        const char* name;
        std::vector<std::vector<std::string>> rows;
        double low, high;
        const char *dose, *maximum, *average, *minimum;
    };
    // Eight samples with the times 0 to 7.
    const auto tens = Rows({{"0"}, {"10"}, {"20"}, {"30"}, {"40"}, {"50"}, {"60"}, {"70"}});
    // From 2.5 s to 5.5 s, rows 3 to 6 hold 20, 30, 40 and 50, giving dose 140, average 35,
    // maximum 50 and minimum 20. A window wholly before or after the samples gives 0.00 for dose
    // and maximum and leaves the average and minimum empty.
    const Case cases[] = {
        {"2.5 s to 5.5 s: rows 3 to 6", tens, 2.5, 5.5, "140.00", "50.00", "35.00", "20.00"},
        {"from 0 s: the first sample counts", Rows({{"5"}, {"1"}, {"1"}, {"1"}}), 0, 3, "8.00",
         "5.00", "2.00", "1.00"},
        {"samples all 0", Rows({{"0"}, {"0"}, {"0"}}), 0, 2, "0.00", "0.00", "0.00", "0.00"},
        {"before the start", tens, -3, -0.5, "0.00", "0.00", "", ""},
        {"after the end", tens, 20, 30, "0.00", "0.00", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillMeasurement(*form, c.rows);
        // Numbers of an earlier window, which must not survive.
        for (int row : {1, 3, 4, 5})
            form->Results().SetDetailCell(row - 1, 1, QStringLiteral("99.00"));
        Control<TChart>("zoomChart").SetXRange(c.low, c.high);
        form->GraphPage().EvaluateZoomWindow();
        EXPECT_EQ(Detail(2, 1), QString::fromUtf8(c.dose));
        EXPECT_EQ(Detail(2, 3), QString::fromUtf8(c.maximum));
        EXPECT_EQ(Detail(2, 4), QString::fromUtf8(c.average));
        EXPECT_EQ(Detail(2, 5), QString::fromUtf8(c.minimum));
        EXPECT_EQ(Detail(1, 1), QStringLiteral("Dose"));
        EXPECT_EQ(Detail(1, 4), QStringLiteral("Average"));
        EXPECT_EQ(Detail(3, 1), QStringLiteral("mJ/cm2"));
    }
}

TEST_F(EvaluationTest, WindowOverTheWholeMeasurementGivesTheOverallDose) {
    // 5, 1, 1 and 1 add up to 8.00. A zoom window over the overview's whole x range must give the
    // same dose in the detail list.
    FillMeasurement(*form, Rows({{"5"}, {"1"}, {"1"}, {"1"}}));
    ShowFilledMeasurement(*form);
    Control<TChart>("zoomChart")
        .SetXRange(Control<TChart>("overviewChart").xAxis->range().lower,
                   Control<TChart>("overviewChart").xAxis->range().upper);
    form->GraphPage().EvaluateZoomWindow();
    EXPECT_EQ(Info(2, 10), QStringLiteral("8.00"));
    EXPECT_EQ(Detail(2, 1), Info(2, 10));
}

TEST_F(EvaluationTest, WithoutMeasurementTheDetailListIsEmptied) {
    form->Results().SetDetailCell(0, 1, QStringLiteral("1.00"));
    form->GraphPage().EvaluateZoomWindow();
    // All nine rows of three columns are emptied, the seeded 1.00 included.
    for (int row = 1; row <= 9; ++row)
        for (int column = 1; column <= 3; ++column)
            EXPECT_EQ(Detail(column, row), QString()) << column << "," << row;
}

TEST_F(EvaluationTest, CopyPutsTheTableOnTheClipboard) {
    // These rows carry their own time texts.
    FillMeasurement(*form, {{"00:00:00", "1.5"}, {"00:00:01", "2"}, {"00:00:02", "0"}});
    Control<QAction>("copyAction").trigger();
    // The column names are joined by tabs, then comes an empty line, then each row joined by tabs,
    // with every line ending in "\n".
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("Time\tIrradiance\n\n00:00:00\t1.5\n00:00:01\t2\n00:00:02\t0\n"));

    form->Document().Table().Reset({QStringLiteral("Time"), QStringLiteral("Irradiance")});
    Control<QAction>("copyAction").trigger();
    // With no rows, only the column names and the empty line remain.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Time\tIrradiance\n\n"));
}

TEST_F(EvaluationTest, LanguageSwitchRewritesLabelsNotValues) {
    FillMeasurement(*form, Rows({{"1"}, {"2"}}));
    form->Evaluator().EvaluateAll(form->Settings().Decimal());
    form->Evaluator().Retranslate();
    const QString dose = Info(2, 10);
    // German rewrites the labels and column names but leaves the dose text as it was.
    Control<QAction>("germanAction").trigger();
    EXPECT_EQ(Info(1, 10), QStringLiteral("Gesamtdosis"));
    EXPECT_EQ(Info(1, 3), QStringLiteral("Datum"));
    EXPECT_EQ(Info(1, 7), QStringLiteral("Abtastrate"));
    EXPECT_EQ(form->Document().Table().ColumnName(0), QStringLiteral("Zeit"));
    EXPECT_EQ(form->Document().Table().ColumnName(1), QStringLiteral("Bestrahlungsstärke"));
    EXPECT_EQ(Info(2, 10), dose);
    // The chart caption is read only after pending events have been handled.
    ProcessEvents();
    EXPECT_EQ(Control<TChart>("overviewChart").Caption(),
              QStringLiteral("Den Zoombereich durch Ziehen der Linien mit der Maus verschieben"));
    Control<QAction>("englishAction").trigger();
    EXPECT_EQ(Info(1, 10), QStringLiteral("Overall Dose"));
    EXPECT_EQ(form->Document().Table().ColumnName(1), QStringLiteral("Irradiance"));
    ProcessEvents();
    EXPECT_EQ(Control<TChart>("overviewChart").Caption(),
              QStringLiteral("Move the zoom area by dragging the lines with the mouse"));
}

TEST_F(EvaluationTest, NumbersOfAHugeMeasurementAreShownWholeAtTheMinimumSize) {
    // Ten million samples near the top of the range: an overall dose above 1E10, the longest
    // number the lists show.
    FillGenerated(*form, 10'000'000, {}, 2450);
    ShowFilledMeasurement(*form);
    // The zoom window over the whole measurement: the detail list shows the overall dose too.
    Control<TChart>("zoomChart")
        .SetXRange(Control<TChart>("overviewChart").xAxis->range().lower,
                   Control<TChart>("overviewChart").xAxis->range().upper);
    form->GraphPage().EvaluateZoomWindow();
    ASSERT_EQ(Detail(2, 1), Info(2, 10));
    // At least 12 characters, the longest number the lists show.
    ASSERT_GE(Info(2, 10).size(), 12) << Info(2, 10).toStdString();
    // The measurement tab is shown and made current, so the lists are laid out at the window's
    // minimum size.
    TViewStates::SetTabVisible(&Control<QTabWidget>("infoTabs"),
                               &Control<QWidget>("measurementTab"), true);
    Control<QTabWidget>("infoTabs").setCurrentWidget(&Control<QWidget>("measurementTab"));
    form->resize(form->minimumSize());

    // A cell's text is cut when it is wider than the cell less the style's text margins.
    auto expectWhole = [this](QTableWidget* list, const char* language) {
        // The allowed text width is the cell width less the focus-frame margin plus one pixel, on
        // each side.
        const int margin =
            list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
        const QFontMetrics metrics(list->font());
        for (int row = 0; row < list->rowCount(); ++row)
            for (int column : {1, 2}) {
                const QString text = CellText(list, row, column);
                const QRect cell = list->visualRect(list->model()->index(row, column));
                const std::string where = std::string(language) + ' ' +
                                          list->objectName().toStdString() + " row " +
                                          std::to_string(row) + ": " + text.toStdString();
                // The text must fit in the cell, the cell in the viewport, and the cell's right
                // edge in the window.
                EXPECT_LE(metrics.horizontalAdvance(text), cell.width() - 2 * margin) << where;
                EXPECT_LE(cell.right(), list->viewport()->width()) << where;
                EXPECT_LE(list->viewport()->mapTo(form, cell.topRight()).x(), form->width())
                    << where;
            }
    };
    for (const char* language : {"English", "German"}) {
        // The second pass repeats every check with the German labels.
        if (language == std::string_view("German"))
            Control<QAction>("germanAction").trigger();
        // Events are handled, so the lists are laid out again after a language switch.
        ProcessEvents();
        // The window must stay at its minimum size rather than grow to make room.
        EXPECT_EQ(form->size(), form->minimumSize());
        expectWhole(&Control<QTableWidget>("infoView"), language);
        expectWhole(&Control<QTableWidget>("detailList"), language);
    }
}

} // namespace
