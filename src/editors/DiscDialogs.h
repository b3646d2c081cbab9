#pragma once

#include "editors/EditorDialog.h"

#include <QStringList>
#include <iterator>

struct LabelDocument;
class QComboBox;
class QLineEdit;

// A one-line box holds 32,767 characters at most: a longer text that the
// user left as it was shown goes back whole.
// frmTandS: the disc time and the recording source; any text is kept.
class TimeSourceDialog : public EditorDialog {
    Q_OBJECT
public:
    explicit TimeSourceDialog(LabelDocument& doc, QWidget* parent = nullptr);
    bool store() override;

private:
    LabelDocument& m_doc;
    QComboBox* m_cmbTime;
    QComboBox* m_cmbSource;
    QString m_timeShown, m_sourceShown;  // what the boxes showed of the texts
};

// frmRear: the spine title and the number of MD seals.
class RearDialog : public EditorDialog {
    Q_OBJECT
public:
    explicit RearDialog(LabelDocument& doc, QWidget* parent = nullptr);
    bool store() override;

private:
    LabelDocument& m_doc;
    QLineEdit* m_txtRear;
    QComboBox* m_cmbSeal;
    QString m_rearShown;  // what the box showed of the text
};

// frmKeijou: the shape of the title seal.
class ShapeDialog : public EditorDialog {
    Q_OBJECT
public:
    explicit ShapeDialog(LabelDocument& doc, QWidget* parent = nullptr);
    bool store() override;

private:
    LabelDocument& m_doc;
    QRadioButton* m_optYoko;
    QRadioButton* m_optTate;
    QRadioButton* m_optMini;
};

inline const QStringList kTimeEntries = {
    QStringLiteral("30min"),
    QStringLiteral("45min"),
    QStringLiteral("60min"),
    QStringLiteral("74min"),
};
// Half-width katakana for ｶｾｯﾄ, ﾚｺｰﾄﾞ, ﾁｭｰﾅｰ and ｵｰﾌﾟﾝ. The chosen text goes
// into the label as it stands: never translated.
inline const QStringList kSourceEntries = {
    QStringLiteral("CD"),     QStringLiteral("DAT"),    QStringLiteral("ｶｾｯﾄ"),  QStringLiteral("MD"),
    QStringLiteral("DCC"),    QStringLiteral("GM音源"), QStringLiteral("ﾚｺｰﾄﾞ"), QStringLiteral("ﾁｭｰﾅｰ"),
    QStringLiteral("生録音"), QStringLiteral("ｵｰﾌﾟﾝ"),
};
// The position is the number of MD seals; full-width digits.
inline constexpr const char* kSealEntries[] = {
    QT_TRANSLATE_NOOP("RearDialog", "無し"),
    QT_TRANSLATE_NOOP("RearDialog", "１枚"),
    QT_TRANSLATE_NOOP("RearDialog", "２枚"),
};
