// The exposure analysis in the window: passes, target dose and verdict of a small measurement
// against figures worked out by hand, the passes page and its zoom, the limit profiles.

#include "logic/ExposureAnalysis.h"
#include "logic/LimitProfiles.h"
#include "support/FormFixture.h"
#include "support/MeasurementFill.h"
#include "ui/Chart.h"
#include "ui/GraphPage.h"
#include "ui/LimitProfilesDialog.h"
#include "ui/MainWindow.h"
#include "ui/PassBands.h"
#include "ui/PassesPage.h"
#include "ui/SampleCurve.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Two samples a second, trigger threshold 5 mW/cm²:
//   sample  0  1  2  3  4  5  6  7  8  9
//   value   1  6  8  2  7  0  0  0  9  9
// Passes at 5: samples 1-2, 4 and 8-9. Total 42, dose 21 mJ/cm².
const std::vector<double> Values = {1, 6, 8, 2, 7, 0, 0, 0, 9, 9};

// One pass as the tests expect it: start and duration in seconds, peak and average in the
// irradiance display unit, dose in the matching dose unit. At two samples a second each sample
// adds half its value to the dose. For example, samples 1-2 (6 and 8) give start 0.5 s, duration 1
// s, peak 8, average 7 and dose (6 + 8) × 0.5 = 7.
struct TExpectedPass {
    double startS, durationS, peak, average, dose;
};

// Every test starts the program with the ten Values shown as a measurement, so the passes, doses
// and verdicts worked out by hand in the comment above hold at the start of each test.
class ExposureAnalysisTest : public FormFixture {
  protected:
    // Only the sample rate and the threshold are set on the header; its other fields keep their
    // defaults. The values are filled before the measurement is shown, and ShowFilledMeasurement
    // is the step that puts them in the window.
    void SetUp() override {
        FormFixture::SetUp();
        StartProgram();
        TFillHeader header;
        header.SampleRate = 2;
        header.Threshold = 5;
        FillValues(*form, Values, header);
        ShowFilledMeasurement(*form);
    }
    // The analysis belongs to the window, so what a test changes here also shows in the pages and
    // charts it reads.
    TExposureAnalysis& analysis() { return form->Analysis(); }
    TChart& overview() { return *form->GraphPage().OverviewChart(); }
    // In Qt, setText does not emit editingFinished; that signal comes only from Return or loss of
    // focus. The test emits it by hand so the window reads the new target as if the user had
    // finished typing.
    void setTarget(const QString& text) {
        Control<QLineEdit>("targetDose").setText(text);
        emit Control<QLineEdit>("targetDose").editingFinished();
    }
    void useProfile(const char* limits) {
        TLimitProfile profile = *ParseLimits(limits).Profile;
        profile.Name = "Line 1";
        ASSERT_TRUE(WriteLimitProfile(profile));
        form->PassesPage().ListProfiles();
        Control<QComboBox>("limitProfile").setCurrentText(QStringLiteral("Line 1"));
        analysis().Evaluate(); // the profile may have been in use before this change
    }
};

// Turns the bands into plain pairs, so EXPECT_EQ can compare them with a brace-written vector and
// print both sides when they differ.
std::vector<std::pair<double, double>> spans(const QVector<QCPRange>& bands) {
    std::vector<std::pair<double, double>> result;
    for (const QCPRange& band : bands)
        result.emplace_back(band.lower, band.upper);
    return result;
}

// Each case changes one setting from the plain threshold case, and the expected passes follow the
// sample table above.
TEST_F(ExposureAnalysisTest, PassesFollowLevelGapDurationAndUnit) {
    // An empty level means the trigger threshold of the file is used. An empty unit keeps the
    // display unit the tests read as mW/cm².
    const struct {
        const char* name;
        std::optional<double> level;
        double minGap, minDuration;
        std::optional<TUnit> unit;
        std::vector<TExpectedPass> passes;
    } cases[] = {
        {"threshold", {}, 0, 0, {}, {{0.5, 1, 8, 7, 7}, {2, 0.5, 7, 7, 3.5}, {4, 1, 9, 9, 9}}},
        // A level equal to a value takes it in.
        {"level 8", 8, 0, 0, {}, {{1, 0.5, 8, 8, 4}, {4, 1, 9, 9, 9}}},
        // The gap of sample 3 (0.5 s) is shorter than 0.6 s: it joins the first two passes.
        {"min gap", {}, 0.6, 0, {}, {{0.5, 2, 8, 5.75, 11.5}, {4, 1, 9, 9, 9}}},
        {"min duration", {}, 0, 0.75, {}, {{0.5, 1, 8, 7, 7}, {4, 1, 9, 9, 9}}},
        // In W/m² (ten times mW/cm²), the threshold becomes 50 W/m².
        {"W/m²",
         {},
         0,
         0,
         TUnit::WattPerSquareMetre,
         {{0.5, 1, 80, 70, 70}, {2, 0.5, 70, 70, 35}, {4, 1, 90, 90, 90}}},
    };
    // All four settings are set in each case, so nothing from the case before is left over. Only
    // the last case's settings are still in force after the loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        analysis().SetDisplayUnit(c.unit);
        analysis().SetLevel(c.level);
        analysis().SetMinGapS(c.minGap);
        analysis().SetMinDurationS(c.minDuration);
        // The passes are read after the setters, so they reflect the settings of this case.
        const std::vector<TPass>& passes = analysis().Passes();
        ASSERT_EQ(passes.size(), c.passes.size());
        for (std::size_t i = 0; i < passes.size(); ++i) {
            EXPECT_DOUBLE_EQ(passes[i].StartS, c.passes[i].startS) << i;
            EXPECT_DOUBLE_EQ(passes[i].DurationS, c.passes[i].durationS) << i;
            EXPECT_DOUBLE_EQ(passes[i].Peak, c.passes[i].peak) << i;
            EXPECT_DOUBLE_EQ(passes[i].Average, c.passes[i].average) << i;
            EXPECT_DOUBLE_EQ(passes[i].Dose, c.passes[i].dose) << i;
        }
        // The pass table must have one row for each pass.
        EXPECT_EQ(Control<QTableView>("passTable").model()->rowCount(),
                  static_cast<int>(c.passes.size()));
    }
    // The W/m² case is still in force here: the threshold of 5 mW/cm² times ten is 50 W/m², and
    // the whole dose of 21 mJ/cm² becomes 210.
    EXPECT_DOUBLE_EQ(analysis().EffectiveLevel(), 50);
    EXPECT_DOUBLE_EQ(analysis().TotalDose(), 210);
    EXPECT_EQ(analysis().IrradianceUnit(), QStringLiteral("W/m²"));
    EXPECT_EQ(Control<QLabel>("levelUnit").text(), QStringLiteral("W/m²"));
}

// The time reported is the end of the sample in which the running dose first reaches the target.
// For a target of 10, the dose is 8.5 after sample 3 (2.0 s) and 12 after sample 4, so the report
// is 2.5 s. A target of 30 is never reached and falls 30 − 21 = 9 short.
TEST_F(ExposureAnalysisTest, TargetDoseReachedOrShort) {
    // Running dose: 0.5, 3.5, 7.5, 8.5, 12, 12, 12, 12, 16.5, 21.
    const struct {
        // reachedAtS is empty when the whole dose stays below the target.
        double target;
        std::optional<double> reachedAtS;
        double shortfall;
        const char* shown;
    } cases[] = {
        {7.5, 1.5, 0, "Target dose 7.5 mJ/cm2 reached after 00:00:01:500"}, // exactly at sample 2
        {10, 2.5, 0, "Target dose 10 mJ/cm2 reached after 00:00:02:500"},
        {21, 5, 0, "Target dose 21 mJ/cm2 reached after 00:00:05:000"},
        {30, {}, 9, "Target dose 30 mJ/cm2 not reached: 9 mJ/cm2 short"},
    };
    // This loop has no SCOPED_TRACE, so each check streams the target to tell the cases apart.
    for (const auto& c : cases) {
        Control<QLineEdit>("targetDose").setText(QString::number(c.target));
        emit Control<QLineEdit>("targetDose").editingFinished();
        // A target typed in is expected always to give a result, reached or not.
        const auto target = analysis().Target();
        ASSERT_TRUE(target) << c.target;
        EXPECT_EQ(target->ReachedAtS, c.reachedAtS) << c.target;
        EXPECT_DOUBLE_EQ(target->Shortfall, c.shortfall) << c.target;
        EXPECT_EQ(Control<QLabel>("targetResult").text(), QString::fromUtf8(c.shown));
    }
    // An emptied field is no target.
    Control<QLineEdit>("targetDose").clear();
    emit Control<QLineEdit>("targetDose").editingFinished();
    EXPECT_FALSE(analysis().Target());
    EXPECT_TRUE(Control<QLabel>("targetResult").isHidden());
}

TEST_F(ExposureAnalysisTest, VerdictOfTheProfileInUseIsShown) {
    // Dose 21, peak 9, 3 passes.
    const struct {
        const char* limits;
        bool pass;
        const char* failed;
        const char* detail;
    } cases[] = {
        {"min_dose=21,max_dose=21,min_peak=9,max_peak=9,min_passes=3,max_passes=3", true, "", ""},
        {"min_dose=22", false, "min_dose", "dose too low: 21 mJ/cm2 (minimum 22 mJ/cm2)"},
        {"max_dose=20.5", false, "max_dose", "dose too high: 21 mJ/cm2 (maximum 20.5 mJ/cm2)"},
        {"min_peak=9.5", false, "min_peak", "peak too low: 9 mW/cm2 (minimum 9.5 mW/cm2)"},
        {"max_peak=8.5", false, "max_peak", "peak too high: 9 mW/cm2 (maximum 8.5 mW/cm2)"},
        {"min_passes=4", false, "min_passes", "too few passes: 3 (minimum 4)"},
        {"max_passes=2", false, "max_passes", "too many passes: 3 (maximum 2)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limits);
        TLimitProfile profile = *ParseLimits(c.limits).Profile;
        profile.Name = "Line 1";
        ASSERT_TRUE(WriteLimitProfile(profile));
        form->PassesPage().ListProfiles();
        Control<QComboBox>("limitProfile").setCurrentText(QStringLiteral("Line 1"));
        analysis().Evaluate();
        const auto verdict = analysis().Verdict();
        ASSERT_TRUE(verdict);
        EXPECT_EQ(verdict->Pass, c.pass);
        // One broken limit gives one entry in Failed, named by its key in the limit text.
        EXPECT_EQ(verdict->Failed.size(), c.pass ? 0u : 1u);
        if (!c.pass) {
            EXPECT_EQ(verdict->Failed[0].Limit, c.failed);
        }
        EXPECT_EQ(Control<QLabel>("verdict").text(), c.pass ? "PASS" : "FAIL");
        EXPECT_FALSE(Control<QLabel>("verdict").isHidden());
        // For the passing case the detail is empty, which any text contains, so this check only
        // matters for the failing cases.
        EXPECT_EQ(Control<QLabel>("verdictDetails").text().contains(QString::fromUtf8(c.detail)),
                  true)
            << Control<QLabel>("verdictDetails").text().toStdString();
    }
    // No profile, no verdict.
    Control<QComboBox>("limitProfile").setCurrentIndex(0);
    // Index 0 of the list stands for no profile, and choosing it removes the verdict and hides its
    // label.
    EXPECT_FALSE(analysis().Verdict());
    EXPECT_TRUE(Control<QLabel>("verdict").isHidden());
}

// The zoom window is the pass with a quarter of its duration added on either side, and the two
// cross hairs of the overview mark that window.
TEST_F(ExposureAnalysisTest, ChoosingAPassZoomsOntoIt) {
    ASSERT_EQ(Control<QTableView>("passTable").model()->rowCount(), 3);
    // The passes tab is expected to be shown while the measurement has passes.
    EXPECT_TRUE(
        TViewStates::TabVisible(&Control<QTabWidget>("dataTabs"), &Control<QWidget>("passesTab")));
    // The first pass: 0.5 s for 1 s, with a quarter of its length either side.
    Control<QTableView>("passTable").selectRow(0);
    // The first pass runs from 0.5 s to 1.5 s. A quarter of its 1 s is 0.25 s, so the window is
    // 0.25 to 1.75.
    const QCPRange zoom = form->GraphPage().ZoomChart()->xAxis->range();
    EXPECT_DOUBLE_EQ(zoom.lower, 0.25);
    EXPECT_DOUBLE_EQ(zoom.upper, 1.75);
    EXPECT_DOUBLE_EQ(form->GraphPage().OverviewChart()->CrossHair(1).PosX(), 0.25);
    EXPECT_DOUBLE_EQ(form->GraphPage().OverviewChart()->CrossHair(2).PosX(), 1.75);
    // The last pass reaches the end: the window stops at the overview's end.
    Control<QTableView>("passTable").selectRow(2);
    // The last pass runs from 4 s to 5 s, which gives 3.75 to 5.25. The upper edge is capped at
    // the overview's end.
    const double end = form->GraphPage().OverviewChart()->xAxis->range().upper;
    EXPECT_DOUBLE_EQ(form->GraphPage().ZoomChart()->xAxis->range().lower, 3.75);
    EXPECT_DOUBLE_EQ(form->GraphPage().ZoomChart()->xAxis->range().upper, std::min(5.25, end));
}

TEST_F(ExposureAnalysisTest, PassesPageFitsTheSmallestWindow) {
    // Long texts: German labels, a long profile name, a threshold with decimals.
    TLimitProfile profile = *ParseLimits("min_dose=1").Profile;
    profile.Name = "Conveyor line 1, second shift";
    ASSERT_TRUE(WriteLimitProfile(profile));
    form->PassesPage().ListProfiles();
    Control<QComboBox>("limitProfile").setCurrentText(QString::fromStdString(profile.Name));
    // A level of 5.125 makes the level field hold a number longer than the plain threshold.
    analysis().SetLevel(5.125);
    Control<QTabWidget>("dataTabs").setCurrentWidget(&Control<QWidget>("passesTab"));
    // German is checked first, and English is checked last so the window is left in English.
    for (const char* language : {"germanAction", "englishAction"}) {
        SCOPED_TRACE(language);
        Control<QAction>(language).trigger();
        // Events are processed before the size is checked, so the layout has settled at the new
        // size.
        form->resize(form->minimumSize());
        ProcessEvents();
        ASSERT_EQ(form->size(), form->minimumSize());
        // A horizontal scroll maximum of 0 means the pass settings fit their width without
        // scrolling.
        EXPECT_EQ(Control<QScrollArea>("passSettings").horizontalScrollBar()->maximum(), 0);
        const auto& table = Control<QTableView>("passTable");
        // The header must fit the viewport, so every column of the pass table is seen without
        // scrolling sideways.
        EXPECT_LE(table.horizontalHeader()->length(), table.viewport()->width());
    }
}

// Each pass spans start_s .. start_s + duration_s; passes less than a pixel apart are one
// band, and only the visible ones are drawn.
TEST_F(ExposureAnalysisTest, OverviewShadesThePasses) {
    // With a range of −1 to 100000, each pixel covers far more than the gaps of 0.5 s and 1.5 s
    // between passes. All three passes then merge into one band from 0.5 to 5. With a range of 1.8
    // to 4.2, the first pass, which ends at 1.5, is left out.
    const struct {
        const char* name;
        double from, to; // the overview's x range
        std::vector<std::pair<double, double>> bands;
    } cases[] = {
        {"whole measurement", -1, 6, {{0.5, 1.5}, {2, 2.5}, {4, 5}}},
        {"first pass out of sight", 1.8, 4.2, {{2, 2.5}, {4, 5}}},
        {"all within a pixel", -1, 100000, {{0.5, 5}}},
    };
    // The bands are found by object name among the overview's children, and the same object is
    // checked after each range change.
    TPassBands& bands = Find<TPassBands>(overview(), "passBands");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        overview().SetXRange(c.from, c.to);
        EXPECT_EQ(spans(bands.Bands()), c.bands);
        EXPECT_TRUE(bands.visible());
    }
    // The zoom chart shades them too; without a measurement there are none.
    TChart& zoom = *form->GraphPage().ZoomChart();
    zoom.SetXRange(0, 3);
    EXPECT_EQ(spans(Find<TPassBands>(zoom, "passBands").Bands()),
              (std::vector<std::pair<double, double>>{{0.5, 1.5}, {2, 2.5}}));
    // Clearing the analysis hides the bands and empties them.
    analysis().Clear();
    EXPECT_FALSE(bands.visible());
    EXPECT_TRUE(bands.Bands().isEmpty());
}

// The running dose rises from 0 at the start to the overall dose at the end of the last
// sample (10 samples at 2 per second: 5 s, 21 mJ/cm²), on the axis at the right.
TEST_F(ExposureAnalysisTest, RunningDoseCurveIsSwitchableAndRemembered) {
    // The curve is shown when the test starts, which is what the restart below is checked against.
    auto& curve = Find<TSampleCurve>(overview(), "runningDoseCurve");
    overview().SetXRange(-1, 6);
    ASSERT_TRUE(curve.visible());
    EXPECT_TRUE(overview().yAxis2->visible());
    EXPECT_EQ(overview().yAxis2->label(), QStringLiteral("Dose (mJ/cm2)"));
    // There are 11 points: the start at 0, then one at the end of each of the 10 samples.
    const QVector<QPointF> lines = curve.Lines();
    ASSERT_EQ(lines.size(), 11);
    // Maps a pixel point back to seconds on the x axis and to dose on the right axis, so the test
    // can check the curve in the units of the data.
    const auto world = [this](const QPointF& p) {
        return std::pair(overview().xAxis->pixelToCoord(p.x()),
                         overview().yAxis2->pixelToCoord(p.y()));
    };
    EXPECT_NEAR(world(lines.front()).first, 0, 1e-9);
    EXPECT_NEAR(world(lines.front()).second, 0, 1e-9);
    EXPECT_NEAR(world(lines.back()).first, 5, 1e-9);
    EXPECT_NEAR(world(lines.back()).second, 21, 1e-9);
    // lines[3] lies at the end of sample 2, at 1.5 s.
    EXPECT_NEAR(world(lines[3]).second, 7.5, 1e-9); // samples 0..2: (1 + 6 + 8) / 2

    // Unchecking the box hides both the curve and the right axis.
    Control<QCheckBox>("runningDoseShown").click();
    EXPECT_FALSE(curve.visible());
    EXPECT_FALSE(overview().yAxis2->visible());
    // After the restart, the box must come back unchecked, so the choice was stored.
    EndProgram();
    StartProgram();
    EXPECT_FALSE(Control<QCheckBox>("runningDoseShown").isChecked());
    // Only the sample rate is set this time, since the test only checks whether the curve is
    // shown.
    TFillHeader header;
    header.SampleRate = 2;
    FillValues(*form, Values, header);
    ShowFilledMeasurement(*form);
    // The curve of the newly shown measurement follows the stored choice and stays hidden until
    // the box is clicked.
    EXPECT_FALSE(Find<TSampleCurve>(overview(), "runningDoseCurve").visible());
    Control<QCheckBox>("runningDoseShown").click();
    EXPECT_TRUE(Find<TSampleCurve>(overview(), "runningDoseCurve").visible());
}

// Running dose: 0.5, 3.5, 7.5, 8.5, 12, 12, 12, 12, 16.5, 21 at the ends of the samples.
TEST_F(ExposureAnalysisTest, TargetDoseMarkedWhereReached) {
    const struct {
        const char* target;
        std::optional<double> markAt;
        const char* label;
    } cases[] = {
        {"10", 2.5, "Target 00:00:02:500"},
        {"7.5", 1.5, "Target 00:00:01:500"},
        {"30", {}, ""},
    };
    // The mark, its label and the target level are looked up once and checked again after each
    // target.
    auto& mark = Find<QCPItemStraightLine>(overview(), "targetMark");
    auto& label = Find<QCPItemText>(overview(), "targetLabel");
    auto& level = Find<QCPItemStraightLine>(overview(), "targetLevel");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        // When the target is not reached, as with 30, the mark and its label are hidden, but the
        // level line is still drawn.
        setTarget(QString::fromLatin1(c.target));
        EXPECT_EQ(mark.visible(), c.markAt.has_value());
        EXPECT_EQ(label.visible(), c.markAt.has_value());
        if (c.markAt) {
            EXPECT_DOUBLE_EQ(mark.point1->coords().x(), *c.markAt);
            EXPECT_DOUBLE_EQ(mark.point2->coords().x(), *c.markAt);
            EXPECT_EQ(label.text(), QString::fromLatin1(c.label));
        }
        // The target level on the dose axis, reached or not.
        EXPECT_TRUE(level.visible());
        // The level line sits at the target on the dose axis, and the axis reaches at least that
        // high, even for a target of 30 above the whole dose of 21.
        EXPECT_DOUBLE_EQ(level.point1->value(), QString::fromLatin1(c.target).toDouble());
        EXPECT_GE(overview().yAxis2->range().upper, QString::fromLatin1(c.target).toDouble());
    }
    // Without the running dose the mark stays, the level goes with the axis.
    setTarget(QStringLiteral("10"));
    Control<QCheckBox>("runningDoseShown").click();
    EXPECT_TRUE(mark.visible());
    EXPECT_FALSE(level.visible());
    // An empty target removes the mark.
    setTarget(QString());
    EXPECT_FALSE(mark.visible());
}

// The information view shows the verdict and the target result only while they are in use.
TEST_F(ExposureAnalysisTest, InformationViewShowsTheVerdict) {
    auto& verdict = Control<QLabel>("infoVerdict");
    auto& details = Control<QLabel>("infoVerdictDetails");
    auto& target = Control<QLabel>("infoTargetResult");
    EXPECT_TRUE(verdict.isHidden());
    EXPECT_TRUE(details.isHidden());
    EXPECT_TRUE(target.isHidden());

    // This profile breaks two limits, so the details give the profile name and then one line for
    // each broken limit, in the order shown.
    useProfile("min_dose=22,max_peak=8.5");
    setTarget(QStringLiteral("30"));
    EXPECT_FALSE(verdict.isHidden());
    EXPECT_EQ(verdict.text(), QStringLiteral("FAIL"));
    EXPECT_TRUE(verdict.font().bold());
    // A failing verdict is shown in bold with the colour #c62828; a passing one has #1a7f37.
    EXPECT_TRUE(verdict.styleSheet().contains(QStringLiteral("#c62828")));
    EXPECT_EQ(details.text(), QStringLiteral("Limit profile: Line 1\n"
                                             "dose too low: 21 mJ/cm2 (minimum 22 mJ/cm2)\n"
                                             "peak too high: 9 mW/cm2 (maximum 8.5 mW/cm2)"));
    EXPECT_EQ(target.text(), QStringLiteral("Target dose 30 mJ/cm2 not reached: 9 mJ/cm2 short"));

    useProfile("min_dose=20");
    EXPECT_EQ(verdict.text(), QStringLiteral("PASS"));
    EXPECT_TRUE(verdict.styleSheet().contains(QStringLiteral("#1a7f37")));

    // With no profile and no target, all three labels are hidden again.
    Control<QComboBox>("limitProfile").setCurrentIndex(0);
    setTarget(QString());
    EXPECT_TRUE(verdict.isHidden());
    EXPECT_TRUE(details.isHidden());
    EXPECT_TRUE(target.isHidden());
}

TEST_F(ExposureAnalysisTest, ProfilesAreWrittenReadBackRenamedAndDeleted) {
    TLimitProfile written;
    written.Name = "Conveyor A";
    written.MinDose = 150;
    written.MaxPeak = 2.5;
    written.MaxPasses = 4;
    ASSERT_TRUE(WriteLimitProfile(written));
    // A profile with no limits can still be written and read back.
    TLimitProfile empty;
    empty.Name = "Empty";
    ASSERT_TRUE(WriteLimitProfile(empty));
    // Profile names that are empty or that contain "/" or "\" are refused.
    for (const char* bad : {"", "a/b", "a\\b"}) {
        TLimitProfile p;
        p.Name = bad;
        EXPECT_FALSE(WriteLimitProfile(p)) << bad;
    }
    EXPECT_EQ(LimitProfileNames(),
              (QStringList{QStringLiteral("Conveyor A"), QStringLiteral("Empty")}));
    const TLimitsParse read = ReadLimitProfile(QStringLiteral("Conveyor A"));
    ASSERT_TRUE(read.Profile) << read.Error;
    EXPECT_EQ(read.Profile->MinDose, 150);
    EXPECT_EQ(read.Profile->MaxPeak, 2.5);
    EXPECT_EQ(read.Profile->MaxPasses, 4);
    // Limits that were not written read back empty.
    EXPECT_FALSE(read.Profile->MaxDose || read.Profile->MinPeak || read.Profile->MinPasses);
    ASSERT_TRUE(ReadLimitProfile(QStringLiteral("Empty")).Profile);

    // In the dialog: rename Conveyor A, change a limit, delete Empty, add one; OK stores
    // them and uses the chosen one.
    TLimitProfilesDialog dialog(form, QStringLiteral("Conveyor A"), QStringLiteral("mW/cm2"),
                                QStringLiteral("mJ/cm2"));
    auto& list = Find<QListWidget>(dialog, "profileList");
    ASSERT_EQ(list.currentItem()->text(), QStringLiteral("Conveyor A"));
    auto& name = Find<QLineEdit>(dialog, "profileName");
    name.setText(QStringLiteral("Conveyor B"));
    // In Qt, setText does not emit textEdited, so the signal is emitted by hand for the dialog to
    // take up the change.
    emit name.textEdited(name.text());
    auto& maxPeak = Find<QLineEdit>(dialog, "maxPeak");
    EXPECT_EQ(maxPeak.text(), QStringLiteral("2.5"));
    // A comma is accepted as the decimal character: "3,25" is stored as 3.25.
    maxPeak.setText(QStringLiteral("3,25"));
    emit maxPeak.textEdited(maxPeak.text());
    auto& minPasses = Find<QLineEdit>(dialog, "minPasses");
    minPasses.setText(QStringLiteral("1.5"));
    emit minPasses.textEdited(minPasses.text());
    auto* ok = Find<QDialogButtonBox>(dialog, "buttons").button(QDialogButtonBox::Ok);
    EXPECT_FALSE(ok->isEnabled()); // a pass count is whole
    minPasses.clear();
    emit minPasses.textEdited(QString());
    EXPECT_TRUE(ok->isEnabled());
    // After the rename, row 1 is "Empty", and that is the profile deleted.
    list.setCurrentRow(1);
    Find<QPushButton>(dialog, "deleteProfile").click();
    Find<QPushButton>(dialog, "addProfile").click();
    EXPECT_EQ(name.text(), QStringLiteral("New profile"));
    // Row 0 is chosen before Store, so Chosen gives the renamed profile.
    list.setCurrentRow(0);
    ASSERT_TRUE(dialog.Store());
    EXPECT_EQ(dialog.Chosen(), QStringLiteral("Conveyor B"));
    EXPECT_EQ(LimitProfileNames(),
              (QStringList{QStringLiteral("Conveyor B"), QStringLiteral("New profile")}));
    const TLimitsParse renamed = ReadLimitProfile(QStringLiteral("Conveyor B"));
    ASSERT_TRUE(renamed.Profile);
    EXPECT_EQ(renamed.Profile->MaxPeak, 3.25);
    // The minimum dose was not touched in the dialog and survives the rename.
    EXPECT_EQ(renamed.Profile->MinDose, 150);
}

TEST_F(ExposureAnalysisTest, SettingsAreKeptInTheirOwnSection) {
    analysis().SetMinGapS(1.5);
    analysis().SetTargetDose(40);
    analysis().SetDisplayUnit(TUnit::MicrowattPerSquareCentimetre);
    analysis().SetProfileName(QStringLiteral("Line 1"));
    analysis().SetPassesInReport(true);
    // A second analysis on the same document reads the settings the first one wrote.
    TExposureAnalysis again(form->Document());
    again.ReadSettings();
    EXPECT_EQ(again.MinGapS(), 1.5);
    EXPECT_EQ(again.TargetDose(), 40);
    EXPECT_EQ(again.DisplayUnit(), TUnit::MicrowattPerSquareCentimetre);
    EXPECT_EQ(again.ProfileName(), QStringLiteral("Line 1"));
    EXPECT_TRUE(again.PassesInReport());
    // The unit is stored as its display text under the ExposureAnalysis section.
    EXPECT_EQ(QSettings().value(QStringLiteral("ExposureAnalysis/unit")).toString(),
              QStringLiteral("µW/cm²"));
}

} // namespace
