#pragma once

#include <QDialog>

// frmAbout: the program's name and icon, closed with "了解"; no minimise,
// maximise or close box and no system menu.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
