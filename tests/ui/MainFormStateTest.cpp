// The window's state right after start without a logger, control by control.

#include "core/global.h"
#include "support/FormFixture.h"
#include "ui/Forms.h"
#include "ui/Main.h"
#include "ui/ProgBar.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace {

class MainFormStateTest : public FormFixture {};

struct ControlState {
    const char* name;
    QWidget* widget;
    bool shown;
    bool enabled;
};

TEST_F(MainFormStateTest, NoLoggerStartState) {
    StartProgram();
    const ControlState controls[] = {
        {"InfoControl", form->InfoControl, true, true},
        {"SetupBox", form->SetupBox, false, true},
        {"SystemBox", form->SystemBox, false, true},
        {"OpenLast", form->OpenLast, false, true},
        {"OpenFlash", form->OpenFlash, false, true},
        {"RealButton", form->RealButton, false, true},
        {"SampleRate", form->SampleRate, true, true},
        {"SetRateButton", form->SetRateButton, true, true},
        {"IniPfadButton", form->IniPfadButton, false, true},
        {"BatteryProgressBar", form->BatteryProgressBar, false, true},
        {"SerialNumber", form->SerialNumber, true, true},
    };
    for (const auto& c : controls) {
        QWidget* w = c.widget;
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_EQ(!w->isHidden(), c.shown) << c.name;
        EXPECT_EQ(w->isEnabled(), c.enabled) << c.name;
    }

    EXPECT_EQ(form->InfoControl->currentWidget(), form->DeviceTab);
    EXPECT_EQ(form->DataControl->currentWidget(), form->Graph);
    const std::pair<QWidget*, bool> tabs[] = {{form->DeviceTab, true},  {form->MeasureTab, false},
                                              {form->MemoSheet, false}, {form->Graph, true},
                                              {form->Table, false},     {form->RealTimeTab, false},
                                              {form->Transfer, false},  {form->UVG, false}};
    for (auto [page, shown] : tabs) {
        auto* control = page->parentWidget()->parentWidget() == form->InfoControl
                            ? form->InfoControl
                            : form->DataControl;
        EXPECT_EQ(form->TabVisible(control, page), shown) << page->objectName().toStdString();
    }

    for (QAction* a : {form->Speichern1, form->Speichernunter1, form->Drucken1, form->PDFexport1})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    for (QToolButton* b :
         {form->ToolButton4, form->ToolButton5, form->ToolButton7, form->ToolButton8})
        EXPECT_FALSE(form->ToolButtonVisible(b)) << b->objectName().toStdString();
    EXPECT_TRUE(form->ToolButtonVisible(form->ToolButton1));
    EXPECT_TRUE(form->ToolButtonVisible(form->ToolButton2));
    EXPECT_FALSE(form->Update->isVisible());
    EXPECT_FALSE(form->Update->isEnabled());

    for (QTimer* t : {form->Timer1, form->Timer2, form->Timer3, form->AkkuTimer})
        EXPECT_FALSE(t->isActive()) << t->objectName().toStdString();
    EXPECT_EQ(form->Timer1->interval(), 100);
    EXPECT_EQ(form->Timer3->interval(), 5000);
    EXPECT_EQ(form->AkkuTimer->interval(), 30000);

    EXPECT_FALSE(DeviceConnected);
    for (int panel : {0, 2, 3, 4})
        EXPECT_TRUE(form->StatusText(panel).isEmpty());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Lumisond"));
}

TEST_F(MainFormStateTest, DeviceButtonsShownUntilTheFirstDeviceChange) {
    CreateForms();
    form = MainForm;
    form->show();
    for (QWidget* w :
         {static_cast<QWidget*>(form->OpenLast), static_cast<QWidget*>(form->OpenFlash),
          static_cast<QWidget*>(form->RealButton)})
        EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
    ProcessEvents();
    for (QWidget* w :
         {static_cast<QWidget*>(form->OpenLast), static_cast<QWidget*>(form->OpenFlash),
          static_cast<QWidget*>(form->RealButton)})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
}

TEST_F(MainFormStateTest, MenuCaptionsAndShortcuts) {
    StartProgram();
    struct Entry {
        QAction* action;
        const char* caption;
        QKeySequence shortcut;
    };
    const Entry entries[] = {
        {form->Neu1, "&Close file", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {form->ffnen1, "&Open", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {form->Speichern1, "&Save", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {form->Speichernunter1, "Save &as...", QKeySequence()},
        {form->Drucken1, "&Print", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {form->PDFexport1, "P&DF export", QKeySequence()},
        {form->Beenden1, "E&xit", QKeySequence(Qt::CTRL | Qt::Key_F4)},
        {form->CopyToClip, "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {form->Setup1, "Set&up", QKeySequence()},
        {form->Update, "Check for firmware update...", QKeySequence()},
        {form->About, "&About Lumisond", QKeySequence()},
    };
    for (const auto& e : entries) {
        EXPECT_EQ(e.action->text(), QString::fromUtf8(e.caption));
        EXPECT_EQ(e.action->shortcut(), e.shortcut) << e.caption;
    }
    EXPECT_TRUE(form->English1->isChecked());
    EXPECT_FALSE(form->German1->isChecked());
    EXPECT_EQ(form->ToolButton4->defaultAction(), form->Speichern1);
    EXPECT_EQ(form->ToolButton1->toolTip(), QStringLiteral("Close file"));
}

TEST_F(MainFormStateTest, StateTableTransitions) {
    StartProgram();
    form->ShowAttached();
    EXPECT_FALSE(form->OpenLast->isHidden());
    EXPECT_FALSE(form->RealButton->isHidden());
    EXPECT_FALSE(form->RealButton->isEnabled());
    EXPECT_FALSE(form->SetupBox->isHidden());

    form->ShowQueryComplete();
    EXPECT_TRUE(form->RealButton->isEnabled());

    form->ShowRealTimeEntered();
    EXPECT_TRUE(form->RealTimeModeOn());
    EXPECT_FALSE(form->InfoControl->isEnabled());
    EXPECT_FALSE(form->TabVisible(form->DataControl, form->Graph));
    EXPECT_FALSE(form->TabVisible(form->DataControl, form->Table));

    // Leaving real-time mode shows the table tab even without a measurement.
    form->ShowRealTimeLeft();
    EXPECT_FALSE(form->RealTimeModeOn());
    EXPECT_TRUE(form->InfoControl->isEnabled());
    EXPECT_TRUE(form->TabVisible(form->DataControl, form->Table));
    EXPECT_EQ(form->DataControl->currentWidget(), form->Graph);

    form->ShowFixedSampleRate(true);
    EXPECT_FALSE(form->SampleRate->isEnabled());
    EXPECT_FALSE(form->RealButton->isEnabled());

    form->ShowDetached();
    EXPECT_TRUE(form->SetupBox->isHidden());
    EXPECT_TRUE(form->OpenLast->isHidden());
    EXPECT_TRUE(form->RealButton->isHidden());
    EXPECT_FALSE(form->Update->isEnabled());
}

} // namespace
