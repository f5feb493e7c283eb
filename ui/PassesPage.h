#pragma once
// The passes page: the pass settings (level, min gap, min duration), the target dose, the
// display unit, the limit profile in use and whether the overview chart shows the running
// dose; the verdict, prominently, the target dose result and the pass table. Choosing a pass asks
// for the zoom window on it (passChosen).

#include <QObject>
#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;
class TExposureAnalysis;
class TPassTableModel;
class TVerdictView;

class TPassesPage : public QObject {
    Q_OBJECT

  public:
    // Builds the page inside container; decimal gives the decimal character in use.
    TPassesPage(QWidget* container, TExposureAnalysis& analysis, std::function<QChar()> decimal);

    // The profile choice lists the profiles kept, with the one in use chosen.
    void ListProfiles();
    // Opens the dialog of the limit profiles over the page (not waiting for it).
    void EditProfiles();

  signals:
    // A pass was chosen: the zoom window should run from fromS to toS seconds.
    void passChosen(double fromS, double toS);

  private:
    void showAnalysis();
    void showPasses();
    void takeLevel();
    void takeTarget();
    void choosePass();

    QWidget* container_;
    TExposureAnalysis& analysis_;
    std::function<QChar()> decimal_;
    QLineEdit* passLevel_;
    QLabel* levelUnit_;
    QDoubleSpinBox* minGap_;
    QDoubleSpinBox* minDuration_;
    QLineEdit* targetDose_;
    QLabel* targetUnit_;
    QComboBox* displayUnit_;
    QComboBox* limitProfile_;
    QPushButton* editProfiles_;
    QCheckBox* passesInReport_;
    QCheckBox* runningDoseShown_;
    TVerdictView* verdictView_;
    QLabel* passSummary_;
    QTableView* passTable_;
    TPassTableModel* passModel_;
};
