/*
 * Shows the verdict headline, the detail lines and the target text of an exposure analysis in
 * three stacked labels. The constructor names and styles the labels and hides them, and each Show
 * call fills them and shows only those with text. The whole view hides itself when all three are
 * empty, so a page holding it shows nothing without a measurement.
 */
#include "ui/VerdictView.h"

#include "logic/ExposureAnalysis.h"
#include "ui/ExposureTexts.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel* namedLabel(QWidget* parent, const QString& prefix, const QString& name) {
    auto* label = new QLabel(parent);
    // With prefix "info" and name "verdictDetails" the object name becomes "infoVerdictDetails";
    // without a prefix the name stays as given.
    label->setObjectName(prefix.isEmpty() ? name : prefix + name.at(0).toUpper() + name.mid(1));
    return label;
}

} // namespace

TVerdictView::TVerdictView(QWidget* parent, const QString& namePrefix) : QWidget(parent) {
    verdict_ = namedLabel(this, namePrefix, QStringLiteral("verdict"));
    QFont big = verdict_->font();
    // The headline is 1.6 times the label's font, so a 9-point font becomes 14.4 points.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    verdict_->setFont(big);
    details_ = namedLabel(this, namePrefix, QStringLiteral("verdictDetails"));
    details_->setWordWrap(true);
    target_ = namedLabel(this, namePrefix, QStringLiteral("targetResult"));
    target_->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The margins are zero and every label starts hidden until Show finds text for it.
    for (QLabel* label : {verdict_, details_, target_}) {
        label->hide();
        layout->addWidget(label);
    }
}

void TVerdictView::Show(const TExposureAnalysis& analysis, QChar decimal) {
    const bool measured = analysis.HasMeasurement();
    // Without a measurement all three texts stay empty, so each label and then the whole view are
    // hidden.
    const QString headline = measured ? VerdictHeadline(analysis) : QString();
    verdict_->setText(headline);
    verdict_->setVisible(!headline.isEmpty());
    // The green style needs a verdict that passes; with no verdict the red style is set, but the
    // headline label is then shown only if the headline has text.
    const bool pass = analysis.Verdict() && analysis.Verdict()->Pass;
    verdict_->setStyleSheet(
        pass ? QStringLiteral("color: white; background: #1a7f37; padding: 4px")
             : QStringLiteral("color: white; background: #c62828; padding: 4px"));
    const QStringList details = measured ? VerdictDetails(analysis, decimal) : QStringList();
    details_->setText(details.join(QLatin1Char('\n')));
    details_->setVisible(!details.isEmpty());
    const QString target = measured ? TargetText(analysis, decimal) : QString();
    target_->setText(target);
    target_->setVisible(!target.isEmpty());
    // The view shows when at least one of its labels does.
    setVisible(!headline.isEmpty() || !details.isEmpty() || !target.isEmpty());
}
