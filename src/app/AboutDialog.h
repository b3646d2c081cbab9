#pragma once

#include <QDialog>

// frmAbout: the program's name and icon, closed with "了解".
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);
};
