#pragma once

#include "editors/EditorDialog.h"

#include <QPointF>
#include <functional>

class QDoubleSpinBox;

// frmCalibrate: how far the chosen printer places the page off. Prints the
// calibration page with the offset as it stands in the boxes; "了解" keeps it.
class CalibrationDialog : public EditorDialog {
    Q_OBJECT
public:
    // `cornerMm`: the printable area's corner the printer reports, from the paper's corner.
    CalibrationDialog(QWidget* parent, const QString& printerName, QPointF cornerMm, QPointF offsetMm,
                      std::function<void(QPointF offsetMm)> printPage);

    QPointF offset() const;
    bool store() override { return true; }

private:
    QDoubleSpinBox* makeBox(const QString& name, double value);

    QDoubleSpinBox* m_x = nullptr;
    QDoubleSpinBox* m_y = nullptr;
};
