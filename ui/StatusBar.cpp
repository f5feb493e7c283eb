/*
 * Builds a status bar of five panels. Panel 0 is a widget that draws itself through
 * DrawConnectionPanel, and panels 1 to 4 are plain-text labels. setPanelText and panelText choose
 * by index between the owner-drawn panel's fields and a label's text. setConnected only switches
 * panel 0's icon.
 */
#include "ui/StatusBar.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>

namespace {

// paintEvent reads text and connected, so whoever changes them must call update() to repaint.
class TOwnerDrawnPanel : public QWidget {
  public:
    explicit TOwnerDrawnPanel(QWidget* parent) : QWidget(parent) {}
    QString text;
    bool connected = false;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        DrawConnectionPanel(p, rect(), text, connected);
    }
};

// These are the panel widths in pixels. The first four panels are fixed at their widths; the last
// has only a minimum and takes the spare width.
constexpr int kPanelWidths[TStatusBar::PanelCount] = {150, 10, 200, 150, 50};

} // namespace

void DrawConnectionPanel(QPainter& painter, const QRect& rect, const QString& text,
                         bool connected) {
    // The static icons are loaded from the resources on the first call and reused for every later
    // paint.
    static const QIcon connectedIcon(QStringLiteral(":/images/status_connected.svg"));
    static const QIcon disconnectedIcon(QStringLiteral(":/images/status_disconnected.svg"));
    const QIcon& icon = connected ? connectedIcon : disconnectedIcon;
    // The 24-pixel icon is centred vertically. For a rect 30 pixels high, top is rect.top() + 3.
    // The text starts 2 pixels to the right of the icon.
    const int top = rect.top() + (rect.height() - 24) / 2;
    icon.paint(&painter, QRect(rect.left(), top, 24, 24));
    painter.drawText(QRect(rect.left() + 24 + 2, rect.top(), rect.width() - 26, rect.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, text);
}

TStatusBar::TStatusBar(QWidget* parent) : QStatusBar(parent) {
    setSizeGripEnabled(true);
    setFixedHeight(30);
    setObjectName(QStringLiteral("statusBar"));
    panels_[0] = new TOwnerDrawnPanel(this);
    for (int i = 1; i < PanelCount; ++i) {
        auto* label = new QLabel(this);
        // Plain text format stops text that looks like HTML from being shown as rich text.
        label->setTextFormat(Qt::PlainText);
        panels_[i] = label;
    }
    for (int i = 0; i < PanelCount; ++i) {
        panels_[i]->setMinimumWidth(kPanelWidths[i]);
        if (i < PanelCount - 1)
            panels_[i]->setMaximumWidth(kPanelWidths[i]);
        // Only the last panel has a stretch of 1, so it absorbs the width the status bar gains.
        addWidget(panels_[i], i == PanelCount - 1 ? 1 : 0);
    }
}

void TStatusBar::setPanelText(int panel, const QString& text) {
    if (panel == 0) {
        // Panel 0 is the owner-drawn widget created in the constructor. Storing its text does not
        // repaint it, so update() schedules the paint.
        static_cast<TOwnerDrawnPanel*>(panels_[0])->text = text;
        panels_[0]->update();
    } else {
        static_cast<QLabel*>(panels_[panel])->setText(text);
    }
}

void TStatusBar::setConnected(bool connected) {
    static_cast<TOwnerDrawnPanel*>(panels_[0])->connected = connected;
    panels_[0]->update();
}

QString TStatusBar::panelText(int panel) const {
    if (panel == 0)
        return static_cast<TOwnerDrawnPanel*>(panels_[0])->text;
    return static_cast<QLabel*>(panels_[panel])->text();
}

QRect TStatusBar::panelRect(int panel) const {
    // The panel's origin is mapped into the status bar's coordinates, and its size stays the same.
    return QRect(panels_[panel]->mapTo(this, QPoint(0, 0)), panels_[panel]->size());
}
