#pragma once
// The status bar with its five panels; panel 0 is drawn by the program: the connection
// image, then the panel's text.

#include <QStatusBar>

class QLabel;

class TStatusBar : public QStatusBar {
    Q_OBJECT
  public:
    explicit TStatusBar(QWidget* parent = nullptr);
    static constexpr int PanelCount = 5;
    void setPanelText(int panel, const QString& text);
    // Panel 0's image: connected (green) or not (red cross).
    void setConnected(bool connected);
    QString panelText(int panel) const;
    QRect panelRect(int panel) const; // in the status bar's coordinates

  private:
    QWidget* panels_[PanelCount]{};
};

// Draws panel 0: image 1 (green) while a logger is connected, else image 0 (red cross),
// then the panel's text beside it.
void DrawConnectionPanel(QPainter& painter, const QRect& rect, const QString& text, bool connected);
