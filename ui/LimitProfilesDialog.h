#pragma once
// The dialog of the limit profiles: add, rename and delete named profiles, set their six
// optional limits, and choose the profile in use. Nothing is stored before OK; OK stores every
// profile as listed (those deleted are taken out) and the chosen one becomes the one in use.

#include "core/AcceptanceLimits.h"

#include <QDialog>
#include <QStringList>
#include <array>
#include <vector>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class TLimitProfilesDialog : public QDialog {
    Q_OBJECT

  public:
    // Lists the profiles kept, with `current` chosen; the unit texts say what the limits are
    // in.
    TLimitProfilesDialog(QWidget* parent, const QString& current, const QString& irradianceUnit,
                         const QString& doseUnit);

    // The profile chosen when OK was pressed; empty for none.
    QString Chosen() const { return chosen_; }
    // Stores the profiles as listed; false (and a message in the dialog) when a name or a
    // limit is not valid.
    bool Store();

    void accept() override;

  private:
    void addProfile();
    void deleteProfile();
    void showProfile();
    void takeName();
    void takeLimit(int field);
    void check();
    TLimitProfile* currentProfile();

    std::vector<TLimitProfile> profiles_;
    QStringList stored_; // the names kept when the dialog opened
    QString chosen_;
    QListWidget* profileList_;
    QLineEdit* profileName_;
    std::array<QLineEdit*, 6> limits_{};
    QPushButton* addProfile_;
    QPushButton* deleteProfile_;
    QLabel* problem_;
    QDialogButtonBox* buttons_;
    bool showing_ = false;
};
