#pragma once

#include "platform/BoxText.h"
#include "platform/SystemColors.h"

#include <initializer_list>

#include <QColor>
#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// The system window colour, in which buttons, boxes and the samples stand.
QColor SystemWindowColor();

// The alignment buttons optL "左", optC "中央", optR "右" of one group.
struct AlignButtons {
    QRadioButton* optL = nullptr;
    QRadioButton* optC = nullptr;
    QRadioButton* optR = nullptr;
    // 0, 1, 2 select a button; any other value selects none.
    void load(qint16 align);
    // 0 for optL, else 1 for optC, else 2.
    qint16 value() const;
};

// A drop-down box that also takes typed text: typing never adds, completes or
// selects an entry.
QComboBox* MakeTypableCombo(QWidget* parent, const QString& name);

// A modal element editor: yellow background, "了解" stores and closes, "取消"
// and the close box close without storing, Escape does nothing. Enter clicks
// the focused button, else the default button if the dialog has one.
class EditorDialog : public QDialog {
    Q_OBJECT
public:
    EditorDialog(const QString& objectName, const QString& caption, QWidget* parent);

    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

    // Writes the controls into the document. False, with a message shown and
    // nothing written, when an entry cannot be taken.
    virtual bool store() = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override;

    // cmdOK and cmdNG, wired; `okIsDefault` makes Enter store and close.
    void createOkCancel(bool okIsDefault);
    QPushButton* makeButton(const QString& name, const QString& caption);
    QLabel* makeLabel(const QString& text, const QColor& background);
    // Check boxes and option buttons stand in the system window colour.
    void standInWindowColor(QWidget* w);
    AlignButtons makeAlignButtons();
    // A multi-line box where Enter starts a new line and Tab moves on.
    QPlainTextEdit* makeTextArea(const QString& name);
    // Fixed size from the layout, as a fixed dialog border.
    void fixSize();
    // The dialog's layout: the fields with the buttons in one column on their
    // right, from the top, or side by side under them (across the width, or
    // at their own width in the middle); then fixSize().
    enum class RowButtons { FullWidth, Centred };
    void arrangeButtonColumn(QLayout* fields, std::initializer_list<QPushButton*> buttons, int gap);
    void arrangeButtonRow(QLayout* fields, RowButtons buttons = RowButtons::FullWidth);
    // Tab moves through the widgets in this order.
    void chainTabOrder(std::initializer_list<QWidget*> widgets);

private:
    void onOk();

    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_okIsDefault = false;
};
